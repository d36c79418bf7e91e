// Zip archives through minizip. Extraction refuses entries with absolute paths, entries
// that would leave the destination ("..") and symbolic links; it never writes outside it.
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
    // Zips the folder's files (relative names, no folder prefix) into `zipFile`.
    static bool zipFolder(const std::filesystem::path& folder, const std::filesystem::path& zipFile);
};

}  // namespace velmora::platform
