// A seeded career trained and upgraded on the training and abilities screens for some weeks,
// then saved and continued, ends exactly where the same purchases through the career model
// alone end with the same seed.
#include <vector>

#include "../AbilityScreenFixture.h"
#include "career/CareerPurchases.h"
#include "career/UserAchievements.h"
#include "career/UserStats.h"
#include "careerscreens/TrainingViewController.h"
#include "foundation/GameUUIDFactory.h"
#include "platform/archive/KeyedArchiver.h"

namespace velmora::test {

namespace {

constexpr uint64_t kGrowthSeed = 20261217;
constexpr int kGrowthWeeks = 6;  // nine bars: short of the ten-bar achievement, which only the screen grants
constexpr int kUpgradesPerWeek = 2;

using Digest = std::vector<std::vector<uint8_t>>;

Digest growthDigest(const UserManager& c) {
    const std::shared_ptr<const platform::Archivable> parts[] = {
        c.userBoxer(),    c.userFinance(),  c.userStats(), c.userAchievements(),
        c.userMessages(), c.userSettings(), c.userSeason()};
    Digest d;
    for (const auto& part : parts) d.push_back(platform::KeyedArchiver::archive("root", part));
    return d;
}

}  // namespace

class GrowthRoadTest : public AbilityScreenTest {
protected:
    // The same start for both runs: a seeded new career with money and shards to spend.
    UserManager& begin() {
        host.close();
        GameUUIDFactory::sharedInstance().reset();
        platform::RandomSource::game().seed(kGrowthSeed);
        UserManager& c = startCareer();
        c.userSeason()->setWeeksPlayed(10);
        setBalance(5'000'000);
        boxer().addShardType(ShardTypeOffense, 40);
        return c;
    }
    void endWeek(UserManager& c) {
        c.processWeek();
        c.userMessages()->readAllMessages();
    }
    // Saved, dropped and loaded again as Continue does.
    Digest saveAndContinue() {
        host.root().saveAll();
        host.close();
        host.root().loadAll();
        host.userManager().continueGame();
        return growthDigest(host.userManager());
    }

    Digest playOnScreen() {
        UserManager& c = begin();
        for (int week = 0; week < kGrowthWeeks; ++week) {
            const int row = week % TrainingViewController::kRowCount;
            showAlone<TrainingViewController>(GameViewFactory::trainingView());
            EXPECT_TRUE(tapInRow("tblTraining", row, TrainingViewController::kPlusTag));
            EXPECT_TRUE(tapOutlet("btnBuyBar"));
            answer(true);
            EXPECT_TRUE(tapInRow("tblTraining", row, TrainingViewController::kPillTag));
            answer(true);
            show();
            for (int i = 0; i < kUpgradesPerWeek; ++i) EXPECT_TRUE(tapUpgrade(kJabDamage));
            endWeek(c);
        }
        return saveAndContinue();
    }

    Digest playModelOnly() {
        UserManager& c = begin();
        for (int week = 0; week < kGrowthWeeks; ++week) {
            const TrainingViewController::Activity& a =
                TrainingViewController::activity(week % TrainingViewController::kRowCount);
            UserTraining& t = training();
            if ((t.*a.bars)() < TrainingViewController::kMaxBarsPerRow && t.barsAvailable() > 0) {
                (t.*a.setBars)((t.*a.bars)() + 1);
                t.setBarsAvailable(t.barsAvailable() - 1);
            }
            EXPECT_TRUE(CareerPurchases::buyTrainingBar(c, UserTraining::getBarCost(t.getTotalBarCount())));
            EXPECT_TRUE(CareerPurchases::buyPill(c, (t.*a.pillWeeks)(), a.takePill, t.getPillCost()));
            for (int i = 0; i < kUpgradesPerWeek; ++i) upgradeInModel(c);
            endWeek(c);
        }
        return saveAndContinue();
    }

    // What the upgrade button does: a money promotion with the screen's achievement rule
    // when the bar is full, otherwise shards into the bar.
    void upgradeInModel(UserManager& c) {
        AbilityLevel& jab = ability(kJabDamage);
        if (!jab.isPromotionAvailable()) {
            CareerPurchases::buyShardUpgrade(c, jab, ShardTypeOffense);
            return;
        }
        const int32_t before = static_cast<int32_t>(boxer().getReputation());
        if (!CareerPurchases::buyPromotion(c, jab)) return;
        if (before < static_cast<int32_t>(boxer().getReputation()))
            AbilityViewController::handleOutgrownStaffMessage(c);
        AbilityViewController::handleAchievements(c);
    }
};

TEST_F(GrowthRoadTest, WeeksOfTrainingAndUpgradesOnScreenEqualTheModelAloneAfterContinue) {
    const Digest onScreen = playOnScreen();
    EXPECT_GT(training().getTotalBarCount(), 3 + kGrowthWeeks - 1);
    EXPECT_LT(ledger(FINANCE_ABILITY_UPGRADE), 0);  // money promotions happened
    EXPECT_LT(balance(), 5'000'000);
    const Digest modelOnly = playModelOnly();
    ASSERT_EQ(onScreen.size(), modelOnly.size());
    for (size_t i = 0; i < onScreen.size(); ++i)
        EXPECT_TRUE(onScreen[i] == modelOnly[i]) << "component " << i;
}

}  // namespace velmora::test
