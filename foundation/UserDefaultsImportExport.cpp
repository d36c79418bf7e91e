// Export and import of the plain key-value store.
#include "foundation/UserDefaultsImportExport.h"

#include <filesystem>

#include "foundation/FileHelper.h"
#include "platform/files/AtomicFile.h"
#include "platform/log/Log.h"
#include "platform/store/EncryptedStore.h"
#include "platform/store/PlainStore.h"
#include "platform/store/StoreWriter.h"

namespace velmora {

std::string UserDefaultsImportExport::getExportFilePath() {
    return (std::filesystem::path(FileHelper::getExportFolder()) / kExportFileName).string();
}

namespace {

bool isCareerKey(const std::string& key) {
    return key.rfind(platform::EncryptedStore::kCareerKeyPrefix, 0) == 0;
}

// Replaces every entry of `store` with `entries` in one write; on failure memory keeps the
// old entries, as the file does.
bool replaceEntries(platform::PlainStore& store, const platform::PlistDict& entries) {
    const platform::PlistDict previous = store.all();
    store.removeAll();
    if (store.setAllAndSynchronize(entries)) return true;
    store.removeAll();
    for (const auto& [key, value] : previous) store.set(key, value);
    return false;
}

}  // namespace

// The options and the career file together, as one store.
std::string UserDefaultsImportExport::exportFromUserDefaults() {
    platform::EncryptedStore::shared();  // an older layout's career moved first
    platform::StoreWriter::shared().flush();
    platform::PlistDict all = platform::PlainStore::standard().all();
    for (const auto& [key, value] : platform::PlainStore::career().all()) all[key] = value;
    return platform::plistToXml(platform::PlistValue(std::move(all)));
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
    platform::PlistDict options, career;
    for (const auto& [key, value] : *entries) (isCareerKey(key) ? career : options).emplace(key, value);
    platform::EncryptedStore::shared();  // an older layout's career moved before it is replaced
    return replaceEntries(platform::PlainStore::standard(), options) &&
           replaceEntries(platform::PlainStore::career(), career);
}

bool UserDefaultsImportExport::importUserDefaultsFromFile() {
    const auto text = FileHelper::readFromFileSystem(getExportFilePath(), TextEncoding::UTF8);
    return text && importToUserDefaults(*text);
}

}  // namespace velmora
