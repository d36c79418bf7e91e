#include "shell/ResourceCheck.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>
#include <utility>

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

// The lines of `text` that read "<field>  <rest>", as (field, rest).
std::vector<std::pair<std::string_view, std::string_view>> fieldLines(std::string_view text) {
    std::vector<std::pair<std::string_view, std::string_view>> lines;
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        const size_t gap = line.find("  ");
        if (gap != std::string_view::npos && gap > 0 && gap + 2 < line.size())
            lines.emplace_back(line.substr(0, gap), line.substr(gap + 2));
    }
    return lines;
}

}  // namespace

std::vector<ResourceCheck::ManifestEntry> ResourceCheck::parseManifest(const Manifest& manifest) {
    constexpr size_t kHexLength = 64;
    std::unordered_map<std::string_view, std::uintmax_t> sizes;
    for (const auto& [field, path] : fieldLines(manifest.sizes)) {
        std::uintmax_t size = 0;
        const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), size);
        if (error == std::errc() && end == field.data() + field.size()) sizes.emplace(path, size);
    }
    std::vector<ManifestEntry> entries;
    for (const auto& [field, path] : fieldLines(manifest.sums)) {
        if (field.size() != kHexLength) continue;
        const auto size = sizes.find(path);
        entries.push_back({std::string(field),
                           size == sizes.end() ? std::nullopt : std::optional<std::uintmax_t>(size->second),
                           std::string(path)});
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

ResourceCheck::Damage ResourceCheck::damageIn(const std::filesystem::path& folder, const Manifest& manifest,
                                              Depth depth) {
    Damage damage;
    for (const auto& entry : parseManifest(manifest)) {
        const auto path = folder / entry.path;
        // One look at each file when all is well: its size fails only for one absent or not
        // a plain file (a folder, a pipe), told apart then.
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(path, ec);
        if (ec) {
            (std::filesystem::exists(path, ec) ? damage.wrongSize : damage.missing).push_back(entry.path);
        } else if (entry.size && size != *entry.size) {
            damage.wrongSize.push_back(entry.path);
        } else if (depth == Depth::Sums && platform::FileDigest::sha256Hex(path) != entry.sha256) {
            damage.changed.push_back(entry.path);
        }
    }
    return damage;
}

std::optional<std::string> ResourceCheck::problemWith(const std::filesystem::path& folder,
                                                      const Manifest& manifest, Depth depth) {
    std::vector<std::string> missing = missingFrom(folder);
    const Damage found = damageIn(folder, manifest, depth);
    std::vector<std::string> damaged = found.wrongSize;
    damaged.insert(damaged.end(), found.changed.begin(), found.changed.end());
    for (const auto& path : found.missing)
        if (!insideMissing(path, missing)) missing.push_back(path);
    if (missing.empty() && damaged.empty()) return std::nullopt;
    std::error_code ec;
    std::string message = "Velmora cannot start: its resources folder " + folder.string();
    if (!std::filesystem::is_directory(folder, ec)) {
        message += " does not exist.";
    } else {
        if (!missing.empty()) message += " is incomplete (missing:" + namesOf(missing) + ")";
        if (!missing.empty() && !damaged.empty()) message += " and";
        if (!damaged.empty())
            message += " is damaged (cut short or changed since the game was built:" + namesOf(damaged) + ")";
        message += ".";
    }
    message +=
        "\nSet VELMORA_RESOURCES to the game's resources folder (or reinstall the game), for example:\n"
        "  VELMORA_RESOURCES=/usr/share/velmora/resources velmora\n";
    return message;
}

}  // namespace velmora
