// The game cannot run on a partial bundle: careers would start without names and screens
// without scenes. The check names what is missing so the player can point the game at the
// right folder.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

class ResourceCheck {
public:
    // What the game needs in its resources folder, relative to it.
    static const std::vector<std::string>& requiredEntries();
    // The required entries missing from `folder` (all of them when it is not a folder).
    static std::vector<std::string> missingFrom(const std::filesystem::path& folder);
    // One message for the player when the folder is missing or incomplete, naming the folder
    // and how to set VELMORA_RESOURCES; nullopt when everything is there.
    static std::optional<std::string> problemWith(const std::filesystem::path& folder);
};

}  // namespace velmora
