// Generation of computer boxers and of the staff pool.
#include <limits>
#include <numeric>
#include <typeindex>

#include "CareerCoreFixture.h"
#include "career/PeopleBuilder.h"
#include "career/SpecialAbilityHandler.h"
#include "career/StaffDoctor.h"
#include "career/StaffFitnessCoach.h"
#include "career/StaffManager.h"
#include "career/StaffTrainerAttack.h"
#include "career/StaffTrainerDefense.h"
#include "career/WorldTables.h"
#include "foundation/HelperMaths.h"

namespace velmora::test {
namespace {

class PeopleBuilderTest : public CareerCoreFixture {
protected:
    // The pool is loaded anew for each test, after the base fixture has finished its own
    // preparation.
    void SetUp() override {
        CareerCoreFixture::SetUp();
        staffPool().loadData();
    }
};

TEST_F(PeopleBuilderTest, DealtLevelsSumExactlyAndStayWithin0To99) {
    // The expected sum is the count times the average once the average is held within 0 to 99. An
    // average of 150 for five levels gives 5 x 99 = 495, and -4 gives 0. A count of 0 gives an
    // empty array.
    const struct {
        int32_t count, average, sum;
    } cases[] = {{4, 25, 100}, {4, 0, 0}, {4, 99, 396}, {7, 50, 350}, {5, 150, 495}, {3, -4, 0}, {0, 10, 0}};
    for (const auto& c : cases) {
        auto levels = PeopleBuilder::generateAbilityArray(c.count, c.average);
        // The lower bound of 0 comes before the cast, because a negative count turned into size_t
        // would become a huge number.
        ASSERT_EQ(levels.size(), static_cast<size_t>(std::max(c.count, 0)));
        EXPECT_EQ(std::accumulate(levels.begin(), levels.end(), 0), c.sum) << c.count << "x" << c.average;
        for (int32_t l : levels) EXPECT_TRUE(l >= 0 && l <= 99);
    }
}

// With average 0 each level starts at 0, so the non-zero ones are the peaks. With average 99 the
// levels are already at the top and a peak has no room to add anything.
TEST_F(PeopleBuilderTest, ExtremeAveragesGiveFlatBoxers) {
    for (int i = 0; i < 20; ++i) {
        auto low = PeopleBuilder::generateBoxerWithAvgReputation(0);
        int raised = 0;
        for (int k = 0; k < BoxingAbilities::kAbilityCount; ++k) {
            int32_t level = low->abilities()->at(k).currentLevel();
            if (level != 0) {
                ++raised;
                // For average 0 the rise value x is 8, and a peak adds from half of it up to one
                // less: 4 to 7. Average 50 follows the same pattern with x = 14.
                EXPECT_TRUE(level >= 4 && level <= 7) << level;
            }
        }
        EXPECT_LE(raised, 5);
        // Even five peaks of 7 lift the mean over 32 abilities to only about 1.1, far below the
        // reputation of 15 where the first special becomes possible.
        EXPECT_TRUE(low->specialAbilities().empty());

        auto high = PeopleBuilder::generateBoxerWithAvgReputation(99);
        EXPECT_FLOAT_EQ(high->getReputation(), 99.0f);
        EXPECT_TRUE(high->specialAbilities().size() == 5 || high->specialAbilities().size() == 6);
        const SpecialAbilityHandler& handler = WorldTables::specials();
        for (int32_t s : high->specialAbilities()) {
            // From reputation 95 on, specials are drawn from the medal costs 8 to 99, the last row
            // of the band table tested below.
            int32_t cost = handler.getSpecialForType(static_cast<SpecialType>(s))->medalCost();
            EXPECT_TRUE(cost >= 8 && cost <= 99) << s;
        }
    }
}

TEST_F(PeopleBuilderTest, AverageFiftyPeaksRiseSevenToThirteen) {
    auto peaked = PeopleBuilder::generateBoxer("A", "B", "GBR", 50, AvatarBuilder::getRandomAvatar(), 5);
    // The rise for average 50 is x = 14: from 7 up to 13.
    int32_t x = static_cast<int32_t>(HelperMaths::map(50, 0, 99, 8, 20));
    EXPECT_EQ(x, 14);
    float reputation = peaked->getReputation();
    // The dealt levels average exactly 50, so only the five peaks move the mean. They add between
    // 5 x 7 = 35 and 5 x 13 = 65 points over 32 abilities, giving 51.09 to 52.03. The 0.001 allows
    // for float rounding.
    EXPECT_GE(reputation, 50.0f + 5 * 7 / 32.0f - 0.001f);
    EXPECT_LE(reputation, 50.0f + 5 * 13 / 32.0f + 0.001f);
}

// Most rows sit on the first reputation of a band, and 14 against 15 checks the edge where
// specials begin. At 15 a boxer gets none or one, with a medal cost of 0 to 6.
TEST_F(PeopleBuilderTest, SpecialCountsByReputationBand) {
    const struct {
        int32_t reputation, low, high, medalMin, medalMax;
    } cases[] = {{14, 0, 0, 0, 6}, {15, 0, 1, 0, 6}, {30, 1, 2, 0, 6},  {50, 2, 3, 2, 7},
                 {70, 3, 4, 3, 8}, {80, 4, 5, 4, 9}, {90, 5, 6, 5, 10}, {95, 5, 6, 8, 99}};
    for (const auto& c : cases) {
        EXPECT_EQ(PeopleBuilder::getSpecialMedalMin(c.reputation), c.medalMin);
        EXPECT_EQ(PeopleBuilder::getSpecialMedalMax(c.reputation), c.medalMax);
        // The count is drawn at random between two neighbouring numbers, so it is sampled
        // repeatedly, while the medal limits are fixed for a reputation and need one check.
        for (int i = 0; i < 30; ++i) {
            int32_t n = PeopleBuilder::getSpecialCount(c.reputation);
            EXPECT_TRUE(n >= c.low && n <= c.high) << c.reputation << ": " << n;
        }
    }
}

TEST_F(PeopleBuilderTest, NameCountryFallsBackToBritishForHomeNations) {
    // SCO has no name list and must go to GBR each time. BRA is no home nation and may get either
    // country that has lists, so the draw is repeated.
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(PeopleBuilder::getNameCountryCode("SCO", false), "GBR");
        std::string other = PeopleBuilder::getNameCountryCode("BRA", true);
        EXPECT_TRUE(other == "GBR" || other == "USA");
        EXPECT_EQ(PeopleBuilder::getNameCountryCode("USA", false), "USA");
    }
}

TEST_F(PeopleBuilderTest, StaffPoolHoldsDistinctNeighboursOfEachKind) {
    const auto& pool = staffPool().staff();
    ASSERT_FALSE(pool.empty());
    // The pool as a whole runs from the highest reputation to the lowest, with the kinds mixed.
    for (size_t i = 1; i < pool.size(); ++i) EXPECT_GE(pool[i - 1]->reputation(), pool[i]->reputation());
    const std::type_index kinds[] = {typeid(StaffDoctor), typeid(StaffManager), typeid(StaffTrainerAttack),
                                     typeid(StaffTrainerDefense), typeid(StaffFitnessCoach)};
    for (const auto& kind : kinds) {
        std::vector<std::shared_ptr<StaffPerson>> members;
        // Filtering keeps the pool's order, so each kind is also sorted downwards and its last
        // member is the weakest, expected at reputation 1.
        for (const auto& m : pool)
            if (m->kind() == kind) members.push_back(m);
        ASSERT_FALSE(members.empty());
        EXPECT_EQ(members.back()->reputation(), 1);
        // In a sorted list, people with equal texts would stand side by side, so comparing
        // neighbours is enough to find two offers that look the same to the player.
        for (size_t i = 1; i < members.size(); ++i) {
            EXPECT_NE(members[i]->getFeatureDesc(), members[i - 1]->getFeatureDesc());
            EXPECT_NE(members[i]->getWageDesc(), members[i - 1]->getWageDesc());
        }
        for (const auto& m : members) {
            EXPECT_EQ(m->countryCode(), "SCO");
            // Minimum terms are whole months of four weeks, so the contract text has no odd weeks
            // to drop.
            EXPECT_EQ(m->minTerminateWeeks() % 4, 0);
            EXPECT_TRUE(m->avatarIndx() >= 1 && m->avatarIndx() <= 238);
            EXPECT_TRUE(DataManager::getJobTitle(*m));
        }
    }
}

TEST_F(PeopleBuilderTest, StaffKindsAtTheEndsOfTheMultiplier) {
    auto coach = std::make_shared<StaffFitnessCoach>();
    coach->buildStaffWithReputation(99, true, "A", "B");
    auto doctor = std::make_shared<StaffDoctor>();
    doctor->buildStaffWithReputation(1, true, "A", "B");
    auto manager = std::make_shared<StaffManager>();
    manager->buildStaffWithReputation(1, false, "A", "B");
    // Reputation 1 looks up a multiplier of 0.006; reputation 99 the full 1.0.
    EXPECT_EQ(doctor->getRecoveryAsMultiplierDesc(), "x 1.1");
    EXPECT_EQ(manager->getBonusPercentDesc(), "+10%");
    EXPECT_EQ(manager->wagePerWeek(), 60);
    // This manager has a minimum term of zero weeks, so ending the contract costs nothing and the
    // text says "N/A" instead of a length.
    EXPECT_EQ(manager->minTerminateWeeks(), 0);
    EXPECT_EQ(manager->getTerminateContractCost(), 0);
    EXPECT_EQ(manager->getMinContractDesc(), "N/A");
    EXPECT_EQ(coach->getShardCount(), 40);
    EXPECT_EQ(coach->wagePerWeek(), 13000);
    EXPECT_EQ(coach->getFeatureDesc(), "+40 shards every 4 weeks");
    auto styled = coach->getFeatureDescStyled();
    ASSERT_TRUE(styled);
    EXPECT_EQ(styled->text, "+40 shards every 4 weeks");
    // Position 1 is the "4" of "+40" and position 5 is inside "shards", so the number is set one
    // size larger than the words.
    EXPECT_EQ(styled->attributesAt(1).font->size, 14);
    EXPECT_EQ(styled->attributesAt(5).font->size, 13);
    auto topDoctor = std::make_shared<StaffDoctor>();
    topDoctor->buildStaffWithReputation(99, false, "A", "B");
    EXPECT_EQ(topDoctor->getRecoveryAsMultiplierDesc(), "x 4");
    auto topManager = std::make_shared<StaffManager>();
    topManager->buildStaffWithReputation(99, true, "A", "B");
    EXPECT_EQ(topManager->getBonusPercentDesc(), "+200%");
    // Exactly 200% of 123456 would be 246912; the bonus paid is the rounder 240000.
    EXPECT_EQ(topManager->getBonusMoney(123456), 240000);
    EXPECT_EQ(DataManager::getJobIcon(*doctor), "StaffDoctor");
    // Titles go by the exact kind: a kind derived from a doctor is none of the five.
    struct LocumDoctor : StaffDoctor {};
    LocumDoctor locum;
    EXPECT_FALSE(DataManager::getJobTitle(locum));
    EXPECT_FALSE(DataManager::getJobIcon(locum));
    EXPECT_EQ(DataManager::getJobTitle(*coach), "Fitness Coach");
    coach->setMinTerminateWeeks(10);
    // Ten weeks are two full months, and the two weeks left over do not show in the text. The
    // price still covers all ten weeks: 10 x 13000 = 130000. Below four weeks the text switches to
    // weeks.
    EXPECT_EQ(coach->getMinContractDesc(), "2 Month");
    EXPECT_EQ(coach->getTerminateContractCost(), 10 * coach->wagePerWeek());
    coach->setMinTerminateWeeks(1);
    EXPECT_EQ(coach->getMinContractDesc(), "1 Week");
    // A contract too long for a 32-bit price costs the largest price, never a wrapped one.
    coach->signContractMinWeeks(std::numeric_limits<int32_t>::max(), 13000);
    // The plain product is about 2.8 x 10^13, more than ten thousand times what the type holds.
    EXPECT_EQ(coach->getTerminateContractCost(), std::numeric_limits<int32_t>::max());
}

}  // namespace
}  // namespace velmora::test
