// StringBuilderWrapper: the number appenders.
#include "foundation/StringBuilderWrapper.h"

#include <cstdio>
#include <string>

namespace velmora {

void StringBuilderWrapper::appendInt(int32_t value) {
    mutableString_ += std::to_string(value);
}

void StringBuilderWrapper::appendLongLong(int64_t value) {
    mutableString_ += std::to_string(value);
}

void StringBuilderWrapper::appendFloat(float value) {
    // %.2f of any float fits easily (at most 39 integer digits).
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    mutableString_ += buffer;
}

}  // namespace velmora
