// The game cannot run on a partial or damaged bundle: careers would start without names and
// screens without scenes. Before the window opens, the check looks for the folders the game
// needs and compares every scene file, the texts table and the names archive with the
// SHA-256 sums the build took of them (the bundle manifest), so a file that is missing, cut
// short or changed stops the start with one message naming it and how to point the game at
// the right folder.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class ResourceCheck {
public:
    // One line of the manifest: "<sha256 hex>  <path relative to the resources folder>", as
    // sha256sum prints them (so `sha256sum -c` can check a bundle by hand too).
    struct ManifestEntry {
        std::string sha256;
        std::string path;
    };
    static std::vector<ManifestEntry> parseManifest(std::string_view manifest);

    // What the game needs in its resources folder, relative to it.
    static const std::vector<std::string>& requiredEntries();
    // The required entries missing from `folder` (all of them when it is not a folder).
    static std::vector<std::string> missingFrom(const std::filesystem::path& folder);
    // The manifest's files in `folder` that are absent (`missing`) or whose sum differs
    // (`changed`: cut short, edited, unreadable).
    struct Damage {
        std::vector<std::string> missing;
        std::vector<std::string> changed;
    };
    static Damage damageIn(const std::filesystem::path& folder, std::string_view manifest);
    // One message for the player when the folder is missing, incomplete or damaged, naming
    // the folder, what is wrong and how to set VELMORA_RESOURCES; nullopt when all is well.
    static std::optional<std::string> problemWith(const std::filesystem::path& folder,
                                                  std::string_view manifest);
};

}  // namespace velmora
