// UTF-8 <-> UTF-16 conversion for the few places that count in UTF-16 code units.
// Malformed UTF-8 becomes U+FFFD; unpaired surrogates become U+FFFD on the way back.
// (platform::Utf8::isValid checks well-formedness without converting.)
#pragma once
#include <string>
#include <string_view>

namespace velmora {

class TextCodec {
public:
    static std::u16string toUtf16(std::string_view utf8);
    static std::string toUtf8(std::u16string_view utf16);
    // The code points of a UTF-8 text (malformed bytes as U+FFFD).
    static std::u32string toCodePoints(std::string_view utf8);
    static std::string fromCodePoints(std::u32string_view points);
    // The length of the longest prefix of `text` that ends on a whole UTF-8 sequence.
    static size_t completePrefixLength(std::string_view text);
};

}  // namespace velmora
