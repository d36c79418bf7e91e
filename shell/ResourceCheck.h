// The game cannot run on a partial or damaged bundle: careers would start without names,
// screens without scenes, buttons without text and pictures half grey. The check looks for
// the folders the game needs and compares every file of the resources folder with the size
// and SHA-256 sum the build took of it (the bundle manifest), so a file that is missing, cut
// short or changed stops the start with one message naming it and how to point the game at
// the right folder.
//
// It comes in two depths. Sizes only (every file stat'ed, none read: a millisecond or two)
// runs before the window opens and already catches a file missing or cut short; the sums
// (every file read, about 11 MB) run on the background pool while the loading screen draws
// (BundleSumsCheck), and catch a file changed but of the same size.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class ResourceCheck {
public:
    // What the build wrote (BundleManifest.h): `sums` holds one "<sha256 hex>  <path>" line a
    // file, as sha256sum prints them (so `sha256sum -c` can check a bundle by hand too), and
    // `sizes` one "<bytes>  <path>" line a file; paths are relative to the resources folder.
    struct Manifest {
        std::string_view sums;
        std::string_view sizes;
    };
    struct ManifestEntry {
        std::string sha256;
        std::optional<std::uintmax_t> size;  // nullopt when `sizes` does not list the file
        std::string path;
    };
    static std::vector<ManifestEntry> parseManifest(const Manifest& manifest);

    // What the game needs in its resources folder, relative to it.
    static const std::vector<std::string>& requiredEntries();
    // The required entries missing from `folder` (all of them when it is not a folder).
    static std::vector<std::string> missingFrom(const std::filesystem::path& folder);

    enum class Depth {
        Sizes,  // each file there, a plain file, of its size
        Sums,   // and, when its size is right, of its SHA-256 sum
    };
    // The manifest's files in `folder` that are absent (`missing`), not a plain file of the
    // size built with (`wrongSize`: cut short, grown, a folder or a pipe in its place) or,
    // with the sums, of the right size but another sum (`changed`: edited, unreadable).
    struct Damage {
        std::vector<std::string> missing;
        std::vector<std::string> wrongSize;
        std::vector<std::string> changed;
    };
    static Damage damageIn(const std::filesystem::path& folder, const Manifest& manifest, Depth depth);
    // One message for the player when the folder is missing, incomplete or damaged, naming
    // the folder, what is wrong and how to set VELMORA_RESOURCES; nullopt when all is well.
    static std::optional<std::string> problemWith(const std::filesystem::path& folder,
                                                  const Manifest& manifest, Depth depth);
};

}  // namespace velmora
