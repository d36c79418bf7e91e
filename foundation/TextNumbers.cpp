// TextNumbers: hand-rolled prefix readers, independent of the C locale.
#include "foundation/TextNumbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace velmora {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

size_t skipSpaces(std::string_view t, size_t i) {
    while (i < t.size() && isSpace(t[i])) ++i;
    return i;
}

}  // namespace

int64_t TextNumbers::longLongValue(std::string_view text) {
    size_t i = skipSpaces(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Accumulate toward the sign so the most negative value reads without overflow.
    const int64_t limit =
        negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    int64_t value = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        const int digit = text[i] - '0';
        if (negative) {
            if (value < (limit + digit) / 10) return limit;
            value = value * 10 - digit;
        } else {
            if (value > (limit - digit) / 10) return limit;
            value = value * 10 + digit;
        }
    }
    return value;
}

int32_t TextNumbers::intValue(std::string_view text) {
    const int64_t v = longLongValue(text);
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

double TextNumbers::doubleValue(std::string_view text) {
    size_t i = skipSpaces(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Only plain decimal digits, a point and an exponent: no hex, no inf or nan words.
    if (i >= text.size() || !(isDigit(text[i]) || text[i] == '.')) return 0;
    double value = 0;
    const auto result =
        std::from_chars(text.data() + i, text.data() + text.size(), value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large reads as infinity, too small as 0 (strtod says which).
        value = std::strtod(
            std::string(text.substr(i, static_cast<size_t>(result.ptr - text.data()) - i)).c_str(), nullptr);
    } else if (result.ec != std::errc()) {
        return 0;
    }
    return negative ? -value : value;
}

float TextNumbers::floatValue(std::string_view text) {
    return static_cast<float>(doubleValue(text));
}

bool TextNumbers::boolValue(std::string_view text) {
    size_t i = skipSpaces(text, 0);
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    while (i < text.size() && text[i] == '0') ++i;
    if (i >= text.size()) return false;
    const char c = text[i];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

}  // namespace velmora
