// The career root: the world after a new career, the weekly order, save and load.
#include <cstring>
#include <filesystem>
#include <fstream>

#include "CareerCoreFixture.h"
#include "career/GameData.h"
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
#include "career/UserTraining.h"
#include "foundation/GameUUIDFactory.h"
#include "platform/files/Paths.h"
#include "platform/runloop/RunLoop.h"
#include "platform/runloop/SteppedWork.h"
#include "platform/settings/Settings.h"
#include "platform/store/StoreNotices.h"
#include "platform/store/StoreWriter.h"
#include "support/FullDisk.h"

namespace velmora::test {
namespace {

class CareerRootTest : public CareerCoreFixture {
protected:
    GameData& world() { return *um().gameData(); }
    const std::shared_ptr<UserBoxer>& player() { return um().userBoxer(); }

    // Saved state of every component, as the store would hold it.
    std::vector<std::vector<uint8_t>> careerDigest() {
        std::vector<std::vector<uint8_t>> out;
        for (const auto& p : um().savedComponents()) out.push_back(digest(p));
        return out;
    }

    size_t playerCopies() {
        size_t n = 0;
        for (const auto& [c, list] : world().divisionBoxers())
            for (const auto& b : list)
                if (dynamic_cast<UserBoxer*>(b.get())) ++n;
        return n;
    }
};

TEST_F(CareerRootTest, NewCareerBuildsTheWorldWithThePlayerLastInClassSix) {
    startCareer();
    const std::pair<uint64_t, size_t> sizes[] = {{6, 61},  {5, 80},  {4, 100}, {3, 120},
                                                 {2, 140}, {1, 160}, {0, 200}, {7, 9}};
    for (auto [c, n] : sizes) {
        ASSERT_TRUE(world().getBoxersForClassification(c)) << c;
        EXPECT_EQ(world().getBoxersForClassification(c)->size(), n) << c;
    }
    EXPECT_EQ(world().eventMoneyBoxers().size(), 9u);
    EXPECT_EQ(world().eventShardBoxers().size(), 9u);
    EXPECT_EQ(world().eventMedalBoxers().size(), 8u);
    EXPECT_EQ(world().getUserIndex(), 60);
    EXPECT_EQ(world().getBoxersForClassification(6)->back(), player());
    EXPECT_EQ(world().getBoxersForClassification(8), nullptr);
    // Each class list starts sorted by reputation, highest first.
    const auto& class0 = *world().getBoxersForClassification(0);
    for (size_t i = 1; i < class0.size(); ++i)
        EXPECT_GE(class0[i - 1]->getReputation(), class0[i]->getReputation());
    EXPECT_EQ(um().userEvents()->scheduledEvents().size(), 1u);
    EXPECT_EQ(um().userEvents()->scheduledEvents()[0]->weeks, 10);
}

TEST_F(CareerRootTest, ACareerMadeStepByStepOnTheRunLoopIsTheCareerMadeAtOnce) {
    // Both careers start from the same seed and the same first person id.
    auto freshRoot = [this] {
        host().close();
        GameUUIDFactory::sharedInstance().reset();
        platform::RandomSource::game().seed(CareerWorld::kSeed);
        host().dataManager().loadData();
    };
    const auto face = [] { return AvatarBuilder::buildAvatarFace(1, 2, 3, 3, 1, 2, 4, 4, 9, 0); };
    freshRoot();
    um().newGame("Sam", "Taylor", "GBR", face());
    const auto atOnce = careerDigest();

    freshRoot();
    auto steps = um().newGameSteps("Sam", "Taylor", "GBR", face());
    // Each class of the world is made over several steps.
    EXPECT_GT(steps.size(), 30u);
    bool done = false;
    platform::SteppedWork::start(platform::RunLoop::main(), std::move(steps), [&] { done = true; });
    EXPECT_EQ(world().getBoxersForClassification(0), nullptr);  // nothing before the loop turns
    platform::RunLoop::main().advance(0);
    ASSERT_TRUE(done);
    EXPECT_EQ(careerDigest(), atOnce);
    EXPECT_EQ(world().getBoxersForClassification(0)->size(), 200u);
    EXPECT_EQ(world().getBoxersForClassification(6)->back(), player());
}

TEST_F(CareerRootTest, LadderMovesGoByObjectIdentity) {
    startCareer();
    world().promoteUser(player(), 5);
    EXPECT_EQ(world().getBoxersForClassification(6)->size(), 60u);
    EXPECT_EQ(world().getBoxersForClassification(5)->size(), 81u);
    EXPECT_EQ(world().getBoxersForClassification(5)->back(), player());
    EXPECT_EQ(player()->boxingClass(), 5u);
    auto& list = *world().getBoxersForClassification(5);
    std::swap(list[10], list[80]);
    auto third = list[3];
    world().swapBoxers(5, player().get(), third.get());
    EXPECT_EQ(world().getUserIndex(), 3);
    EXPECT_EQ(list[10], third);
    auto outsider = world().getBoxersForClassification(4)->front();
    world().swapBoxers(5, player().get(), outsider.get());
    EXPECT_EQ(world().getUserIndex(), 3);
}

TEST_F(CareerRootTest, IntroRunsInTheFirstFourWeeksOnly) {
    UserManager& career = startCareer();
    const std::pair<int32_t, bool> cases[] = {{0, true},   {3, true},   {4, false},
                                              {51, false}, {52, false}, {53, false}};
    for (auto [weeks, intro] : cases) {
        career.userSeason()->setWeeksPlayed(weeks);
        EXPECT_EQ(career.introInProgress(), intro) << weeks;
    }
}

TEST_F(CareerRootTest, TheClockMovesBeforeTheOtherComponents) {
    UserManager& career = startCareer();
    career.userSeason()->setWeeksPlayed(50);
    int32_t seenByRoll = -1;
    UserEvents::setWeeklyRoll(
        [&](UserManager&) { seenByRoll = career.userSeason()->getCurrentWeekOfYearNo(); });
    career.processWeek();
    UserEvents::setWeeklyRoll(nullptr);
    EXPECT_EQ(seenByRoll, 51);
    EXPECT_TRUE(career.userSeason()->isEndOfSeason());
    // The intro event counts down only while queued weeks remain.
    EXPECT_EQ(career.userEvents()->scheduledEvents()[0]->weeks, 9);
}

TEST_F(CareerRootTest, SeasonRollOverAgesTheBoxerAndSnapshotsAbilities) {
    UserManager& career = startCareer();
    career.userSeason()->setWeeksPlayed(51);
    player()->abilities()->at(0).setCurrentLevel(42);
    career.newSeason();
    career.processWeek();
    EXPECT_EQ(player()->age(), 17);
    EXPECT_EQ(player()->abilitiesSnapshot()->at(0).currentLevel(), 42);
    EXPECT_EQ(career.userSeason()->getCurrentYear(), 2022);
    EXPECT_EQ(career.userSeason()->getCurrentWeekOfYearNo(), 0);
}

TEST_F(CareerRootTest, ClosingTheRootGivesAFreshOne) {
    // Identity through ownership, not addresses: the allocator may hand a freed root's address
    // to the next one. Closing must release everything the first career held.
    std::weak_ptr<UserBoxer> firstBoxer = startCareer().userBoxer();
    std::weak_ptr<GameData> firstWorld = um().gameData();
    host().close();
    host().close();
    EXPECT_FALSE(host().hasRoot());
    EXPECT_TRUE(firstBoxer.expired());
    EXPECT_TRUE(firstWorld.expired());
    UserManager& second = um();
    EXPECT_TRUE(second.gameData()->divisionBoxers().empty());
    EXPECT_TRUE(host().dataManager().staff().empty());
}

TEST_F(CareerRootTest, SaveAndContinueGiveTheSameCareerWithOnePlayer) {
    UserManager& career = startCareer();
    for (int i = 0; i < 30; ++i) career.processWeek();
    ASSERT_TRUE(host().root().saveAll());
    for (const char* key : UserManager::kStoreKeys)
        EXPECT_TRUE(platform::EncryptedStore::shared().contains(key)) << key;
    auto before = careerDigest();

    // Loading alone leaves the roster's own copy of the player.
    host().close();
    host().dataManager().loadData();
    host().root().loadAll();
    EXPECT_NE(world().getBoxersForClassification(6)->back(), player());

    UserManager& loaded = continueCareer();
    EXPECT_EQ(world()
                  .getBoxersForClassification(player()->boxingClass())
                  ->at(static_cast<size_t>(world().getUserIndex())),
              player());
    EXPECT_EQ(playerCopies(), 1u);
    auto after = careerDigest();
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_TRUE(before[i] == after[i]) << UserManager::kStoreKeys[i];
    loaded.processWeek();
}

// Every component read from the store belongs to the career that loaded it, not to the one
// that saved it, even while that one is still held; so does what a component owns.
TEST_F(CareerRootTest, ComponentsLoadedFromTheStoreReachTheCareerThatLoadedThem) {
    startCareer().userSeason()->setWeeksPlayed(30);  // out of the introductory weeks
    ASSERT_TRUE(host().root().saveAll());
    const std::shared_ptr<UserManager> saver = host().career();
    UserManager& loaded = continueCareer();
    ASSERT_NE(&loaded, saver.get());
    const CareerMember* members[] = {
        loaded.gameData().get(),     loaded.userBoxer().get(),       loaded.userStats().get(),
        loaded.userFinance().get(),  loaded.userSeason().get(),      loaded.userAchievements().get(),
        loaded.userEvents().get(),   loaded.userInvestments().get(), loaded.userEndorsements().get(),
        loaded.userMessages().get(), loaded.userStaff().get(),       loaded.userSettings().get()};
    for (size_t i = 0; i < std::size(members); ++i) {
        ASSERT_TRUE(members[i]->isAttached()) << UserManager::kStoreKeys[i];
        EXPECT_EQ(&members[i]->career(), &loaded) << UserManager::kStoreKeys[i];
    }
    const size_t loadedInbox = loaded.userMessages()->weeklyMessages().size();
    const size_t saverInbox = saver->userMessages()->weeklyMessages().size();
    loaded.userBoxer()->training()->setSkipTrainingWeeks(1);
    loaded.userBoxer()->training()->weeklyProcessing();  // a skipped week is reported
    EXPECT_EQ(loaded.userMessages()->weeklyMessages().size(), loadedInbox + 1);
    EXPECT_EQ(saver->userMessages()->weeklyMessages().size(), saverInbox);
}

TEST_F(CareerRootTest, StoredValuesOutOfRangeComeBackInRange) {
    startCareer();
    player()->setBoxingClass(12);
    player()->abilities()->at(3).setCurrentLevel(150);
    player()->setAge(21);
    ASSERT_TRUE(host().root().saveAll());

    UserManager& loaded = continueCareer();
    EXPECT_EQ(player()->age(), 21);
    EXPECT_EQ(player()->boxingClass(), 6u);
    EXPECT_EQ(player()->abilities()->at(3).currentLevel(), 99);
    EXPECT_EQ(world().getBoxersForClassification(6)->back(), player());
    EXPECT_EQ(playerCopies(), 1u);
    loaded.processWeek();
}

TEST_F(CareerRootTest, ACareerWithADamagedEntryLoadsNothingAndIsKeptAside) {
    UserManager& career = startCareer();
    career.userSeason()->setWeeksPlayed(77);
    career.userSettings()->setFightSpeed(8);
    ASSERT_TRUE(host().root().saveAll());
    platform::StoreWriter::shared().flush();  // the save is on disk before the entries are spoilt
    // Not a cipher text at all, and a valid entry of the wrong class.
    platform::PlainStore::career().set("UserManager.userSettings",
                                       platform::PlistValue(platform::PlistData{1, 2, 3}));
    platform::EncryptedStore::shared().setObject("UserManager.userSeason", std::make_shared<UserSettings>());
    platform::StoreNotices::shared().take();

    host().close();
    host().dataManager().loadData();
    EXPECT_FALSE(host().root().loadAll());
    // Not one component of the stored career is played on: the root's stay as they were.
    UserManager& after = um();
    EXPECT_EQ(after.userSeason()->getWeeksPlayed(), 0);
    EXPECT_EQ(after.userSettings()->fightSpeed(), 1);
    EXPECT_TRUE(world().divisionBoxers().empty());
    EXPECT_EQ(player()->age(), 16);
    // The file was kept aside before anything could be saved over it, and the player told once.
    bool keptAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(platform::Paths::documents()))
        keptAside |= entry.path().filename().string().rfind("Career.plist.damaged-", 0) == 0;
    EXPECT_TRUE(keptAside);
    const auto notices = platform::StoreNotices::shared().take();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, platform::StoreNotice::Kind::KeptAside);
    EXPECT_FALSE(host().root().loadAll());
    EXPECT_TRUE(platform::StoreNotices::shared().take().empty());
}

