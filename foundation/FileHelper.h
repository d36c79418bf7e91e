// The documents-folder layout and small file operations with uniform log lines: folders,
// listings, sizes, moves and copies, text and byte files (written atomically), bundle text
// files split into lines, and zip archives (extraction never writes outside its
// destination). Paths are texts. A folder is "excluded from backup" by the extended
// attribute user.xdg.robots.backup = "false" that desktop backup tools read.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

enum class TextEncoding { UTF8, ASCII, ISOLatin1 };

class FileHelper {
public:
    static constexpr const char* kGameDataFolder = "GameData";
    static constexpr const char* kRegionsFolder = "Regions";
    static constexpr const char* kDownloadFolder = "Download";
    static constexpr const char* kExportFolder = "Export";
    static constexpr const char* kRenameFolder = "Rename";
    static constexpr const char* kBackupAttribute = "user.xdg.robots.backup";

    static std::string getDocsDirectory();
    static std::string filePathInDocuments(const std::string& name);
    static std::string getGameDataFolder();
    static std::string getGameDataRegionFolder();
    static std::string getDownloadFolder();
    static std::string getExportFolder();
    static std::string getRenameFolder();
    static bool deleteGameDataFolder();
    static bool deleteGameDataRegionFolder();
    static bool deleteDownloadFolder();
    static bool deleteExportFolder();
    static bool deleteRenameFolder();
    // Launch: logs "Creating Structure at %@" and creates the five folders, excluded from backup.
    static void createDocumentsStructure();

    static bool createDirectoryIfRequired(const std::string& path, bool excludeFromBackup);
    static bool addSkipBackupAttributeToItemAtURL(const std::string& path);
    // Whether the path is excluded from backup; none when the path cannot be read.
    static std::optional<bool> isFileBackedUp(const std::string& path);
    static bool deleteItem(const std::string& path);
    static bool fileExists(const std::string& path);
    static bool isDirectory(const std::string& path);
    static std::optional<std::vector<std::string>> listFileAtPath(const std::string& folder);
    static std::optional<std::vector<std::string>> getDirectoriesAtPath(const std::string& folder);
    static std::vector<std::string> getFilesWithExtension(const std::string& folder,
                                                          const std::string& ending);
    static uint64_t getFileSize(const std::string& path);
    static void listFileAtPath2(const std::string& folder);
    // Both fail when the destination already exists.
    static bool moveFile(const std::string& from, const std::string& to);
    static bool copyFile(const std::string& from, const std::string& to);
    static std::optional<std::string> readFromFileSystem(const std::string& path, TextEncoding encoding);
    // A bundle resource's UTF-8 text split at the separator ("\r\n" counts as "\n" when the
    // separator is "\n"); none when the resource is missing.
    static std::optional<std::vector<std::string>> readFileStringLines(const std::string& fileName,
                                                                       const std::string& separator);
    static bool writeTxt(const std::string& text, const std::string& path);
    static bool writeData(const std::vector<uint8_t>& data, const std::string& path);
    static bool unzipFile(const std::string& archive, const std::string& destination);
    static bool unzipFileWithPwd(const std::string& archive, const std::optional<std::string>& password,
                                 const std::string& destination);
    // An archive of the folder's files (sub-folders are not descended into), protected with
    // the archive password of the settings when one is set.
    static bool zipFolder(const std::string& archive, const std::string& folder);
};

}  // namespace velmora
