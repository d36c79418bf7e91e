// Ability levels: shard bars, promotion, promotion prices and the batch queries.
#include "CareerCoreFixture.h"
#include "career/AbilityLevel.h"
#include "career/BoxingAbilities.h"
#include "career/UserStats.h"

namespace velmora::test {
namespace {

// Pins the arithmetic of ability promotion with literal numbers, then the lookups of the ability
// set. Single promotions come first; the batch queries add up the same prices and shard bars
// without moving the ability, so changing one price or bar breaks several tests at once. Only the
// statistic test starts a career, because it compares the career's own shard count before and
// after the calls.
class AbilityLevelTest : public CareerCoreFixture {
protected:
    int32_t shardsCollected() {
        // The statistic is read through its text form. A missing entry or an entry without text
        // counts as 0, so a comparison also works before any shard has been recorded.
        auto* entry = um().userStats()->getIntEntry(STAT_TYPE_GAME, STATS_GAME_SHARDS_COLLECTED);
        return entry ? std::stoi(entry->toValueString().value_or("0")) : 0;
    }
};

TEST_F(AbilityLevelTest, ShardBarGrowsByTwoPerTenLevels) {
    // The expected bars follow 2 * (level / 10 + 1) in whole numbers: level 39 gives 2 * 4 = 8. A
    // level outside 0 to 99 takes the bar of the nearest end, so -5 gives 2 and 150 gives 20.
    const std::pair<int32_t, int32_t> cases[] = {{-5, 2},  {0, 2},   {9, 2},   {10, 4},  {39, 8},
                                                 {50, 12}, {89, 18}, {90, 20}, {99, 20}, {150, 20}};
    for (auto [level, bar] : cases) EXPECT_EQ(AbilityLevel::getMaxShardsForLevel(level), bar) << level;
}

TEST_F(AbilityLevelTest, PromotionPricesKeepTwoSignificantDigits) {
    // These prices match 50 + 25 * level with the digits after the second cut to zero, not
    // rounded: level 3 gives 125 and costs 120, level 9 gives 275 and costs 270.
    const int32_t firstTen[] = {50, 75, 100, 120, 150, 170, 200, 220, 250, 270};
    for (int32_t level = 0; level < 10; ++level)
        EXPECT_EQ(AbilityLevel::getPromoteCost(level), firstTen[level]) << level;
    EXPECT_EQ(AbilityLevel::getPromoteCost(25), 1000);
    EXPECT_EQ(AbilityLevel::getPromoteCost(98), 850000);
}

TEST_F(AbilityLevelTest, PromotionCarriesSurplusShardsAndStopsAt99) {
    // Each promotion at these levels takes a bar of 2, so the shards go 5, 3, 1. The third call
    // finds 1 shard against a bar of 2 and must change nothing.
    AbilityLevel a(3, 5);
    a.promote();
    EXPECT_EQ(a.currentLevel(), 4);
    EXPECT_EQ(a.currentShards(), 3);
    a.promote();
    EXPECT_EQ(a.currentLevel(), 5);
    EXPECT_EQ(a.currentShards(), 1);
    a.promote();
    EXPECT_EQ(a.currentLevel(), 5);

    AbilityLevel top(98, 20);
    top.promote();
    EXPECT_EQ(top.currentLevel(), 99);
    // Reaching 99 leaves 20 shards, a full bar for that level, where plain subtraction of the bar
    // at 98 would leave 0.
    EXPECT_EQ(top.currentShards(), 20);
    // With far more shards than the bar of 20, the level cap is the one thing left that can refuse
    // the promotion.
    top.setCurrentShards(500);
    EXPECT_FALSE(top.isPromotionAvailable());
    top.promote();
    EXPECT_EQ(top.currentLevel(), 99);
}

TEST_F(AbilityLevelTest, WholeClimbCostsKnownShardsAndMoney) {
    AbilityLevel a;
    EXPECT_EQ(a.gatBatchPromoteCost(99), 6640055);
    // Ten levels at each bar from 2 to 18 take 900 shards, and the nine steps from 90 to 98 take
    // 20 each: 900 + 180 = 1080.
    EXPECT_EQ(a.gatBatchShardCost(99), 1080);
    // This is the sum of the ten prices listed in the price test, so the two must change together.
    EXPECT_EQ(a.gatBatchPromoteCost(10), 1605);
    EXPECT_EQ(a.gatBatchShardCost(10), 20);
}

TEST_F(AbilityLevelTest, BatchQueriesClampTargetsAndNeverMoveTheAbility) {
    struct Case {
        int32_t level, shards, target, money, shardCost;
    };
    // Held shards count against the shard cost, which can therefore be negative. In the third row
    // the money is 50 + 75 = 125, and the shards are 2 - 5 = -3 for the first step plus 2 for the
    // second.
    const Case cases[] = {
        {0, 0, 0, 0, 0},             // at the target
        {5, 0, 3, 0, 0},             // below the current level
        {0, 5, 2, 125, -1},          // surplus shards come back: -3 + 2
        {0, 0, 100, 6640055, 1080},  // above 99: priced to 99, and the query ends
        {0, 0, 5000, 6640055, 1080},
        {98, 0, 120, 850000, 20},
        {99, 20, 150, 0, 0},
        {0, 0, -7, 0, 0},
    };
    for (const Case& c : cases) {
        AbilityLevel a(c.level, c.shards);
        EXPECT_EQ(a.gatBatchPromoteCost(c.target), c.money) << c.level << "->" << c.target;
        EXPECT_EQ(a.gatBatchShardCost(c.target), c.shardCost) << c.level << "->" << c.target;
        // Checked after both queries, so a query that walks the levels on the ability itself
        // instead of on separate values fails here.
        EXPECT_EQ(a.currentLevel(), c.level);
        EXPECT_EQ(a.currentShards(), c.shards);
    }
}

TEST_F(AbilityLevelTest, BatchMaxLevelNeedsBothBudgets) {
    // Ten levels from 0 cost exactly 1605 money and 20 shards; one unit of money less stops at 9.
    // Money without shards buys nothing, and budgets beyond the whole climb still end at 99.
    const struct {
        int32_t level;
        int64_t money;
        int32_t shards;
        int32_t expected;
    } cases[] = {
        {0, 1605, 20, 10}, {0, 1604, 20, 9}, {0, 1000000, 0, 0}, {99, 0, 0, 99}, {0, 99999999, 99999, 99}};
    for (const auto& c : cases) {
        AbilityLevel a(c.level, 0);
        EXPECT_EQ(a.getBatchMaxPromoteLevel(c.money, c.shards), c.expected) << c.money << "/" << c.shards;
    }
}

TEST_F(AbilityLevelTest, QueriesLeaveTheShardStatisticAlone) {
    startCareer();
    const int32_t before = shardsCollected();
    AbilityLevel a(0, 5);
    a.gatBatchPromoteCost(50);
    a.gatBatchShardCost(50);
    a.getBatchMaxPromoteLevel(1000000, 1000);
    EXPECT_EQ(shardsCollected(), before);
    // Adding shards raises the ability and the statistic together but does not promote: all 5 + 7
    // = 12 stay, although the bar at level 0 is only 2.
    a.addShards(7, *um().userStats());
    EXPECT_EQ(shardsCollected(), before + 7);
    EXPECT_EQ(a.currentShards(), 12);
}

TEST_F(AbilityLevelTest, ReputationIsTheMeanLevelAndEmptyIsZero) {
    BoxingAbilities set;
    for (int i = 0; i < BoxingAbilities::kAbilityCount; ++i) set.at(i).setCurrentLevel(50);
    EXPECT_FLOAT_EQ(set.getCurrentReputation(), 50.0f);
    set.getAbility("ABILITY_EVADE")->setCurrentLevel(51);
    // One level more on one of 32 abilities moves the mean by 1 / 32 = 0.03125, so the mean must
    // not be cut to a whole number.
    EXPECT_FLOAT_EQ(set.getCurrentReputation(), 50.03125f);
}

TEST_F(AbilityLevelTest, ValuesAndTheirTexts) {
    BoxingAbilities set;
    set.getAbility("ABILITY_JAB_DAMAGE")->setCurrentLevel(99);
    // Read before the energy ability itself is raised, so that the jab's damage is the only level
    // changed so far. Raising energy to 99 as well then brings the value from 250 down to 50.
    EXPECT_DOUBLE_EQ(set.getAbilityValue("ABILITY_JAB_ENERGY"), 250.0);
    set.getAbility("ABILITY_JAB_ENERGY")->setCurrentLevel(99);
    EXPECT_DOUBLE_EQ(set.getAbilityValue("ABILITY_JAB_ENERGY"), 50.0);
    EXPECT_EQ(set.getAbilityValueString("ABILITY_EVADE"), "10.0%");
    set.getAbility("ABILITY_DAMAGE")->setCurrentLevel(99);
    EXPECT_EQ(set.getAbilityValueString("ABILITY_DAMAGE"), "6,000 pts");
    EXPECT_EQ(set.getAbilityValueString("ABILITY_HAYMAKER_SPEED"), "40.0s");
    // An unknown key gives no text at all, while its numeric value is a plain 0.
    EXPECT_FALSE(set.getAbilityValueString("ABILITY_NONE"));
    EXPECT_DOUBLE_EQ(set.getAbilityValue("ABILITY_NONE"), 0.0);
}

TEST_F(AbilityLevelTest, KeyVocabulary) {
    EXPECT_EQ(BoxingAbilities::getAbilityDisplayName("ABILITY_ROLL", true), "Defence: Roll");
    EXPECT_EQ(BoxingAbilities::getAbilityDisplayName("ABILITY_ROLL", false), "Roll");
    EXPECT_EQ(BoxingAbilities::getAbilityDisplayName("ABILITY_JAB_ACCURACY", true), "Jab: Accuracy");
    EXPECT_FALSE(BoxingAbilities::getAbilityDisplayName("ABILITY_NONE", true));
    EXPECT_EQ(BoxingAbilities::getAbilityShardType("ABILITY_ENERGY_TOTAL"), ShardTypeFitness);
    EXPECT_EQ(BoxingAbilities::getAbilityShardType("ABILITY_KNOCKDOWN_RECOVERY"), ShardTypeDefense);
    // Unlike the display name, the shard type has no empty answer: an unknown key falls back to
    // offence.
    EXPECT_EQ(BoxingAbilities::getAbilityShardType("not a key"), ShardTypeOffense);
    EXPECT_EQ(BoxingAbilities::listOfOffenceAbilityKeys(false).size(), 20u);
    EXPECT_EQ(BoxingAbilities::listOfOffenceAbilityKeys(false)[5], "ABILITY_CROSS_DAMAGE");
    EXPECT_EQ(BoxingAbilities::listOfPunchBagAbilities(),
              (std::vector<std::string>{"ABILITY_JAB_ENERGY", "ABILITY_CROSS_ENERGY", "ABILITY_HOOK_ENERGY",
                                        "ABILITY_UPPERCUT_ENERGY", "ABILITY_HAYMAKER_ENERGY"}));
    // An energy ability names the damage ability of the same punch as its multiplier; a speed
    // ability has none.
    EXPECT_EQ(BoxingAbilities::getMultiplierKey("ABILITY_HOOK_ENERGY"), "ABILITY_HOOK_DAMAGE");
    EXPECT_FALSE(BoxingAbilities::getMultiplierKey("ABILITY_HOOK_SPEED"));
    auto sorted = BoxingAbilities::listOfDefenseAbilityKeys(true);
    EXPECT_EQ(sorted.front(), "ABILITY_BEAT_THE_COUNT");
}

}  // namespace
}  // namespace velmora::test