TEST_F(CareerRootTest, WithoutAStoredCareerNothingIsLoaded) {
    EXPECT_FALSE(host().root().loadAll());
    UserManager& root = um();
    EXPECT_EQ(root.userBoxer()->age(), 16);
    EXPECT_TRUE(world().divisionBoxers().empty());
    EXPECT_TRUE(platform::StoreNotices::shared().take().empty());
}

TEST_F(CareerRootTest, OlderRosterGainsLegendsAndKeepsOnePlayerInHisClass) {
    startCareer();
    // An older roster: no class 7, and the roster's copy of the player heads class 0 while
    // the boxer itself is recorded in class 6.
    auto& divisions = const_cast<std::map<uint64_t, GameData::BoxerList>&>(world().divisionBoxers());
    divisions.erase(7);
    auto staleCopy = std::make_shared<UserBoxer>();
    divisions[0].insert(divisions[0].begin(), staleCopy);
    ASSERT_TRUE(host().root().saveAll());

    continueCareer();
    EXPECT_EQ(world().getBoxersForClassification(7)->size(), 9u);
    EXPECT_EQ(player()->boxingClass(), 6u);
    EXPECT_EQ(world().getBoxersForClassification(6)->back(), player());
    EXPECT_EQ(world().getBoxersForClassification(0)->size(), 200u);
    EXPECT_EQ(playerCopies(), 1u);
}

