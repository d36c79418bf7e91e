// The figures behind the money screens: the pie shares, the interest shown, the shop's
// "free" badges and refusals, the wheel's prizes and where a spin stops, and reading the
// support file and its codes.
#include <gtest/gtest.h>

#include <limits>

#include "CareerScreenFixture.h"
#include "career/UserBoxer.h"
#include "career/UserFinance.h"
#include "career/UserSeason.h"
#include "careerscreens/FinanceViewController.h"
#include "careerscreens/PrizeContainer.h"
#include "careerscreens/PrizeWheelViewController.h"
#include "careerscreens/ShopItem.h"
#include "careerscreens/SupportCode.h"

namespace velmora::test {

using Kind = SupportCode::Kind;

// The first share is income over income plus spending, cut to a whole percent, and the second is
// what remains to 100. For 200 and -100 that is 66.67 cut to 66, then 34, not the 33 that cutting
// both would give. With no money either way there is nothing to divide by, so 0 and 100 is a case
// of its own.
TEST(MoneyFiguresTest, PieSharesAreCutTowardZeroAndAnEmptySeasonIsAllSpending) {
    struct Case {
        // Outgoing comes in as the ledger keeps it, negative or zero.
        int64_t income, outgoing;
        int32_t first, second;
    };
    for (const Case& c : {Case{300, -100, 75, 25}, Case{200, -100, 66, 34}, Case{500, 0, 100, 0},
                          Case{0, -70, 0, 100}, Case{0, 0, 0, 100}}) {
        const auto [first, second] = FinanceViewController::getPieChartSlices(c.income, c.outgoing);
        EXPECT_EQ(first, c.first) << c.income << " " << c.outgoing;
        EXPECT_EQ(second, c.second) << c.income << " " << c.outgoing;
    }
}

// Takes each level from 0 to the top through both functions, so level 5 has to come back as
// exactly 5, not one short from a fraction cut off.
TEST(MoneyFiguresTest, EveryInterestLevelReadsItsTruePercent) {
    for (int32_t level = 0; level <= UserFinance::kMaxInterestLevel; ++level)
        EXPECT_EQ(FinanceViewController::ratePercent(UserFinance::getInterestRateForLevel(level)), level);
}

TEST(MoneyFiguresTest, ShopSectionsBadgesAndPrices) {
    const auto sections = ShopItem::buildSections();
    ASSERT_EQ(sections.size(), 5u);
    const std::vector<int64_t> shardBadges{0, 1, 20, 400}, medalBadges{0, 1, 10};
    // The three shard sections share one badge row; the first pack of each has no badge to show,
    // hence the 0.
    for (size_t s = 0; s < 3; ++s) {
        ASSERT_EQ(sections[s].size(), 4u);
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(sections[s][i].freeCount(), shardBadges[i]);
    }
    ASSERT_EQ(sections[3].size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(sections[3][i].freeCount(), medalBadges[i]);
    EXPECT_EQ(sections[3][2].cost(), 200000000);
    EXPECT_EQ(sections[4][0].freeCount(), 0);
    // Section 0 sells defence shards, 2 offence: the boxer's kinds 1 and 2.
    EXPECT_EQ(sections[0][0].shardType(), 1);
    // The section index can't be used as the kind: sections 0 and 1 are crossed, and only 2
    // matches.
    EXPECT_EQ(sections[1][0].shardType(), 0);
    EXPECT_EQ(sections[2][0].shardType(), 2);
}

TEST(MoneyFiguresTest, PacksTheBoxerCannotHoldAreRefusedBeforeAnythingIsPaid) {
    UserBoxer boxer;
    // The last two arguments are the pack's size and its price.
    const ShopItem shards(ShopItem::kDefenceShards, "Defence", 5000, 23000000);
    const ShopItem medals(ShopItem::kMedals, "Medals", 10, 45000000);
    const ShopItem passport(ShopItem::kPassport, "Passport", 1, 1000000);
    // A balance equal to the price is enough; one less is refused.
    EXPECT_EQ(shards.check(23000000, boxer), PurchaseRefusal::None);
    EXPECT_EQ(shards.check(22999999, boxer), PurchaseRefusal::NoFunds);
    // Leaves room for exactly one pack of 5,000: landing on the cap is allowed, and the single
    // shard added next makes the same purchase overshoot by one.
    boxer.addShardType(1, UserBoxer::kMaxShards - 5000);
    EXPECT_EQ(shards.check(23000000, boxer), PurchaseRefusal::None);
    boxer.addShardType(1, 1);
    EXPECT_EQ(shards.check(23000000, boxer), PurchaseRefusal::ShardCap);
    // At most nine places are left for a pack of ten.
    boxer.addMedals(UserBoxer::kMaxMedals - 9);
    EXPECT_EQ(medals.check(45000000, boxer), PurchaseRefusal::MedalCap);
    EXPECT_EQ(passport.check(0, boxer), PurchaseRefusal::NoFunds);
    boxer.doctorPassport();
    EXPECT_EQ(passport.check(0, boxer), PurchaseRefusal::Sold);  // sold, whatever the money
}

// A prize list is eight money prizes, five shard prizes and, on the daily wheel alone, one medal
// prize: 14 entries or 13. Reputation 0 still pays something.
TEST(MoneyFiguresTest, WheelPrizesGrowWithReputation) {
    struct Case {
        bool daily;
        int32_t reputation;
        // Four amounts for eight prizes: each fills two neighbours, so i / 2 sends prizes 0 and 1
        // to the first amount and 6 and 7 to the last.
        std::vector<int32_t> money;
        int32_t shards;
    };
    const Case cases[] = {{true, 50, {13000, 17000, 26000, 50000}, 30},
                          {false, 50, {3000, 4000, 6000, 12000}, 12},
                          {true, 0, {630, 830, 1300, 2500}, 10},
                          {true, 99, {25000, 33000, 50000, 100000}, 50}};
    for (const Case& c : cases) {
        const auto prizes = PrizeContainer::buildRewards(c.daily, c.reputation);
        ASSERT_EQ(prizes.size(), c.daily ? 14u : 13u);
        for (size_t i = 0; i < 8; ++i)
            EXPECT_EQ(prizes[i].money(), c.money[i / 2]) << c.reputation << " " << i;
        for (size_t i = 8; i < 13; ++i) {
            EXPECT_EQ(prizes[i].shards(), c.shards);
            EXPECT_TRUE(prizes[i].isShardReward());
        }
        EXPECT_EQ(prizes[8].shardType(), 0);
        EXPECT_EQ(prizes[9].shardType(), 1);
        EXPECT_EQ(prizes[12].shardType(), 2);
        if (c.daily) {
            EXPECT_TRUE(prizes[13].isMedalReward());
        }
    }
}

// Sections are 45 degrees wide and centred on their stop, and their numbers fall as the wheel
// turns. 1440 is four whole turns, so section 0. 1462 is 22 degrees on and still inside its half
// of 22.5, 1463 is just over and gives 7, and 1530 is 90 degrees on and gives 6. 2879 is one
// degree short of eight turns, back in section 0.
TEST(MoneyFiguresTest, TheWheelStopsWhereItsTurnSaysAndTurnsAtASpeedOfOneTurnASecond) {
    const std::pair<int32_t, int> stops[] = {{1440, 0}, {1462, 0}, {1463, 7},
                                             {1485, 7}, {1530, 6}, {2879, 0}};
    for (const auto& [turn, section] : stops)
        EXPECT_EQ(PrizeWheelViewController::sectionForTurn(turn), section) << turn;
    // Degrees over 360 give the seconds, so 2879 takes just under 8 s.
    EXPECT_DOUBLE_EQ(PrizeWheelViewController::spinSeconds(1440), 4.0);
    EXPECT_DOUBLE_EQ(PrizeWheelViewController::spinSeconds(2879), 2879.0 / 360.0);
}

// A line is split at semicolons into the id, the code and fields that are ignored. The id must
// match whole, so AB123 is not AB12. The first line with the id settles the search even when it
// has no code, which is why the later line with "late" is not used.
TEST(SupportCodeTest, TheDeviceLineIsFoundWhateverTheLineEndings) {
    const std::string id = "AB12";
    struct Case {
        std::string file;
        std::optional<std::string> code;
    };
    const Case cases[] = {
        {"XX;1\nAB12;500\n", "500"},
        {"XX;1\r\nAB12;500\r\n", "500"},  // saved with Windows line endings
        {"\xEF\xBB\xBF"
         "AB12;500;note\n",
         "500"},                                           // byte-order mark, a further field
        {"  AB12 ; 500 \n", "500"},                        // blanks around the fields
        {"AB12;first\nAB12;second\n", "first"},            // one id on two lines: the first wins
        {"\n\n;orphan\nAB12\nAB12;late\n", std::nullopt},  // a matching line without a code
        {"AB123;500\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(SupportCode::findCode(c.file, id), c.code) << c.file;
    EXPECT_EQ(SupportCode::findCode(";500\n", ""), std::nullopt);  // an empty id never matches
}

TEST(SupportCodeTest, EachCodeMeansOneThing) {
    // The cap on weeks is handed to the parser, so a week code that is too large ends at this
    // value.
    const int32_t most = UserSeason::kMaxWeeksPlayed;
    struct Case {
        std::string code;
        SupportCode::Effect effect;
    };
    // Fixed codes must match whole, so one more letter makes the daily code mean nothing. Numbers
    // are held in range, not refused: 99999999999 is more than 32 bits can hold and becomes the
    // week cap or the largest int32_t, and -5 weeks become 0. A money code may start with blanks
    // and a sign and is read up to the first character that is no digit, so "  -1500abc" is -1500;
    // without a digit there is no effect.
    const Case cases[] = {
        {SupportCode::kDailyCode, {Kind::DailyReset, "", 0}},
        {SupportCode::kHourlyCode, {Kind::HourlyReset, "", 0}},
        {SupportCode::kAgeCode, {Kind::Age, "", 18}},
        {std::string(SupportCode::kMessagePrefix) + "Hello there", {Kind::Message, "Hello there", 0}},
        {std::string(SupportCode::kWeeksPrefix) + "104", {Kind::Weeks, "", 104}},
        {std::string(SupportCode::kWeeksPrefix) + "99999999999", {Kind::Weeks, "", most}},
        {std::string(SupportCode::kWeeksPrefix) + "-5", {Kind::Weeks, "", 0}},
        {"250000", {Kind::Money, "", 250000}},
        {"  -1500abc", {Kind::Money, "", -1500}},
        {"+7", {Kind::Money, "", 7}},
        {"99999999999", {Kind::Money, "", std::numeric_limits<int32_t>::max()}},
        {"-99999999999", {Kind::Money, "", std::numeric_limits<int32_t>::min()}},
        {"LETTERS", {Kind::None, "", 0}},
        {"-", {Kind::None, "", 0}},
        {"", {Kind::None, "", 0}},
        {std::string(SupportCode::kDailyCode) + "X", {Kind::None, "", 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(SupportCode::parse(c.code, most), c.effect) << c.code;
}

}  // namespace velmora::test
