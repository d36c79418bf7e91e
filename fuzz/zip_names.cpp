// Fuzz target: zip entry names. Whatever the name, an accepted path is relative, made of
// plain parts only, and free of control characters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/files/ZipArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string name(reinterpret_cast<const char*>(data), size);
    auto path = velmora::platform::ZipArchive::safeEntryPath(name);
    if (!path) return 0;
    if (path->is_absolute() || path->has_root_name() || path->has_root_directory()) std::abort();
    for (const auto& part : *path) {
        const std::string text = part.string();
        if (text.empty() || text == "." || text == ".." || text.find('/') != std::string::npos) std::abort();
        for (unsigned char c : text)
            if (c < 0x20 || c == 0x7f || c == '\\') std::abort();
    }
    return 0;
}
