// Export and import of the plain key-value store.
#include "foundation/UserDefaultsImportExport.h"

#include <filesystem>

#include "foundation/FileHelper.h"
#include "platform/files/AtomicFile.h"
#include "platform/log/Log.h"
#include "platform/store/PlainStore.h"

namespace velmora {

std::string UserDefaultsImportExport::getExportFilePath() {
    return (std::filesystem::path(FileHelper::getExportFolder()) / kExportFileName).string();
}

std::string UserDefaultsImportExport::exportFromUserDefaults() {
    return platform::PlainStore::standard().exportXml();
}

bool UserDefaultsImportExport::exportUserDefaultsToFile() {
    FileHelper::createDirectoryIfRequired(FileHelper::getExportFolder(), true);
    if (platform::writeFileAtomically(getExportFilePath(), exportFromUserDefaults())) return true;
    platform::logWarning("Error exporting user defaults...");
    return false;
}

bool UserDefaultsImportExport::importToUserDefaults(const std::string& text) {
    const auto parsed = platform::plistFromXml(text);
    const auto* entries = parsed ? parsed->get<platform::PlistDict>() : nullptr;
    if (!entries) return false;
    auto& store = platform::PlainStore::standard();
    const platform::PlistDict previous = store.all();
    store.removeAll();
    if (store.setAllAndSynchronize(*entries)) return true;
    // The file kept the old entries; so does memory.
    store.removeAll();
    for (const auto& [key, value] : previous) store.set(key, value);
    return false;
}

bool UserDefaultsImportExport::importUserDefaultsFromFile() {
    const auto text = FileHelper::readFromFileSystem(getExportFilePath(), TextEncoding::UTF8);
    return text && importToUserDefaults(*text);
}

}  // namespace velmora
