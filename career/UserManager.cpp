// The saved career: new game, weekly tick, season roll-over, save and load.
#include "career/UserManager.h"

#include <filesystem>
#include <initializer_list>
#include <map>

#include "career/DataManager.h"
#include "career/GameData.h"
#include "career/StoredCareer.h"
#include "career/UserAchievements.h"
#include "career/UserBoxer.h"
#include "career/UserEndorsements.h"
#include "career/UserEvents.h"
#include "career/UserFinance.h"
#include "career/UserInvestments.h"
#include "career/UserMessages.h"
#include "career/UserSeason.h"
#include "career/UserSettings.h"
#include "career/UserStaff.h"
#include "career/UserStats.h"
#include "platform/archive/KeyedArchiver.h"
#include "platform/log/Log.h"
#include "platform/store/EncryptedStore.h"
#include "platform/store/StoreNotices.h"

namespace velmora {

namespace {

// A ten-season career archives to about 1 MB in some 31,000 objects. The save's tables are
// readied for that with a quarter to spare once a career is made or loaded, so its first save
// does not stall a frame on fresh memory; they are held for the rest of the run, so no more.
constexpr size_t kSaveBytes = size_t{5} << 18;
// 31,000 objects and a quarter more make 38,750, taken up to 40,960 here; the 5 << 18 above is
// 1,310,720 bytes, one and a quarter times 1 MiB.
constexpr size_t kSaveObjects = 40 * 1024;

void prepareForSaving() {
    platform::KeyedArchiver::prepareInBackground(kSaveBytes, kSaveObjects);
}

std::shared_ptr<UserBoxer> freshBoxer() {
    auto boxer = std::make_shared<UserBoxer>();
    boxer->init();
    return boxer;
}

// Also on the store writer's thread, when the write failed there.
void saveFailed(const std::filesystem::path& file, const std::string& why) {
    // Works from its arguments and the shared log and notices alone, leaving the components
    // untouched, because the game may be changing them while the writer's thread is here.
    platform::logError("Save failed: the stored career is unchanged (%s)", why.c_str());
    platform::StoreNotices::shared().careerSaveFailed(file, why);
}

const char* const kSizeLines[12] = {
    "_gameData Size          :%lu", "_userBoxer Size     :%lu",     "_userStats Size         :%lu",
    "_userFinance Size       :%lu", "_userSeason Size        :%lu", "_userAchievements Size        :%lu",
    "_userEvents Size        :%lu", "_userInvestments Size   :%lu", "_userEndorsements Size  :%lu",
    "_userMessages Size      :%lu", "_userStaff Size         :%lu", "_userSettings Size         :%lu"};

}  // namespace

// The archives are stored under these names, so changing one would cut it off from careers already
// saved. The order has to match savedComponents.
const char* const UserManager::kStoreKeys[12] = {
    "UserManager.gameData",     "UserManager.userBoxer",       "UserManager.userStats",
    "UserManager.userFinance",  "UserManager.userSeason",      "UserManager.userAchievements",
    "UserManager.userEvents",   "UserManager.userInvestments", "UserManager.userEndorsements",
    "UserManager.userMessages", "UserManager.userStaff",       "UserManager.userSettings"};

UserManager::UserManager() : staffPool_(std::make_unique<DataManager>()) {
    // Built in the order they always were, so a constructor that draws from the game's random
    // stream keeps its place in it.
    components_.userBoxer = freshBoxer();
    components_.userFinance = std::make_shared<UserFinance>();
    components_.gameData = std::make_shared<GameData>();
    components_.userSeason = std::make_shared<UserSeason>();
    components_.userStats = std::make_shared<UserStats>();
    components_.userAchievements = std::make_shared<UserAchievements>();
    components_.userEvents = std::make_shared<UserEvents>();
    components_.userInvestments = std::make_shared<UserInvestments>();
    components_.userEndorsements = std::make_shared<UserEndorsements>();
    components_.userMessages = std::make_shared<UserMessages>();
    components_.userStaff = std::make_shared<UserStaff>();
    components_.userSettings = std::make_shared<UserSettings>();
    // Has to wait until all twelve components exist, because attachComponents dereferences every
    // one of them.
    attachComponents();
}

// Defined in this source because std::unique_ptr needs the full DataManager type to destroy the
// pool, and its header is included here.
UserManager::~UserManager() = default;

// The pool is held apart from components_, so load, which replaces the components, leaves the same
// pool in place.
DataManager& UserManager::staffPool() const {
    return *staffPool_;
}

void UserManager::attachComponents() {
    // Components reach one another through the manager, as UserInvestments does when it books
    // through career().userFinance(). Attaching is therefore needed whenever components_ is filled
    // anew, in the constructor and in load.
    components_.userBoxer->attach(*this);
    for (CareerMember* component : std::initializer_list<CareerMember*>{
             components_.gameData.get(), components_.userStats.get(), components_.userFinance.get(),
             components_.userSeason.get(), components_.userAchievements.get(), components_.userEvents.get(),
             components_.userInvestments.get(), components_.userEndorsements.get(),
             components_.userMessages.get(), components_.userStaff.get(), components_.userSettings.get()})
        component->attach(*this);
}

int32_t UserManager::year() const {
    return components_.userSeason->getCurrentYear();
}

int32_t UserManager::weekOfYear() const {
    return components_.userSeason->getCurrentWeekOfYearNo();
}

void UserManager::newGame(const std::string& firstName, const std::string& surname,
                          const std::string& countryCode, std::shared_ptr<AvatarContainer> avatar) {
    // Runs the whole list in one go. A caller that wants to spread the work out can take
    // newGameSteps instead, but must run its steps in order and to the end.
    for (const Step& step : newGameSteps(firstName, surname, countryCode, std::move(avatar))) step();
}

std::vector<UserManager::Step> UserManager::newGameSteps(const std::string& firstName,
                                                         const std::string& surname,
                                                         const std::string& countryCode,
                                                         std::shared_ptr<AvatarContainer> avatar) {
    // Steps hold their own shared pointers and copies of the names, so the list outlives the
    // arguments; the world steps capture gameData just to keep it alive. Those pointers are fixed
    // when the list is built, so a list made before a load would work on the replaced components
    // and must not be run after it.
    std::vector<Step> steps;
    steps.emplace_back(
        [boxer = components_.userBoxer, firstName, surname, countryCode, avatar = std::move(avatar)] {
            boxer->newGame(firstName, surname, countryCode, avatar, UserBoxer::kNewCareerClass);
        });
    // The world: the largest part of a new career.
    for (auto& step : components_.gameData->newGameSteps())
        steps.emplace_back([world = components_.gameData, step = std::move(step)] { step(); });
    const std::shared_ptr<CareerComponent> rest[] = {
        components_.userFinance,      components_.userSeason, components_.userStats,
        components_.userAchievements, components_.userEvents, components_.userInvestments,
        components_.userEndorsements, components_.userStaff,  components_.userSettings,
        components_.userMessages};
    for (const auto& component : rest) steps.emplace_back([component] { component->newGame(); });
    // Taken after the newGame steps of the other components, so whatever they change in the boxer
    // is part of the snapshot.
    steps.emplace_back([boxer = components_.userBoxer] { boxer->snapshotAbilities(); });
    steps.emplace_back(prepareForSaving);
    return steps;
}

void UserManager::continueGame() {
    components_.gameData->continueGame();
}

// The weekly and season order: the clock moves second, so every later component sees the
// new week; the inbox posts last.
template <class Fn>
void UserManager::forEachInTickOrder(Fn&& fn) {
    // Investments come before finance, so the week's business income is already in the ledger when
    // finance does its own weekly step. Weeks and seasons share this order, so moving a line
    // affects both.
    fn(*components_.gameData);
    fn(*components_.userSeason);
    fn(*components_.userBoxer);
    fn(*components_.userEvents);
    fn(*components_.userInvestments);
    fn(*components_.userEndorsements);
    fn(*components_.userFinance);
    fn(*components_.userStaff);
    fn(*components_.userSettings);
    fn(*components_.userStats);
    fn(*components_.userAchievements);
    fn(*components_.userMessages);
}

void UserManager::processWeek() {
    forEachInTickOrder([](auto& component) { component.weeklyProcessing(); });
}

void UserManager::newSeason() {
    forEachInTickOrder([](auto& component) { component.newSeason(); });
}

// True below week 4 of the first year: week 3 still counts, week 4 does not, and the early weeks
// of later years fail the year test.
bool UserManager::introInProgress() const {
    return components_.userSeason->getCurrentYear() == UserSeason::kFirstYear &&
           components_.userSeason->getCurrentWeekOfYearNo() < 4;
}

std::array<std::shared_ptr<const platform::Archivable>, 12> UserManager::savedComponents() const {
    // save pairs this array with kStoreKeys and kSizeLines by position, so the three must be
    // changed together; a mismatch would store one component's archive under another's key. The
    // order is unrelated to the weekly one.
    return {components_.gameData,     components_.userBoxer,       components_.userStats,
            components_.userFinance,  components_.userSeason,      components_.userAchievements,
            components_.userEvents,   components_.userInvestments, components_.userEndorsements,
            components_.userMessages, components_.userStaff,       components_.userSettings};
}

bool UserManager::save() {
    // A file that was not whole is kept aside before this save could replace it.
    StoredCareer::checkOnce();
    const auto components = savedComponents();
    // Only the archives are made here, from the live components; encrypting and writing
    // run on the store's writer thread.
    std::map<std::string, std::vector<uint8_t>> archives;
    unsigned long total = 0;
    for (size_t i = 0; i < 12; ++i) {
        auto archive =
            platform::KeyedArchiver::archive(platform::EncryptedStore::kStoredObjectKey, components[i]);
        const auto size = static_cast<unsigned long>(archive.size());
        total += size;
        platform::logLine(kSizeLines[i], size);
        // The move takes the bytes out of archive, which is why its size is read beforehand.
        archives.emplace(kStoreKeys[i], std::move(archive));
    }
    const std::string dashes(36, '-');
    platform::logLine("%s", dashes.c_str());
    platform::logLine("Total Size              :%lu", total);
    platform::logLine("%s", dashes.c_str());
    // The path is copied into the callback below, which may run on the writer's thread after save
    // has returned and its locals are gone.
    const std::filesystem::path file = platform::PlainStore::career().file();
    const bool queued = platform::EncryptedStore::shared().setArchivesLater(
        std::move(archives), [file](bool ok, const std::string& why) {
            if (ok)
                platform::StoreNotices::shared().careerSaved();
            else
                saveFailed(file, why);
        });
    // Nothing was queued, so the failure is reported here at once, with a fixed reason in place of
    // one from the writer.
    if (!queued) saveFailed(file, platform::PlainStore::kNotWrittenOver);
    // True means the archives were queued, not that they are on disk; the outcome arrives later
    // through the callback.
    return queued;
}

bool UserManager::load() {
    // The result is tested before components_ is touched, so a failed load leaves the current
    // career as it was.
    auto stored = StoredCareer::load();
    if (!stored) return false;
    // Replaces the whole set at once. References to components taken before this point no longer
    // lead to the career being played.
    components_ = std::move(*stored);
    // StoredCareer::load is not given this manager, so the loaded components have to be attached
    // here before they can look up one another.
    attachComponents();
    prepareForSaving();
    return true;
}

void UserManager::debug() const {
    const std::string dashes(29, '-');
    platform::logLine("%s", dashes.c_str());
    // Keeps the order of savedComponents, so this output can be read alongside the size lines that
    // save logs.
    components_.gameData->debug();
    components_.userBoxer->debug();
    components_.userStats->debug();
    components_.userFinance->debug();
    components_.userSeason->debug();
    components_.userAchievements->debug();
    components_.userEvents->debug();
    components_.userInvestments->debug();
    components_.userEndorsements->debug();
    components_.userMessages->debug();
    components_.userStaff->debug();
    components_.userSettings->debug();
    platform::logLine("%s", dashes.c_str());
}

}  // namespace velmora
