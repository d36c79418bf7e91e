// A text builder with typed appenders.
#pragma once
#include <cstdint>
#include <string>

namespace velmora {

class StringBuilderWrapper {
public:
    void appendString(const std::string& text) { mutableString_ += text; }
    void appendInt(int32_t value);
    void appendLongLong(int64_t value);
    // Two decimals.
    void appendFloat(float value);
    // The builder's own text (later appends show in it).
    const std::string& toNSString() const { return mutableString_; }

private:
    std::string mutableString_;
};

}  // namespace velmora
