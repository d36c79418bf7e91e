// RKString: bounded formatting into the shared buffer or a per-call buffer.
#include "foundation/RKString.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string_view>
#include <vector>

#include "foundation/TextCodec.h"

namespace velmora {

namespace {

std::mutex sharedBufferMutex;
char sharedBuffer[RKString::kSharedBufferSize];

// Formats into buffer[0..size) and returns the whole-UTF-8 part of what fitted.
std::string formatInto(char* buffer, size_t size, const char* format, va_list args) {
    const int written = std::vsnprintf(buffer, size, format, args);
    if (written < 0) return {};
    const size_t length = std::min(static_cast<size_t>(written), size - 1);
    std::string_view text(buffer, length);
    if (static_cast<size_t>(written) > length) text = text.substr(0, TextCodec::completePrefixLength(text));
    return std::string(text);
}

}  // namespace

std::string RKString::stringWithFormat(const char* format, ...) {
    std::lock_guard lock(sharedBufferMutex);
    va_list args;
    va_start(args, format);
    std::string result = formatInto(sharedBuffer, sizeof sharedBuffer, format, args);
    va_end(args);
    return result;
}

std::string RKString::stringWithFormat(size_t bufferSize, const char* format, ...) {
    if (bufferSize == 0) return {};
    std::vector<char> buffer(bufferSize);
    va_list args;
    va_start(args, format);
    std::string result = formatInto(buffer.data(), buffer.size(), format, args);
    va_end(args);
    return result;
}

}  // namespace velmora
