// Generic-password items kept in a property-list file of their own, readable only by the
// user (mode 0600) and replaced atomically on every change. The file is the only copy:
// every call reads it afresh, so two instances over one file always agree. An unreadable
// file is never written over; a damaged one is kept aside before the next write.
#include "platform/keychain/Keychain.h"

#include <memory>
#include <mutex>

#include "platform/files/AtomicFile.h"
#include "platform/files/Paths.h"
#include "platform/log/Log.h"
#include "platform/store/PlainStore.h"
#include "platform/store/PlistFile.h"
#include "platform/store/StoreNotices.h"

namespace velmora::platform {

namespace {

constexpr unsigned kFileMode = 0600;

std::mutex keychainMutex;
std::unique_ptr<Keychain> sharedKeychain;
bool keychainStale = false;

std::filesystem::path sharedFile() {
    return Paths::documents() / "keychain.plist";
}

// The file's items as service -> (account -> data); a missing file has none. A damaged one
// is renamed aside (the player told once) and read as none. nullopt when the file cannot be
// read: then it must not be written over either.
std::optional<PlistDict> loadItems(const std::filesystem::path& file) {
    PlistFileRead read = PlistFile::read(file);
    switch (read.state) {
        case FileState::Absent:
            return PlistDict();
        case FileState::Loaded:
            return std::move(read.values);
        case FileState::Damaged:
            logWarning("Keychain file is damaged (%s):%s", read.reason.c_str(), file.c_str());
            if (auto aside = PlistFile::moveAside(file)) {
                StoreNotices::shared().post({StoreNotice::Kind::KeptAside, file, *aside});
                return PlistDict();
            }
            break;
        case FileState::Unreadable:
            logError("Could not read the keychain file (%s):%s", read.reason.c_str(), file.c_str());
            break;
    }
    StoreNotices::shared().fileUnreadable(file);
    return std::nullopt;
}

PlistDict* accountsOf(PlistDict& items, const std::string& service) {
    auto it = items.find(service);
    if (it == items.end() || !it->second.is<PlistDict>()) return nullptr;
    return &std::get<PlistDict>(it->second.value);
}

}  // namespace

Keychain& Keychain::shared() {
    std::lock_guard lock(keychainMutex);
    if (!sharedKeychain) {
        sharedKeychain = std::make_unique<Keychain>(sharedFile());
    } else if (keychainStale) {
        // Pointed at the current documents folder in place, so references stay valid.
        sharedKeychain->file_ = sharedFile();
        sharedKeychain->writesFail_ = false;
    }
    keychainStale = false;
    return *sharedKeychain;
}

void Keychain::resetShared() {
    std::lock_guard lock(keychainMutex);
    keychainStale = true;
}

Keychain::Keychain(std::filesystem::path file) : file_(std::move(file)) {}

bool Keychain::save(const PlistDict& items) const {
    if (writesFail_) {
        logWarning("Keychain write failed:%s", file_.c_str());
        return false;
    }
    return writeFileAtomically(file_, plistToXml(PlistValue(items)), kFileMode);
}

bool Keychain::add(const std::string& service, const std::string& account, const std::vector<uint8_t>& data) {
    std::lock_guard lock(mutex_);
    auto loaded = loadItems(file_);
    if (!loaded) return false;
    PlistDict& items = *loaded;
    PlistDict* accounts = accountsOf(items, service);
    if (accounts && accounts->count(account)) return false;
    if (!accounts) {
        items[service] = PlistValue(PlistDict());
        accounts = accountsOf(items, service);
    }
    (*accounts)[account] = PlistValue(PlistData(data));
    return save(items);
}

std::optional<std::vector<uint8_t>> Keychain::read(const std::string& service,
                                                   const std::string& account) const {
    std::lock_guard lock(mutex_);
    auto items = loadItems(file_);
    PlistDict* accounts = items ? accountsOf(*items, service) : nullptr;
    if (!accounts) return std::nullopt;
    auto it = accounts->find(account);
    if (it == accounts->end() || !it->second.is<PlistData>()) return std::nullopt;
    return *it->second.get<PlistData>();
}

bool Keychain::remove(const std::string& service, const std::string& account) {
    std::lock_guard lock(mutex_);
    auto loaded = loadItems(file_);
    if (!loaded) return false;
    PlistDict& items = *loaded;
    PlistDict* accounts = accountsOf(items, service);
    if (!accounts || !accounts->erase(account)) return false;
    if (accounts->empty()) items.erase(service);
    return save(items);
}

bool Keychain::check() const {
    std::lock_guard lock(mutex_);
    return loadItems(file_).has_value();
}

}  // namespace velmora::platform
