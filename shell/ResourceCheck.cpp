#include "shell/ResourceCheck.h"

#include <algorithm>

#include "platform/files/FileDigest.h"

namespace velmora {

namespace {

// A long list (a whole folder gone) is cut so the message stays readable.
constexpr size_t kNamesShown = 8;

std::string namesOf(const std::vector<std::string>& names) {
    std::string text;
    for (size_t i = 0; i < std::min(names.size(), kNamesShown); ++i) text += " " + names[i];
    if (names.size() > kNamesShown) text += " and " + std::to_string(names.size() - kNamesShown) + " more";
    return text;
}

// Whether `path` lies in (or is) one of the required entries already named as missing.
bool insideMissing(const std::string& path, const std::vector<std::string>& missingEntries) {
    return std::any_of(missingEntries.begin(), missingEntries.end(), [&](const std::string& entry) {
        return path == entry || path.rfind(entry + "/", 0) == 0;
    });
}

}  // namespace

std::vector<ResourceCheck::ManifestEntry> ResourceCheck::parseManifest(std::string_view manifest) {
    constexpr size_t kHexLength = 64;
    std::vector<ManifestEntry> entries;
    while (!manifest.empty()) {
        const size_t end = std::min(manifest.find('\n'), manifest.size());
        const std::string_view line = manifest.substr(0, end);
        manifest.remove_prefix(std::min(end + 1, manifest.size()));
        if (line.size() > kHexLength + 2 && line.substr(kHexLength, 2) == "  ")
            entries.push_back(
                {std::string(line.substr(0, kHexLength)), std::string(line.substr(kHexLength + 2))});
    }
    return entries;
}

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

ResourceCheck::Damage ResourceCheck::damageIn(const std::filesystem::path& folder,
                                              std::string_view manifest) {
    Damage damage;
    for (const auto& entry : parseManifest(manifest)) {
        const auto path = folder / entry.path;
        std::error_code ec;
        if (!std::filesystem::exists(path, ec))
            damage.missing.push_back(entry.path);
        else if (platform::FileDigest::sha256Hex(path) != entry.sha256)
            damage.changed.push_back(entry.path);
    }
    return damage;
}

std::optional<std::string> ResourceCheck::problemWith(const std::filesystem::path& folder,
                                                      std::string_view manifest) {
    std::vector<std::string> missing = missingFrom(folder);
    const Damage damage = damageIn(folder, manifest);
    for (const auto& path : damage.missing)
        if (!insideMissing(path, missing)) missing.push_back(path);
    if (missing.empty() && damage.changed.empty()) return std::nullopt;
    std::error_code ec;
    std::string message = "Velmora cannot start: its resources folder " + folder.string();
    if (!std::filesystem::is_directory(folder, ec)) {
        message += " does not exist.";
    } else {
        if (!missing.empty()) message += " is incomplete (missing:" + namesOf(missing) + ")";
        if (!missing.empty() && !damage.changed.empty()) message += " and";
        if (!damage.changed.empty())
            message +=
                " is damaged (cut short or changed since the game was built:" + namesOf(damage.changed) + ")";
        message += ".";
    }
    message +=
        "\nSet VELMORA_RESOURCES to the game's resources folder (or reinstall the game), for example:\n"
        "  VELMORA_RESOURCES=/usr/share/velmora/resources velmora\n";
    return message;
}

}  // namespace velmora
