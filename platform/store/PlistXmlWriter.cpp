// One-pass XML property-list text for the career file, in libplist's layout: a tab per
// level, data as base64 lines of 68 characters (51 bytes) between <data> and </data>.
#include "platform/store/PlistXmlWriter.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace velmora::platform {

namespace {

constexpr std::string_view kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n<dict>\n";
constexpr std::string_view kTail = "</dict>\n</plist>\n";
constexpr std::string_view kKeyOpen = "\t<key>";
constexpr std::string_view kKeyClose = "</key>\n";
constexpr std::string_view kDataOpen = "\t<data>\n";
constexpr std::string_view kDataClose = "\t</data>\n";
// A multiple of three, so '=' padding can occur only on the last line of an entry.
constexpr size_t kBytesPerLine = 51;  // 68 base64 characters

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The two base64 characters of every 12 bits, so three bytes take two look-ups.
struct Base64Pairs {
    char pair[4096][2];
};
// Built at compile time. The bytes of "Man" are 0x4d616e: the upper half 0x4d6 gives "TW" and the
// lower half 0x16e gives "Fu".
constexpr Base64Pairs makePairs() {
    Base64Pairs t{};
    for (int v = 0; v < 4096; ++v) {
        t.pair[v][0] = kBase64[v >> 6];
        t.pair[v][1] = kBase64[v & 63];
    }
    return t;
}
constexpr Base64Pairs kPairs = makePairs();

// The escaped form of a key character (libplist escapes these three), or nullptr.
const char* escapeOf(char c) {
    switch (c) {
        case '&':
            return "&amp;";
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        default:
            return nullptr;
    }
}

// Copies without a terminator and returns the place after the text. Nothing checks the room left;
// sizeOf() must have counted it.
char* put(char* p, std::string_view text) {
    std::memcpy(p, text.data(), text.size());
    return p + text.size();
}

// Rounds up to whole groups of three: 1 byte takes 4 characters, 51 take 68, 52 take 72.
size_t base64Size(size_t bytes) {
    return (bytes + 2) / 3 * 4;
}

// Base64 of `n` (at most kBytesPerLine) bytes, with '=' padding.
char* putBase64(char* p, const uint8_t* in, size_t n) {
    for (; n >= 3; in += 3, n -= 3) {
        uint32_t v = uint32_t{in[0]} << 16 | uint32_t{in[1]} << 8 | in[2];
        std::memcpy(p, kPairs.pair[v >> 12], 2);
        std::memcpy(p + 2, kPairs.pair[v & 0xfff], 2);
        p += 4;
    }
    // One byte left over gives two characters and "==", two give three and "=". The single byte
    // 0x4d becomes "TQ==".
    if (n) {
        uint32_t v = uint32_t{in[0]} << 16 | (n == 2 ? uint32_t{in[1]} << 8 : 0);
        p[0] = kBase64[v >> 18];
        p[1] = kBase64[(v >> 12) & 63];
        p[2] = n == 2 ? kBase64[(v >> 6) & 63] : '=';
        p[3] = '=';
        p += 4;
    }
    return p;
}

}  // namespace

bool PlistXmlWriter::handles(const PlistDict& values) {
    if (values.empty()) return false;
    for (auto& [key, value] : values) {
        if (!value.is<PlistData>()) return false;
        // Bytes from 0x80 up are refused whether char is signed (they are negative) or unsigned
        // (they exceed 0x7e).
        for (char c : key)
            if (c < 0x20 || c > 0x7e) return false;
    }
    return true;
}

// Must match putKey() and putData() to the byte: too small and they write past the buffer, too
// large and zero bytes trail the text. Key "a" with 52 bytes of data adds 107: 30 for the tags, 1
// for the key, 72 of base64 and 4 for the tabs and newlines of two lines.
size_t PlistXmlWriter::sizeOf(const PlistDict& values) {
    size_t size = kHead.size() + kTail.size();
    for (auto& [key, value] : values) {
        size += kKeyOpen.size() + kKeyClose.size() + kDataOpen.size() + kDataClose.size();
        for (char c : key) size += escapeOf(c) ? std::strlen(escapeOf(c)) : 1;
        size_t bytes = value.get<PlistData>()->size();
        size_t lines = (bytes + kBytesPerLine - 1) / kBytesPerLine;
        size += base64Size(bytes) + 2 * lines;  // each line: a tab, the text, a newline
    }
    return size;
}

char* PlistXmlWriter::putKey(char* p, const std::string& key) {
    p = put(p, kKeyOpen);
    for (char c : key) {
        if (const char* escaped = escapeOf(c))
            p = put(p, escaped);
        else
            *p++ = c;
    }
    return put(p, kKeyClose);
}

char* PlistXmlWriter::putData(char* p, const PlistData& data) {
    p = put(p, kDataOpen);
    // Empty data writes no line, just the two tags, as sizeOf() counts it.
    for (size_t at = 0; at < data.size(); at += kBytesPerLine) {
        *p++ = '\t';
        p = putBase64(p, data.data() + at, std::min(kBytesPerLine, data.size() - at));
        *p++ = '\n';
    }
    return put(p, kDataClose);
}

bool PlistXmlWriter::writeDataDictionary(const PlistDict& values, std::string& out) {
    // Comes before `out` is touched, and guarantees that get<PlistData>() below is never null.
    if (!handles(values)) return false;
    out.resize(sizeOf(values));
    char* p = put(out.data(), kHead);
    for (auto& [key, value] : values) p = putData(putKey(p, key), *value.get<PlistData>());
    put(p, kTail);
    return true;
}

}  // namespace velmora::platform
