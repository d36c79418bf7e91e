// The saved career: new game, weekly tick, season roll-over, save and load.
#include "career/UserManager.h"

#include <filesystem>
#include <initializer_list>
#include <map>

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

std::shared_ptr<UserBoxer> freshBoxer() {
    auto boxer = std::make_shared<UserBoxer>();
    boxer->init();
    return boxer;
}

// Also on the store writer's thread, when the write failed there.
void saveFailed(const std::filesystem::path& file, const std::string& why) {
    platform::logError("Save failed: the stored career is unchanged (%s)", why.c_str());
    platform::StoreNotices::shared().careerSaveFailed(file, why);
}

const char* const kSizeLines[12] = {
    "_gameData Size          :%lu", "_userBoxer Size     :%lu",     "_userStats Size         :%lu",
    "_userFinance Size       :%lu", "_userSeason Size        :%lu", "_userAchievements Size        :%lu",
    "_userEvents Size        :%lu", "_userInvestments Size   :%lu", "_userEndorsements Size  :%lu",
    "_userMessages Size      :%lu", "_userStaff Size         :%lu", "_userSettings Size         :%lu"};

}  // namespace

const char* const UserManager::kStoreKeys[12] = {
    "UserManager.gameData",     "UserManager.userBoxer",       "UserManager.userStats",
    "UserManager.userFinance",  "UserManager.userSeason",      "UserManager.userAchievements",
    "UserManager.userEvents",   "UserManager.userInvestments", "UserManager.userEndorsements",
    "UserManager.userMessages", "UserManager.userStaff",       "UserManager.userSettings"};

UserManager::UserManager()
    : userBoxer_(freshBoxer()),
      userFinance_(std::make_shared<UserFinance>()),
      gameData_(std::make_shared<GameData>()),
      userSeason_(std::make_shared<UserSeason>()),
      userStats_(std::make_shared<UserStats>()),
      userAchievements_(std::make_shared<UserAchievements>()),
      userEvents_(std::make_shared<UserEvents>()),
      userInvestments_(std::make_shared<UserInvestments>()),
      userEndorsements_(std::make_shared<UserEndorsements>()),
      userMessages_(std::make_shared<UserMessages>()),
      userStaff_(std::make_shared<UserStaff>()),
      userSettings_(std::make_shared<UserSettings>()) {
    attachComponents();
}

UserManager::~UserManager() = default;

void UserManager::attachComponents() {
    userBoxer_->attach(*this);
    for (CareerMember* component : std::initializer_list<CareerMember*>{
             gameData_.get(), userStats_.get(), userFinance_.get(), userSeason_.get(),
             userAchievements_.get(), userEvents_.get(), userInvestments_.get(), userEndorsements_.get(),
             userMessages_.get(), userStaff_.get(), userSettings_.get()})
        component->attach(*this);
}

int32_t UserManager::year() const {
    return userSeason_->getCurrentYear();
}

int32_t UserManager::weekOfYear() const {
    return userSeason_->getCurrentWeekOfYearNo();
}

void UserManager::newGame(const std::string& firstName, const std::string& surname,
                          const std::string& countryCode, std::shared_ptr<AvatarContainer> avatar) {
    for (const Step& step : newGameSteps(firstName, surname, countryCode, std::move(avatar))) step();
}

std::vector<UserManager::Step> UserManager::newGameSteps(const std::string& firstName,
                                                         const std::string& surname,
                                                         const std::string& countryCode,
                                                         std::shared_ptr<AvatarContainer> avatar) {
    std::vector<Step> steps;
    steps.emplace_back([boxer = userBoxer_, firstName, surname, countryCode, avatar = std::move(avatar)] {
        boxer->newGame(firstName, surname, countryCode, avatar, UserBoxer::kNewCareerClass);
    });
    // The world: the largest part of a new career.
    for (auto& step : gameData_->newGameSteps())
        steps.emplace_back([world = gameData_, step = std::move(step)] { step(); });
    const std::shared_ptr<CareerComponent> rest[] = {
        userFinance_,     userSeason_,       userStats_, userAchievements_, userEvents_,
        userInvestments_, userEndorsements_, userStaff_, userSettings_,     userMessages_};
    for (const auto& component : rest) steps.emplace_back([component] { component->newGame(); });
    steps.emplace_back([boxer = userBoxer_] { boxer->snapshotAbilities(); });
    return steps;
}

