// Checks that bytes are well-formed UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF), for text read from files and the network.
#pragma once
#include <string_view>

namespace velmora::platform {

class Utf8 {
public:
    static bool isValid(std::string_view text);
};

}  // namespace velmora::platform
