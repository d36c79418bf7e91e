// The SHA-256 of a file, for telling whether the game's resources are the ones it was built
// with: a file cut short or changed has another sum.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace velmora::platform {

class FileDigest {
public:
    // Lower-case hex, as sha256sum prints it; nullopt when the file is missing, not a plain
    // file or cannot be read.
    static std::optional<std::string> sha256Hex(const std::filesystem::path& file);
};

}  // namespace velmora::platform
