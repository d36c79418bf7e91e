// Whole careers run headlessly: ten seasons, the save and load of a grown career, and a
// career to retirement.
#include "../CareerCoreFixture.h"
#include "career/GameData.h"
#include "career/UserBoxer.h"
#include "career/UserSeason.h"
#include "platform/archive/KeyedUnarchiver.h"
#include "support/PinnedCareer.h"

namespace velmora::test {
namespace {

class CareerSeasonsTest : public CareerCoreFixture {
protected:
    static void playSeason(UserManager& career) { CareerWorld::playSeason(career); }
};

TEST_F(CareerSeasonsTest, TenSeasonsThenSaveAndContinue) {
    UserManager& career = startCareer();
    for (int s = 0; s < 10; ++s) playSeason(career);
    EXPECT_EQ(career.userSeason()->getCurrentYear(), 2031);
    EXPECT_EQ(career.userSeason()->getCurrentWeekOfYearNo(), 0);
    EXPECT_EQ(career.userBoxer()->age(), 26);
    // The seeded career itself is pinned: a change to any rule of the weekly tick shows here.
    for (const std::string& difference : pinnedCareerDifferences("career-ten-seasons", career))
        ADD_FAILURE() << difference;
    // Every saved class reads back all it wrote: a grown career's components, read and
    // written again, give the same bytes.
    const auto components = career.savedComponents();
    for (size_t i = 0; i < components.size(); ++i) {
        const auto bytes = platform::KeyedArchiver::archive("root", components[i]);
        const auto copy = platform::KeyedUnarchiver::unarchive(bytes, "root");
        ASSERT_TRUE(copy) << UserManager::kStoreKeys[i];
        EXPECT_TRUE(platform::KeyedArchiver::archive("root", copy) == bytes) << UserManager::kStoreKeys[i];
    }
    ASSERT_TRUE(host().root().saveAll());
    auto before = digest(career.gameData());
    auto boxerBefore = digest(career.userBoxer());

    UserManager& loaded = continueCareer();
    EXPECT_TRUE(digest(loaded.gameData()) == before);
    EXPECT_TRUE(digest(loaded.userBoxer()) == boxerBefore);
    EXPECT_EQ(loaded.gameData()
                  ->getBoxersForClassification(loaded.userBoxer()->boxingClass())
                  ->at(static_cast<size_t>(loaded.gameData()->getUserIndex())),
              loaded.userBoxer());
}

TEST_F(CareerSeasonsTest, ABoxerRetiresAfterTwentyTwoSeasons) {
    UserManager& career = startCareer();
    int seasons = 0;
    while (!career.userBoxer()->isRetired()) {
        playSeason(career);
        ++seasons;
    }
    EXPECT_EQ(seasons, 22);
    EXPECT_EQ(career.userBoxer()->age(), 38);
}

}  // namespace
}  // namespace velmora::test
