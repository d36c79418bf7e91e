// Cutting a text into the pieces between separators, empty pieces kept: "a||b" on "|" is
// "a", "", "b", and a text without the separator is one piece.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class TextSplit {
public:
    // An empty separator leaves the text whole.
    static std::vector<std::string> split(std::string_view text, std::string_view separator);
};

}  // namespace velmora
