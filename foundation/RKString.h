// Short texts from printf-style formats. The one-argument-list form formats through one
// process-wide buffer of 128 bytes (127 bytes of text), guarded by a lock so any thread may
// call it. Longer output is cut at the buffer's end, never past it, and a UTF-8 sequence cut
// in half is dropped, so the result is always whole UTF-8 when the input was.
#pragma once
#include <cstddef>
#include <string>

namespace velmora {

class RKString {
public:
    static constexpr size_t kSharedBufferSize = 128;

    static std::string stringWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // The same in a buffer of the given size (including the terminating zero), held only for
    // the call; a size of 0 gives the empty text.
    static std::string stringWithFormat(size_t bufferSize, const char* format, ...)
        __attribute__((format(printf, 2, 3)));
};

}  // namespace velmora
