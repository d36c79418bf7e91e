// Reading the stored career as one whole.
#include "career/StoredCareer.h"

#include <algorithm>
#include <mutex>
#include <string>

#include "career/CareerArchive.h"
#include "career/GameData.h"
#include "career/UserAchievements.h"
#include "career/UserBoxer.h"
#include "career/UserEndorsements.h"
#include "career/UserEvents.h"
#include "career/UserFinance.h"
#include "career/UserInvestments.h"
#include "career/UserManager.h"
#include "career/UserMessages.h"
#include "career/UserSeason.h"
#include "career/UserSettings.h"
#include "career/UserStaff.h"
#include "career/UserStats.h"
#include "platform/log/Log.h"
#include "platform/store/EncryptedStore.h"
#include "platform/store/StoreWriter.h"

namespace velmora {

namespace {

// The launch's check runs on the background pool while the main thread may already ask.
std::mutex storedCareerMutex;
// The reading of the career file last checked (PlainStore::loadCount).
int checkedLoad = -1;

// The entry under `key` as a T, or false with what is wrong with it in `fault`.
template <class T>
bool readEntry(const platform::EncryptedStore& store, const char* key, std::shared_ptr<T>& out,
               std::string& fault) {
    platform::ArchivablePtr object = store.object(key);
    out = std::dynamic_pointer_cast<T>(object);
    if (out) return true;
    if (object)
        fault = std::string(key) + " holds a " + object->archiveClassName();
    else if (platform::PlainStore::career().contains(key))
        fault = std::string(key) + " does not decrypt or decode, or its keys are not its classes'";
    else
        fault = std::string(key) + " is missing";
    return false;
}

// Every entry in the order of UserManager::kStoreKeys, then the world and the boxer
// together; false at the first fault.
bool readWhole(const platform::EncryptedStore& store, UserManager::Components& c, std::string& fault) {
    const char* const* key = UserManager::kStoreKeys;
    const bool entries =
        readEntry(store, key[0], c.gameData, fault) && readEntry(store, key[1], c.userBoxer, fault) &&
        readEntry(store, key[2], c.userStats, fault) && readEntry(store, key[3], c.userFinance, fault) &&
        readEntry(store, key[4], c.userSeason, fault) &&
        readEntry(store, key[5], c.userAchievements, fault) &&
        readEntry(store, key[6], c.userEvents, fault) && readEntry(store, key[7], c.userInvestments, fault) &&
        readEntry(store, key[8], c.userEndorsements, fault) &&
        readEntry(store, key[9], c.userMessages, fault) && readEntry(store, key[10], c.userStaff, fault) &&
        readEntry(store, key[11], c.userSettings, fault);
    if (!entries) return false;
    if (!c.gameData->holdsCopyOf(*c.userBoxer)) {
        fault = "the world does not hold the boxer in his class";
        return false;
    }
    return true;
}

std::optional<UserManager::Components> loadLocked() {
    registerCareerClasses();  // the root may not be built yet at launch
    platform::EncryptedStore& store = platform::EncryptedStore::shared();
    platform::PlainStore& file = platform::PlainStore::career();
    platform::StoreWriter::shared().flush();  // a save on its way is what is stored
    std::optional<UserManager::Components> career;
    if (!file.empty()) {
        career.emplace();
        std::string fault;
        if (!readWhole(store, *career, fault)) {
            career.reset();
            platform::logWarning("The stored career is not whole (%s): keeping the career file aside",
                                 fault.c_str());
            store.keepAside();
        }
    }
    checkedLoad = file.loadCount();
    return career;
}

}  // namespace

std::optional<UserManager::Components> StoredCareer::load() {
    std::lock_guard lock(storedCareerMutex);
    return loadLocked();
}

void StoredCareer::checkOnce() {
    std::lock_guard lock(storedCareerMutex);
    platform::EncryptedStore::shared();  // the file read, and an older layout's career moved in
    if (checkedLoad != platform::PlainStore::career().loadCount()) loadLocked();
}

bool StoredCareer::isStored() {
    checkOnce();
    const platform::EncryptedStore& store = platform::EncryptedStore::shared();
    // The first entry read also checks that every entry decrypts.
    if (!store.contains(UserManager::kStoreKeys[1])) return false;
    const platform::PlainStore& file = platform::PlainStore::career();
    return std::all_of(std::begin(UserManager::kStoreKeys), std::end(UserManager::kStoreKeys),
                       [&file](const char* key) { return file.contains(key); });
}

}  // namespace velmora
