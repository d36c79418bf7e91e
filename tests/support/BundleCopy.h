// A copy of the game's bundle to damage: links to the real files, one a file, so a test
// makes its own copy of only the file it cuts or changes.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "platform/files/AtomicFile.h"
#include "support/TestSupport.h"

namespace velmora::test {

inline std::filesystem::path bundleResources() {
    return sourceDir() / "resources";
}

inline void linkBundle(const std::filesystem::path& to) {
    namespace fs = std::filesystem;
    for (const auto& entry : fs::recursive_directory_iterator(bundleResources())) {
        if (!entry.is_regular_file()) continue;
        const auto link = to / fs::relative(entry.path(), bundleResources());
        fs::create_directories(link.parent_path());
        fs::create_symlink(entry.path(), link);
    }
}

// The linked `file` made a file of its own, to be damaged.
inline std::filesystem::path ownCopy(const std::filesystem::path& file) {
    const auto target = std::filesystem::read_symlink(file);
    std::filesystem::remove(file);
    std::filesystem::copy_file(target, file);
    return file;
}

inline void cutTo(const std::filesystem::path& file, double share) {
    std::filesystem::resize_file(ownCopy(file),
                                 static_cast<std::uintmax_t>(std::filesystem::file_size(file) * share));
}

// One byte changed: the file keeps its size.
inline void flipByte(const std::filesystem::path& file) {
    auto bytes = platform::readFile(file).value();
    bytes[bytes.size() / 3] ^= 0x40;
    std::filesystem::remove(file);
    ASSERT_TRUE(platform::writeFileAtomically(file, bytes));
}

}  // namespace velmora::test
