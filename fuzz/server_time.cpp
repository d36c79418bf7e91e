// Fuzz target: the server time answer. Any body gives a date (1970 when it makes no sense)
// and logs as one line free of control characters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/Helper.h"
#include "platform/log/EscapedText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    (void)velmora::Helper::parseServerTime(body);
    for (unsigned char c : velmora::platform::escapedForLog(body))
        if (c < 0x20 || c == 0x7f) std::abort();
    return 0;
}
