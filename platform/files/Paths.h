// Where the game keeps its data and finds its bundle.
#pragma once
#include <filesystem>

namespace velmora::platform {

class Paths {
public:
    // $VELMORA_HOME, else $XDG_DATA_HOME/velmora, else ~/.local/share/velmora. Created on demand.
    static std::filesystem::path documents();
    // $VELMORA_RESOURCES, else "resources" beside the executable, else the installed
    // bundle ../share/velmora/resources from the executable, else ./resources.
    static std::filesystem::path resources();
    // Tests point these somewhere of their own; an empty path returns to the default.
    static void overrideDocuments(const std::filesystem::path& path);
    static void overrideResources(const std::filesystem::path& path);
};

}  // namespace velmora::platform