void UserManager::continueGame() {
    gameData_->continueGame();
}

// The weekly and season order: the clock moves second, so every later component sees the
// new week; the inbox posts last.
template <class Fn>
void UserManager::forEachInTickOrder(Fn&& fn) {
    fn(*gameData_);
    fn(*userSeason_);
    fn(*userBoxer_);
    fn(*userEvents_);
    fn(*userInvestments_);
    fn(*userEndorsements_);
    fn(*userFinance_);
    fn(*userStaff_);
    fn(*userSettings_);
    fn(*userStats_);
    fn(*userAchievements_);
    fn(*userMessages_);
}

void UserManager::processWeek() {
    forEachInTickOrder([](auto& component) { component.weeklyProcessing(); });
}

void UserManager::newSeason() {
    forEachInTickOrder([](auto& component) { component.newSeason(); });
}

bool UserManager::introInProgress() const {
    return userSeason_->getCurrentYear() == UserSeason::kFirstYear &&
           userSeason_->getCurrentWeekOfYearNo() < 4;
}

std::array<std::shared_ptr<const platform::Archivable>, 12> UserManager::savedComponents() const {
    return {gameData_,   userBoxer_,       userStats_,        userFinance_,  userSeason_, userAchievements_,
            userEvents_, userInvestments_, userEndorsements_, userMessages_, userStaff_,  userSettings_};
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
        archives.emplace(kStoreKeys[i], std::move(archive));
    }
    const std::string dashes(36, '-');
    platform::logLine("%s", dashes.c_str());
    platform::logLine("Total Size              :%lu", total);
    platform::logLine("%s", dashes.c_str());
    const std::filesystem::path file = platform::PlainStore::career().file();
    const bool queued = platform::EncryptedStore::shared().setArchivesLater(
        std::move(archives), [file](bool ok, const std::string& why) {
            if (ok)
                platform::StoreNotices::shared().careerSaved();
            else
                saveFailed(file, why);
        });
    if (!queued) saveFailed(file, platform::PlainStore::kNotWrittenOver);
    return queued;
}

bool UserManager::load() {
    auto stored = StoredCareer::load();
    if (!stored) return false;
    gameData_ = std::move(stored->gameData);
    userBoxer_ = std::move(stored->userBoxer);
    userStats_ = std::move(stored->userStats);
    userFinance_ = std::move(stored->userFinance);
    userSeason_ = std::move(stored->userSeason);
    userAchievements_ = std::move(stored->userAchievements);
    userEvents_ = std::move(stored->userEvents);
    userInvestments_ = std::move(stored->userInvestments);
    userEndorsements_ = std::move(stored->userEndorsements);
    userMessages_ = std::move(stored->userMessages);
    userStaff_ = std::move(stored->userStaff);
    userSettings_ = std::move(stored->userSettings);
    attachComponents();
    return true;
}

void UserManager::debug() const {
    const std::string dashes(29, '-');
    platform::logLine("%s", dashes.c_str());
    gameData_->debug();
    userBoxer_->debug();
    userStats_->debug();
    userFinance_->debug();
    userSeason_->debug();
    userAchievements_->debug();
    userEvents_->debug();
    userInvestments_->debug();
    userEndorsements_->debug();
    userMessages_->debug();
    userStaff_->debug();
    userSettings_->debug();
    platform::logLine("%s", dashes.c_str());
}

}  // namespace velmora
