// What the new-career form accepts as a name: at most 14 characters, whether typed or
// pasted; never a line break or any other control character; never blanks alone.
#pragma once
#include <cstddef>
#include <string>

namespace velmora {

class NameFieldRules {
public:
    // A name holds fewer characters than this.
    static constexpr size_t kLengthLimit = 15;

    // Whether replacing `length` bytes at `location` of `current` by `replacement` may go
    // ahead: the whole change is refused when it carries a control character or when the
    // result would reach the limit.
    static bool acceptsChange(const std::string& current, size_t location, size_t length,
                              const std::string& replacement);
    // The text without leading and trailing blanks and line breaks.
    static std::string trimmed(const std::string& text);
    static bool isBlank(const std::string& text) { return trimmed(text).empty(); }
    // Characters (code points) of a UTF-8 text.
    static size_t characterCount(const std::string& text);
};

}  // namespace velmora
