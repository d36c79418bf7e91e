// File operations over std::filesystem and the platform's atomic writes and zip archives.
#include "foundation/FileHelper.h"

#include <sys/xattr.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "foundation/TextSplit.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/Paths.h"
#include "platform/files/ZipArchive.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "platform/text/Utf8.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

std::string inDocuments(const std::string& name) {
    return (platform::Paths::documents() / name).string();
}

std::string latin1ToUtf8(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

std::string FileHelper::getDocsDirectory() {
    return platform::Paths::documents().string();
}
std::string FileHelper::filePathInDocuments(const std::string& name) {
    return inDocuments(name);
}
std::string FileHelper::getGameDataFolder() {
    return inDocuments(kGameDataFolder);
}
std::string FileHelper::getGameDataRegionFolder() {
    return (fs::path(getGameDataFolder()) / kRegionsFolder).string();
}
std::string FileHelper::getDownloadFolder() {
    return inDocuments(kDownloadFolder);
}
std::string FileHelper::getExportFolder() {
    return inDocuments(kExportFolder);
}
std::string FileHelper::getRenameFolder() {
    return inDocuments(kRenameFolder);
}
bool FileHelper::deleteGameDataFolder() {
    return deleteItem(getGameDataFolder());
}
bool FileHelper::deleteGameDataRegionFolder() {
    return deleteItem(getGameDataRegionFolder());
}
bool FileHelper::deleteDownloadFolder() {
    return deleteItem(getDownloadFolder());
}
bool FileHelper::deleteExportFolder() {
    return deleteItem(getExportFolder());
}
bool FileHelper::deleteRenameFolder() {
    return deleteItem(getRenameFolder());
}

void FileHelper::createDocumentsStructure() {
    platform::logLine("Creating Structure at %s", getDocsDirectory().c_str());
    for (const auto& folder : {getGameDataFolder(), getGameDataRegionFolder(), getDownloadFolder(),
                               getExportFolder(), getRenameFolder()})
        createDirectoryIfRequired(folder, true);
}

bool FileHelper::createDirectoryIfRequired(const std::string& path, bool excludeFromBackup) {
    std::error_code ec;
    if (!fs::is_directory(path, ec)) {
        fs::create_directories(path, ec);
        if (ec || !fs::is_directory(path)) {
            platform::logWarning("Could not create %s folder!", path.c_str());
            return false;
        }
    }
    if (excludeFromBackup) addSkipBackupAttributeToItemAtURL(path);
    return true;
}

bool FileHelper::addSkipBackupAttributeToItemAtURL(const std::string& path) {
    static constexpr char kExcluded[] = "false";
    if (setxattr(path.c_str(), kBackupAttribute, kExcluded, sizeof kExcluded - 1, 0) != 0) {
        platform::logWarning("Error excluding %s from backup %s", fs::path(path).filename().c_str(),
                             std::strerror(errno));
        return false;
    }
    return true;
}

std::optional<bool> FileHelper::isFileBackedUp(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return std::nullopt;
    char value[16] = {};
    const ssize_t size = getxattr(path.c_str(), kBackupAttribute, value, sizeof value - 1);
    if (size < 0) return errno == ENODATA || errno == ENOTSUP ? std::optional<bool>(false) : std::nullopt;
    return std::string(value, static_cast<size_t>(size)) == "false";
}

bool FileHelper::deleteItem(const std::string& path) {
    platform::logLine("Deleting: %s", path.c_str());
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) {
        platform::logLine("Not deleteing item as doesn't exist: %s", path.c_str());
        return true;
    }
    fs::remove_all(path, ec);
    if (ec) {
        platform::logWarning("Could not delete %s item!", path.c_str());
        return false;
    }
    return true;
}

bool FileHelper::fileExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool FileHelper::isDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::optional<std::vector<std::string>> FileHelper::listFileAtPath(const std::string& folder) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return std::nullopt;
    std::vector<std::string> names;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) return std::nullopt;
        names.push_back(it->path().filename().string());
    }
    return names;
}

