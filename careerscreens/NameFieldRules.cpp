// Name input rules of the new-career form.
#include "careerscreens/NameFieldRules.h"

namespace velmora {

namespace {
bool isControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}
bool isBlankByte(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
}  // namespace

size_t NameFieldRules::characterCount(const std::string& text) {
    size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

bool NameFieldRules::acceptsChange(const std::string& current, size_t location, size_t length,
                                   const std::string& replacement) {
    if (location > current.size() || length > current.size() - location) return false;
    for (unsigned char c : replacement)
        if (isControl(c)) return false;
    std::string next = current;
    next.replace(location, length, replacement);
    return characterCount(next) < kLengthLimit;
}

std::string NameFieldRules::trimmed(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && isBlankByte(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && isBlankByte(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

}  // namespace velmora
