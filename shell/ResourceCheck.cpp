#include "shell/ResourceCheck.h"

namespace velmora {

const std::vector<std::string>& ResourceCheck::requiredEntries() {
    static const std::vector<std::string> entries = {
        "assets.txt", "Names.zip", "en.lproj/Localizable.strings", "storyboards", "images",
        "sounds",     "fonts"};
    return entries;
}

std::vector<std::string> ResourceCheck::missingFrom(const std::filesystem::path& folder) {
    std::vector<std::string> missing;
    std::error_code ec;
    for (const auto& entry : requiredEntries())
        if (!std::filesystem::exists(folder / entry, ec)) missing.push_back(entry);
    return missing;
}

std::optional<std::string> ResourceCheck::problemWith(const std::filesystem::path& folder) {
    const auto missing = missingFrom(folder);
    if (missing.empty()) return std::nullopt;
    std::error_code ec;
    std::string message = "Velmora cannot start: its resources folder " + folder.string();
    if (!std::filesystem::is_directory(folder, ec)) {
        message += " does not exist.";
    } else {
        message += " is incomplete (missing:";
        for (const auto& entry : missing) message += " " + entry;
        message += ").";
    }
    message +=
        "\nSet VELMORA_RESOURCES to the game's resources folder, for example:\n"
        "  VELMORA_RESOURCES=/usr/share/velmora/resources velmora\n";
    return message;
}

}  // namespace velmora
