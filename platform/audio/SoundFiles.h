// Finds sound files by name in the bundle's sounds folder. A name that would leave the
// folder finds nothing; a name that finds nothing (or does not decode) is logged once.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velmora::platform {

class SoundFiles {
public:
    // Looks in `folder`; an empty path means Paths::resources()/"sounds".
    explicit SoundFiles(std::filesystem::path folder = {});
    std::optional<std::filesystem::path> locate(const std::string& name) const;
    // Logs "Sound file not playable: <name>" the first time a name fails.
    void reportFailure(const std::string& name) const;

private:
    std::filesystem::path folder_;
    mutable std::vector<std::string> reported_;
};

}  // namespace velmora::platform
