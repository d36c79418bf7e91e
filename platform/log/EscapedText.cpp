/*
 * Walks the text byte by byte and builds a copy in which control characters appear as visible
 * escapes, while other bytes, including the rest of UTF-8, pass through unchanged.
 */
#include "platform/log/EscapedText.h"

namespace velmora::platform {

namespace {

void appendHex(std::string& out, unsigned char byte) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out += "\\x";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xF];
}

// The length is tested before the second byte is read, so a C2 that ends the text is simply
// copied.
bool isC1Lead(std::string_view text, size_t i) {
    return static_cast<unsigned char>(text[i]) == 0xC2 && i + 1 < text.size() &&
           static_cast<unsigned char>(text[i + 1]) >= 0x80 && static_cast<unsigned char>(text[i + 1]) <= 0x9F;
}

}  // namespace

std::string escapedForLog(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\\')
            out += "\\\\";
        else if (byte == '\n')
            out += "\\n";
        else if (byte == '\r')
            out += "\\r";
        else if (byte == '\t')
            out += "\\t";
        else if (byte < 0x20 || byte == 0x7F)
            appendHex(out, byte);
        else if (isC1Lead(text, i)) {
            appendHex(out, byte);
            // The increment consumes the second byte too: C2 85 becomes \xC2\x85 in one step.
            appendHex(out, static_cast<unsigned char>(text[++i]));
        } else
            out += static_cast<char>(byte);
    }
    return out;
}

}  // namespace velmora::platform