TEST_F(CareerRootTest, AFailedSaveKeepsThePreviousCareer) {
    UserManager& career = startCareer();
    career.userSeason()->setWeeksPlayed(20);
    ASSERT_TRUE(host().root().saveAll());
    platform::StoreWriter::shared().flush();

    // Put a plain file where the documents folder was, so the store file cannot be replaced.
    const auto docs = platform::Paths::documents();
    const auto aside = docs.string() + ".aside";
    std::filesystem::rename(docs, aside);
    std::ofstream(docs) << "not a folder";
    career.userSeason()->setWeeksPlayed(40);
    CapturedLog log;
    host().root().saveAll();
    platform::StoreWriter::shared().flush();  // the write runs on the store's thread
    EXPECT_TRUE(log.contains("Save failed"));
    std::filesystem::remove_all(docs);
    std::filesystem::rename(aside, docs);

    platform::PlainStore::resetStandard();
    platform::EncryptedStore::resetShared();
    UserManager& loaded = continueCareer();
    EXPECT_EQ(loaded.userSeason()->getWeeksPlayed(), 20);
}

TEST_F(CareerRootTest, AFailedSaveIsPostedOnceARunAndTheNextSavePointWritesTheCareer) {
    UserManager& career = startCareer();
    career.userSeason()->setWeeksPlayed(20);
    ASSERT_TRUE(host().root().saveAll());
    platform::StoreWriter::shared().flush();
    const auto file = platform::PlainStore::career().file();
    auto disk = std::make_unique<FullDisk>();
    for (int week : {30, 31, 32}) {
        career.userSeason()->setWeeksPlayed(week);
        host().root().saveAll();
        platform::StoreWriter::shared().flush();
    }
    EXPECT_EQ(CareerWorld::storedWeeksPlayed(), 20);
    auto notices = platform::StoreNotices::shared().take();
    ASSERT_EQ(notices.size(), 1u);  // three failures in a row: told once
    EXPECT_EQ(notices[0].kind, platform::StoreNotice::Kind::CareerNotSaved);
    EXPECT_EQ(notices[0].file, file);
    EXPECT_EQ(notices[0].why, std::strerror(ENOSPC));
    ASSERT_TRUE(platform::StoreNotices::shared().careerNotSaved());

    // Room again: the next save point writes the career and the run of failures is over.
    disk.reset();
    career.userSeason()->setWeeksPlayed(40);
    EXPECT_TRUE(host().root().saveAll());
    platform::StoreWriter::shared().flush();
    EXPECT_EQ(CareerWorld::storedWeeksPlayed(), 40);
    EXPECT_FALSE(platform::StoreNotices::shared().careerNotSaved());
    EXPECT_TRUE(platform::StoreNotices::shared().take().empty());

    // A failure after that is a new run, told again.
    disk = std::make_unique<FullDisk>();
    host().root().saveAll();
    platform::StoreWriter::shared().flush();
    EXPECT_EQ(platform::StoreNotices::shared().take().size(), 1u);
}

}  // namespace
}  // namespace velmora::test
