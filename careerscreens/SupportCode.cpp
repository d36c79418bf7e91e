// Reading the support file and the codes.
#include "careerscreens/SupportCode.h"

#include <algorithm>
#include <limits>

namespace velmora {

namespace {

// Finds a device's code in the text of the support file and turns a code into an effect, without
// touching the career or any stored state. findCode walks the file line by line and cuts fields
// from the matching line; parse then tests that code against fixed codes, prefixes and finally a
// plain number. Both work on views into the caller's text and copy only what they return.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Skips index semicolons, then takes the text up to the next one. For "a1; 500 ;x", index 1 gives
// "500". With no further semicolon, the oversized length passed to substr just means the rest of
// the line. The found flag tells a missing field from an empty one.
std::string_view field(std::string_view line, size_t index, bool& found) {
    size_t start = 0;
    for (size_t i = 0; i < index; ++i) {
        const size_t semi = line.find(';', start);
        if (semi == std::string_view::npos) {
            found = false;
            return {};
        }
        start = semi + 1;
    }
    found = true;
    return SupportCode::trim(line.substr(start, line.find(';', start) - start));
}

}  // namespace

std::string_view SupportCode::trim(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<std::string> SupportCode::findCode(std::string_view file, std::string_view deviceId) {
    size_t start = 0;
    while (start <= file.size()) {
        // A last line without a newline ends at the file's size; start then moves one past it,
        // which ends the loop.
        const size_t end = std::min(file.find('\n', start), file.size());
        std::string_view line = trim(file.substr(start, end - start));
        start = end + 1;
        if (startsWith(line, kByteOrderMark)) line = trim(line.substr(kByteOrderMark.size()));
        bool found = false;
        const std::string_view id = field(line, 0, found);
        // The test for an empty id also keeps an empty deviceId from matching a blank line.
        if (id.empty() || id != deviceId) continue;
        const std::string_view code = field(line, 1, found);
        // The first matching line decides, even without a code; later lines for the same id are
        // not tried.
        if (!found) return std::nullopt;
        return std::string(code);
    }
    return std::nullopt;
}

std::optional<int32_t> SupportCode::leadingInt32(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return std::nullopt;
    // Past eleven digits the value is outside the range whatever follows.
    int64_t value = 0;
    // The cap keeps value * 10 inside 64 bits however many digits follow, and is still far enough
    // outside the 32-bit range for the final clamp to give the limit.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<int64_t>(value * 10 + (text[i] - '0'), int64_t{1} << 40);
    if (negative) value = -value;
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Exact codes are tested first, then prefixes, and a number last. "-200" books -200, "500abc"
// books 500, and text with no leading number means nothing.
SupportCode::Effect SupportCode::parse(std::string_view code, int32_t maxWeeks) {
    if (code.empty()) return {};
    if (code == kDailyCode) return {Kind::DailyReset, {}, 0};
    if (code == kHourlyCode) return {Kind::HourlyReset, {}, 0};
    if (code == kAgeCode) return {Kind::Age, {}, kAge};
    if (startsWith(code, kMessagePrefix))
        return {Kind::Message, std::string(code.substr(std::string_view(kMessagePrefix).size())), 0};
    if (startsWith(code, kWeeksPrefix)) {
        // Support sets week 0 with the bare prefix.
        const int32_t weeks = leadingInt32(code.substr(std::string_view(kWeeksPrefix).size())).value_or(0);
        // With maxWeeks 520, a prefix followed by 900 gives 520 and one followed by -5 gives 0.
        // maxWeeks must not be negative, since clamp needs ordered bounds.
        return {Kind::Weeks, {}, std::clamp<int64_t>(weeks, 0, maxWeeks)};
    }
    const auto money = leadingInt32(code);
    if (!money) return {};
    return {Kind::Money, {}, *money};
}

}  // namespace velmora
