// Numbers read from the start of a text the forgiving way: leading white space and a sign
// allowed, reading stops at the first character that does not fit, 0 when nothing fits,
// out-of-range values saturate. Used by the comma-separated record and the 2-D table.
#pragma once
#include <cstdint>
#include <string_view>

namespace velmora {

class TextNumbers {
public:
    static int32_t intValue(std::string_view text);
    static int64_t longLongValue(std::string_view text);
    static double doubleValue(std::string_view text);
    static float floatValue(std::string_view text);
    // Yes when the text starts (after white space, a sign and leading zeros) with Y, y, T, t
    // or a digit 1 to 9.
    static bool boolValue(std::string_view text);
};

}  // namespace velmora
