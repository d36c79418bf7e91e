// Career statistics by kind, achievements (idempotent reports, counts, icons, texts, the
// archive) and the lifestyle catalogue.
#include <set>

#include "CareerModelFixture.h"
#include "career/LifestyleHandler.h"
#include "career/WorldTables.h"
#include "foundation/Helper.h"
#include "platform/archive/KeyedArchiver.h"
#include "platform/archive/KeyedUnarchiver.h"

namespace velmora::test {
namespace {

using StatsTest = CareerModelTest;
using AchievementsTest = CareerModelTest;
using LifestyleTest = CareerModelTest;

TEST_F(StatsTest, NewCareerCreatesEveryKeyAtZero) {
    // These sizes fix the set of keys a new career starts with. Adding or removing a starting
    // statistic means changing its number here.
    const std::pair<int32_t, size_t> sizes[] = {
        {STAT_TYPE_GAME, 6}, {STAT_TYPE_MONEY, 4}, {STAT_TYPE_STAFF, 10}, {STAT_TYPE_BOXING, 34}};
    for (const auto& [type, n] : sizes) {
        ASSERT_NE(stats().getArray(type), nullptr);
        EXPECT_EQ(stats().getArray(type)->size(), n) << type;
        for (const auto& e : *stats().getArray(type)) EXPECT_EQ(e->intValue(), 0) << e->title();
    }
    EXPECT_EQ(stats().getArray(STAT_TYPE_GAME)->front()->title(), STATS_GAME_DAILY_REWARDS);
    EXPECT_EQ(stats().getArray(STAT_TYPE_BOXING)->front()->title(), "STATS_BOXING_JAB_HIT");
    EXPECT_EQ(stats().getArray(STAT_TYPE_BOXING)->back()->title(), "STATS_BOXING_DEF_HIT");
    // A type number without a list gives a null pointer, not an empty list.
    EXPECT_EQ(stats().getArray(5), nullptr);
    EXPECT_EQ(stats().getTotalFightCount(), 0);
}

TEST_F(StatsTest, CountersAddSetAndCreateByKind) {
    stats().addOrIncInt(STAT_TYPE_GAME, STATS_GAME_SHARDS_COLLECTED, 12);
    stats().addOrIncInt(STAT_TYPE_GAME, STATS_GAME_SHARDS_COLLECTED, -5);
    // A negative amount is taken off: 12 - 5 = 7. The counter stays in the same entry.
    EXPECT_EQ(stats().getIntEntry(STAT_TYPE_GAME, STATS_GAME_SHARDS_COLLECTED)->intValue(), 7);
    stats().addOrIncInt(STAT_TYPE_GAME, "STATS_NEW", 3);
    // A key that was not there is created at the end of its list, so the order of the starting
    // keys stays as it was.
    EXPECT_EQ(stats().getArray(STAT_TYPE_GAME)->back()->title(), "STATS_NEW");
    EXPECT_EQ(stats().getIntEntry(STAT_TYPE_GAME, "STATS_NEW")->intValue(), 3);
    // Asking for an unknown key gives null; only the adding and setting calls create entries.
    EXPECT_EQ(stats().getIntEntry(STAT_TYPE_GAME, "STATS_MISSING"), nullptr);
    // The counter already holds 7, so a plain addition would overflow. The sum has to stop at the
    // largest int32_t.
    stats().addOrIncInt(STAT_TYPE_GAME, STATS_GAME_SHARDS_COLLECTED, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(stats().getIntEntry(STAT_TYPE_GAME, STATS_GAME_SHARDS_COLLECTED)->intValue(),
              std::numeric_limits<int32_t>::max());
    stats().addOrIncCurrency(STAT_TYPE_MONEY, STATS_FINANCE_PRIZE_MONEY, 1234567);
    EXPECT_EQ(stats().getCurrencyEntry(STAT_TYPE_MONEY, STATS_FINANCE_PRIZE_MONEY)->toValueString(),
              Helper::commasToMoney(1234567));
    stats().setDoubleEntry(STAT_TYPE_GAME, "STATS_RATIO", 2.26);
    // Doubles are shown with one decimal, rounded: 2.26 becomes 2.3.
    EXPECT_EQ(stats().getDoubleEntry(STAT_TYPE_GAME, "STATS_RATIO")->toValueString(), "2.3");
    // Setting replaces the value instead of adding to it, and negative values are kept as they
    // are.
    stats().setIntEntry(STAT_TYPE_GAME, STATS_GAME_MEDALS_COLLECTED, -2);
    EXPECT_TRUE(stats().getIntEntry(STAT_TYPE_GAME, STATS_GAME_MEDALS_COLLECTED)->isNegative());
    // Another kind under a taken key is created beside it, never mixed into it.
    stats().addOrIncDbl(STAT_TYPE_GAME, STATS_GAME_MEDALS_COLLECTED, 0.5);
    EXPECT_EQ(stats().getIntEntry(STAT_TYPE_GAME, STATS_GAME_MEDALS_COLLECTED)->intValue(), -2);
    // There is no list for type 9, so the amount is dropped without a crash and without a new
    // list.
    stats().addOrIncInt(9, "STATS_NOWHERE", 1);
    EXPECT_EQ(stats().getIntEntry(9, "STATS_NOWHERE"), nullptr);
}

TEST_F(StatsTest, ArchiveKeepsKindsValuesAndHistory) {
    stats().addOrIncInt(STAT_TYPE_BOXING, "STATS_BOXING_JAB_HIT", 40);
    stats().addOrIncCurrency(STAT_TYPE_MONEY, STATS_FINANCE_WAGES_PAID, -4250);
    stats().setDoubleEntry(STAT_TYPE_GAME, "STATS_RATIO", 3.0);
    // The last two numbers are the result and the cause of the fight. They differ between the two
    // records, so swapped or mixed-up fields would show after loading.
    stats().addFightToHistory(std::make_shared<StatFightHistory>("Sam Jones", 2022, 3, -1, 2));
    stats().addFightToHistory(std::make_shared<StatFightHistory>("Al Brown", 2022, 9, 1, 0));
    platform::KeyedArchiver coder;
    stats().encodeWithCoder(coder);
    platform::KeyedUnarchiver decoder(coder.finish());
    UserStats loaded;
    loaded.initWithCoder(decoder);
    EXPECT_EQ(loaded.getIntEntry(STAT_TYPE_BOXING, "STATS_BOXING_JAB_HIT")->intValue(), 40);
    auto* wages = loaded.getCurrencyEntry(STAT_TYPE_MONEY, STATS_FINANCE_WAGES_PAID);
    // The value alone would not prove that the entry kept its class. A currency entry that came
    // back as another kind would lose its money format, and this cast would give null.
    ASSERT_NE(dynamic_cast<StatEntryCurrency*>(wages), nullptr);
    EXPECT_EQ(wages->intValue(), -4250);
    auto* ratio = loaded.getDoubleEntry(STAT_TYPE_GAME, "STATS_RATIO");
    ASSERT_NE(dynamic_cast<StatEntryDouble*>(ratio), nullptr);
    // A whole number is the telling case here: had it come back as an integer entry, the text
    // would lack its ".0".
    EXPECT_EQ(ratio->toValueString(), "3.0");
    ASSERT_EQ(loaded.getTotalFightCount(), 2);
    // The history keeps the order in which the fights were added, oldest first.
    EXPECT_EQ(loaded.fightHistoryStats()[0]->opponent(), "Sam Jones");
    EXPECT_EQ(loaded.fightHistoryStats()[0]->cause(), 2u);
    EXPECT_EQ(loaded.fightHistoryStats()[1]->result(), 1);
    for (int32_t type = 0; type <= 3; ++type)
        EXPECT_EQ(loaded.getArray(type)->size(), stats().getArray(type)->size());
}

TEST_F(AchievementsTest, TableOfSixtyWithinItsLimits) {
    const auto& all = achievements().achievements();
    ASSERT_EQ(all.size(), 60u);
    for (size_t i = 0; i < all.size(); ++i) {
        // Achievements are numbered from 1 and stored in that order, so number n stands at index n
        // - 1. The archive test below relies on this when it edits the list by index.
        EXPECT_EQ(all[i]->achieveType(), i + 1);
        EXPECT_TRUE(all[i]->isWithinLimits());
        EXPECT_FALSE(all[i]->earned());
        EXPECT_NE(UserAchievements::getTitle(all[i]->achieveType()), "") << i + 1;
        // A description made only of spaces counts as empty.
        EXPECT_NE(UserAchievements::getDesc(all[i]->achieveType()).find_first_not_of(' '), std::string::npos);
    }
    // Achievements 3, 4 and 5 reward three different kinds of shards. The value -1 stands for a
    // reward without a shard kind, as with 1 and 6.
    const std::pair<uint32_t, int32_t> shardKinds[] = {{3, 1}, {4, 0}, {5, 2}, {6, -1}, {1, -1}};
    for (const auto& [type, shard] : shardKinds)
        EXPECT_EQ(achievements().getFromType(type)->shardType(), shard);
    EXPECT_EQ(achievements().getFromType(60)->reward(), 5000000);
    // 0 and 61 are the first numbers outside either end of the table and must give null.
    EXPECT_EQ(achievements().getFromType(0), nullptr);
    EXPECT_EQ(achievements().getFromType(61), nullptr);
}

TEST_F(AchievementsTest, ReportsAreIdempotentAndAnnouncedOnce) {
    achievements().achievementGained(42);
    // The second report of 42 must change nothing, and 0 and 99 are no achievements. Four reports
    // therefore leave one earned achievement, one reward to claim and one message.
    achievements().achievementGained(42);
    achievements().achievementGained(0);
    achievements().achievementGained(99);
    EXPECT_EQ(achievements().getEarnedCount(), 1);
    EXPECT_EQ(achievements().getClaimCount(), 1);
    ASSERT_EQ(messages().weeklyMessages().size(), 1u);
    EXPECT_EQ(messages().weeklyMessages()[0]->message(),
              LanguageHelper::get("Achieve_AchievedDesc", {UserAchievements::getTitle(42)}));
    // Claiming takes the achievement off the claim count but leaves it earned.
    achievements().getFromType(42)->setClaimed(true);
    EXPECT_EQ(achievements().getClaimCount(), 0);
    EXPECT_EQ(achievements().getEarnedCount(), 1);
    achievements().resetAll();
    EXPECT_EQ(achievements().getEarnedCount(), 0);
    // A reset clears the earned flags but keeps the claimed ones, so a reward that was already
    // paid is not offered a second time when the achievement is earned again.
    EXPECT_TRUE(achievements().getFromType(42)->claimed());
}

TEST_F(AchievementsTest, IconsAndTextKeys) {
    EXPECT_EQ(UserAchievements::getIcon(22, false), "Trophy01");
    // The second argument picks the variant of the icon whose name ends in "bw".
    EXPECT_EQ(UserAchievements::getIcon(5, true), "Trophy06bw");
    EXPECT_EQ(UserAchievements::getIcon(59, false), "Trophy16");
    // Numbers in text keys have two digits, so 7 looks up "Achieve07". The description key adds
    // "desc" to the same stem.
    EXPECT_EQ(UserAchievements::getTitle(7), LanguageHelper::get("Achieve07"));
    EXPECT_EQ(UserAchievements::getDesc(60), LanguageHelper::get("Achieve60desc"));
}

// Paid flags must survive a save exactly: a claimed reward is never offered again, and a
// damaged list can never hold one achievement twice.
TEST_F(AchievementsTest, ArchiveKeepsFlagsAndAmountsAndRefusesRepeats) {
    achievements().achievementGained(8);
    achievements().getFromType(8)->setClaimed(true);
    achievements().achievementGained(14);
    // Kind and amount differ from the table's entry for 20, so the check on 33 below shows that
    // the saved values win over the built-in ones.
    auto custom = std::make_shared<Achievement>(20, ACHIEVEMENT_REWARD_SHARD_DEFENSE, 33);
    std::vector<std::shared_ptr<Achievement>> saved = achievements().achievements();
    // Index 19 holds number 20.
    saved[19] = custom;
    saved.push_back(saved[7]);                                                        // a repeat of 8
    saved.push_back(std::make_shared<Achievement>(61, ACHIEVEMENT_REWARD_MONEY, 5));  // unknown number
    // Index 40 holds number 41. The two extra entries were added at the end, so the positions
    // before them have not moved. The damaged list now has 60 + 2 - 1 = 61 entries.
    saved.erase(saved.begin() + 40);                                                  // 41 missing
    platform::KeyedArchiver coder;
    // The list is written by hand under the key that initWithCoder() reads, because a
    // UserAchievements object would have no way to hold this damaged list.
    coder.encodeObjectArray("_achievements", saved);
    platform::KeyedUnarchiver decoder(coder.finish());
    UserAchievements loaded;
    loaded.initWithCoder(decoder);
    // Loading drops the repeat and the unknown number and puts 41 back, which brings 61 entries to
    // exactly 60. The set of numbers then proves that none occurs twice.
    ASSERT_EQ(loaded.achievements().size(), 60u);
    std::set<uint32_t> numbers;
    for (const auto& a : loaded.achievements()) numbers.insert(a->achieveType());
    EXPECT_EQ(numbers.size(), 60u);
    EXPECT_TRUE(loaded.getFromType(8)->claimed());
    EXPECT_TRUE(loaded.getFromType(14)->earned());
    EXPECT_FALSE(loaded.getFromType(14)->claimed());
    EXPECT_EQ(loaded.getFromType(20)->reward(), 33);
    // The restored achievement starts unearned, so a gap in the save grants nothing.
    EXPECT_FALSE(loaded.getFromType(41)->earned());
    // Only 14 is left to claim: 8 is earned but already paid.
    EXPECT_EQ(loaded.getClaimCount(), 1);
}

TEST_F(LifestyleTest, CatalogueAddsUpToOneHundredPercent) {
    const LifestyleHandler& handler = WorldTables::lifestyle();
    ASSERT_EQ(handler.lifestyle().size(), 35u);
    std::set<uint64_t> keys;
    int32_t percent = 0;
    int64_t cost = 0;
    int32_t cheapPercent = 0;
    int64_t cheapCost = 0;
    for (size_t i = 0; i < handler.lifestyle().size(); ++i) {
        const auto& item = handler.lifestyle()[i];
        keys.insert(item->key());
        percent += item->percentInc();
        cost += item->cost();
        // The first 17 items form the cheap part of the catalogue and are summed separately.
        // Together they give 17 percent for 38600, out of a full price of 104733600.
        if (i < 17) {
            cheapPercent += item->percentInc();
            cheapCost += item->cost();
        }
        // A title equal to its own key would mean that no text exists for the item.
        EXPECT_NE(LanguageHelper::get(item->titleKey()), item->titleKey());
    }
    EXPECT_EQ(keys.size(), 35u);
    // 35 different unsigned keys with 34 as the largest can only be the numbers 0 to 34 without a
    // gap.
    EXPECT_EQ(*keys.rbegin(), 34u);
    EXPECT_EQ(percent, 100);
    EXPECT_EQ(cost, 104733600);
    EXPECT_EQ(cheapPercent, 17);
    EXPECT_EQ(cheapCost, 38600);
    EXPECT_TRUE(handler.validateLifestyles());
    const LifestyleItem* plane = handler.getLifestyleForKey(10);
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->cost(), 32000000);
    EXPECT_EQ(plane->percentInc(), 12);
    EXPECT_EQ(handler.getLifestyleForKey(35), nullptr);
}

TEST_F(LifestyleTest, OwnedItemsMakeTheLifestyleLevel) {
    const LifestyleHandler& handler = WorldTables::lifestyle();
    // Three single items are bought first, so the level is checked as a sum of their percentages
    // before the whole catalogue is owned.
    for (uint64_t key : {0u, 3u, 6u}) boxer().buyLifestyle(*handler.getLifestyleForKey(key));
    EXPECT_EQ(boxer().getLifeStylePercent(), 12);
    // The items already owned are skipped, so each one is bought once and the total must reach
    // exactly 100 percent with 35 items.
    for (const auto& item : handler.lifestyle())
        if (!boxer().isLifestyleBought(*item)) boxer().buyLifestyle(*item);
    EXPECT_EQ(boxer().getLifeStylePercent(), 100);
    EXPECT_EQ(boxer().getLifeStyleBoughtCount(), 35);
}

}  // namespace
}  // namespace velmora::test
