// Sound file lookup with one log line per unplayable name.
#include "platform/audio/SoundFiles.h"

#include <algorithm>

#include "platform/files/Paths.h"
#include "platform/log/Log.h"

namespace velmora::platform {

SoundFiles::SoundFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::optional<std::filesystem::path> SoundFiles::locate(const std::string& name) const {
    // Plain file names only: nothing with a folder part, no parent steps, no hidden files.
    if (name.empty() || name.front() == '.' || name.find('/') != std::string::npos ||
        name.find('\\') != std::string::npos || name.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    const auto folder = folder_.empty() ? Paths::resources() / "sounds" : folder_;
    auto path = folder / name;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    return path;
}

void SoundFiles::reportFailure(const std::string& name) const {
    if (std::find(reported_.begin(), reported_.end(), name) != reported_.end()) return;
    reported_.push_back(name);
    logWarning("Sound file not playable: %s", name.c_str());
}

}  // namespace velmora::platform
