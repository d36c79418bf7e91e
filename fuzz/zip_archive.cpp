// Fuzz target: whole zip archives. Extraction of any bytes, with and without a password,
// must not crash and must leave nothing outside the destination folder.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/ZipArchive.h"
#include "platform/log/Log.h"

namespace fs = std::filesystem;

namespace {
const fs::path& workFolder() {
    static const fs::path folder =
        fs::temp_directory_path() / ("velmora-fuzz-zip-" + std::to_string(::getpid()));
    return folder;
}

// Only "archive.zip" and the destination's own tree may exist, and no links anywhere.
void checkNothingEscaped(const fs::path& root) {
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path relative = fs::relative(it->path(), root);
        const std::string top = relative.begin()->string();
        if (top != "archive.zip" && top != "dest") std::abort();
        if (it->is_symlink()) std::abort();
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (velmora::platform::setLogSink([](std::string_view) {}), true);
    (void)quiet;
    const fs::path root = workFolder();
    fs::remove_all(root);
    fs::create_directories(root);
    {
        std::ofstream out(root / "archive.zip", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    velmora::platform::ZipArchive::extract(root / "archive.zip", root / "dest");
    velmora::platform::ZipArchive::extract(root / "archive.zip", root / "dest", std::string("PASSWORD"));
    checkNothingEscaped(root);
    fs::remove_all(root);
    return 0;
}
