// printf-style formatting into a std::string, for the career's debug and message texts.
#pragma once
#include <string>

namespace velmora {

class TextFormat {
public:
    static std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));
};

}  // namespace velmora