std::optional<std::vector<std::string>> FileHelper::getDirectoriesAtPath(const std::string& folder) {
    const auto names = listFileAtPath(folder);
    if (!names || names->empty()) return std::nullopt;
    std::vector<std::string> folders;
    for (const auto& name : *names)
        if (isDirectory((fs::path(folder) / name).string())) folders.push_back(name);
    return folders;
}

std::vector<std::string> FileHelper::getFilesWithExtension(const std::string& folder,
                                                           const std::string& ending) {
    std::vector<std::string> matches;
    for (const auto& name : listFileAtPath(folder).value_or(std::vector<std::string>{}))
        if (name.ends_with(ending)) matches.push_back(name);
    return matches;
}

uint64_t FileHelper::getFileSize(const std::string& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    return ec ? 0 : static_cast<uint64_t>(size);
}

void FileHelper::listFileAtPath2(const std::string& folder) {
    platform::logLine("LISTING %s", folder.c_str());
    int number = 1;
    for (const auto& name : listFileAtPath(folder).value_or(std::vector<std::string>{})) {
        const auto excluded = isFileBackedUp((fs::path(folder) / name).string());
        platform::logLine("File %d: %s SkipBacked:%s", number++, name.c_str(),
                          excluded ? (*excluded ? "1" : "0") : "(null)");
    }
}

bool FileHelper::moveFile(const std::string& from, const std::string& to) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(to, ec))) return false;
    fs::rename(from, to, ec);
    return !ec;
}

bool FileHelper::copyFile(const std::string& from, const std::string& to) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(to, ec)) || !fs::exists(from, ec)) return false;
    fs::copy(from, to, fs::copy_options::recursive, ec);
    return !ec;
}

std::optional<std::string> FileHelper::readFromFileSystem(const std::string& path, TextEncoding encoding) {
    auto bytes = platform::readTextFile(path);
    if (!bytes) return std::nullopt;
    switch (encoding) {
        case TextEncoding::UTF8:
            return platform::Utf8::isValid(*bytes) ? bytes : std::nullopt;
        case TextEncoding::ASCII:
            for (unsigned char c : *bytes)
                if (c > 0x7F) return std::nullopt;
            return bytes;
        case TextEncoding::ISOLatin1:
            return latin1ToUtf8(*bytes);
    }
    return std::nullopt;
}

std::optional<std::vector<std::string>> FileHelper::readFileStringLines(const std::string& fileName,
                                                                        const std::string& separator) {
    auto text = readFromFileSystem((platform::Paths::resources() / fileName).string(), TextEncoding::UTF8);
    if (!text) return std::nullopt;
    if (separator == "\n") *text = replaceAll(std::move(*text), "\r\n", "\n");
    return TextSplit::split(*text, separator);
}

bool FileHelper::writeTxt(const std::string& text, const std::string& path) {
    if (platform::writeFileAtomically(path, text)) return true;
    platform::logError("Cannot write %s: %s", path.c_str(), std::strerror(errno));
    return false;
}

bool FileHelper::writeData(const std::vector<uint8_t>& data, const std::string& path) {
    if (platform::writeFileAtomically(path, data)) return true;
    platform::logError("Cannot write %s: %s", path.c_str(), std::strerror(errno));
    return false;
}

bool FileHelper::unzipFile(const std::string& archive, const std::string& destination) {
    return unzipFileWithPwd(archive, std::nullopt, destination);
}

bool FileHelper::unzipFileWithPwd(const std::string& archive, const std::optional<std::string>& password,
                                  const std::string& destination) {
    std::error_code ec;
    if (!fs::is_regular_file(archive, ec)) {
        platform::logWarning("Error opening zip");
        return false;
    }
    // The archive layer logs its own failures (opening, extracting, closing).
    return platform::ZipArchive::extract(archive, destination, password);
}

bool FileHelper::zipFolder(const std::string& archive, const std::string& folder) {
    const std::string& password = platform::Settings::current().archivePassword;
    const auto protection = password.empty() ? std::nullopt : std::optional<std::string>(password);
    // The archive layer logs its own failures (creating, adding a file, closing).
    return platform::ZipArchive::zipFolder(folder, archive, protection);
}

}  // namespace velmora
