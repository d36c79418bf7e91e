// The support file's line search and the code reader on any bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "careerscreens/SupportCode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto code = velmora::SupportCode::findCode(text, "0F3A9C1E-7B2D-4E58-9A61-C0FFEE123456");
    velmora::SupportCode::parse(code ? std::string_view(*code) : text, 10000);
    return 0;
}
