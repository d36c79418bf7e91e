// Zip archives through minizip. Extraction refuses entries with absolute paths, entries
// that would leave the destination ("..") and symbolic links; it never writes outside it,
// nor through a symbolic link already inside it. Each file is written to a temporary name
// and renamed into place once its checksum is good, so a failed entry leaves no half file.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace velmora::platform {

class ZipArchive {
public:
    // Extracts every safe entry under `destination` (created if needed). With a password,
    // entries encrypted with the traditional zip cipher are decrypted. Returns false when
    // the archive cannot be opened or an entry fails; unsafe entries are skipped and logged.
    static bool extract(const std::filesystem::path& zipFile, const std::filesystem::path& destination,
                        const std::optional<std::string>& password = std::nullopt);
    // Zips the folder's regular files (relative names, no folder prefix; sub-folders and
    // symbolic links are left out) into `zipFile`, which is replaced only when all went
    // well. With a password, entries are encrypted with the traditional zip cipher.
    static bool zipFolder(const std::filesystem::path& folder, const std::filesystem::path& zipFile,
                          const std::optional<std::string>& password = std::nullopt);

    // The relative path an entry name extracts to: "." and empty parts dropped, ".." taken
    // back within the name, "\\" read as a separator. None when the name is empty or
    // absolute ("/x", "C:x"), leaves the destination ("../x", "a/../../x") or holds a
    // control character. An empty path means the destination itself ("./", "a/..").
    static std::optional<std::filesystem::path> safeEntryPath(const std::string& entryName);
};

}  // namespace velmora::platform
