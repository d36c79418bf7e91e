// Investments: the catalogue's prices and profits, buying, wear, damage, condition
// messages, weekly income, repair rounding and the availability reminder.
#include "CareerModelFixture.h"
#include "career/BoxingAbilities.h"
#include "career/Investment.h"
#include "career/InvestmentHandler.h"
#include "career/WorldTables.h"
#include "platform/archive/KeyedArchiver.h"
#include "platform/archive/KeyedUnarchiver.h"

namespace velmora::test {
namespace {

// Adds catalogue access by index and a shortcut for owning a business in a given condition.
// Indices are not range-checked, so they must stay within the catalogue's 15 rows.
class InvestmentsTest : public CareerModelTest {
public:
    static const InvestmentHandler& catalogue() { return WorldTables::investments(); }
    static const Investment& investment(int index) {
        return *catalogue().investments()[static_cast<size_t>(index)];
    }
    // A purchase starts at condition 1.0, so taking off 1 - condition lands on the requested
    // value. Call it once per index: buying again changes nothing, and the wear would add to what
    // is there. The purchase is booked too, so tests that check the ledger reset finance
    // afterwards. The reference stays valid as more are bought, because the entries are held by
    // shared pointers.
    UserInvestmentEntry& own(int index, float condition) {
        investments().buy(investment(index));
        UserInvestmentEntry& e = *investments().getEntry(investment(index));
        e.reduceCondition(1.0f - condition);
        return e;
    }
};

TEST_F(InvestmentsTest, CataloguePricesAndProfitsFollowTheReputation) {
    struct Row {
        int reputation;
        int32_t price, maxProfit, minProfit;
    };
    // The rows rise with reputation. Maximum profit fits 0.55% of the price rounded to two
    // significant figures, and the minimum is half of that, rounded again: 250000 gives 1375, kept
    // as 1400, and half is 700.
    const Row rows[] = {
        {5, 75000, 410, 210},        {12, 120000, 660, 330},      {18, 180000, 990, 500},
        {23, 250000, 1400, 700},     {30, 380000, 2100, 1100},    {38, 470000, 2600, 1300},
        {45, 650000, 3600, 1800},    {52, 940000, 5200, 2600},    {59, 1400000, 7700, 3900},
        {68, 1900000, 10000, 5000},  {77, 2700000, 15000, 7500},  {81, 3300000, 18000, 9000},
        {86, 4800000, 26000, 13000}, {91, 6400000, 35000, 18000}, {97, 9100000, 50000, 25000},
    };
    ASSERT_EQ(catalogue().investments().size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Investment& inv = investment(static_cast<int>(i));
        EXPECT_EQ(inv.reputation(), rows[i].reputation) << i;
        EXPECT_EQ(inv.cost(), rows[i].price) << i;
        EXPECT_EQ(inv.getMaxProfit(), rows[i].maxProfit) << i;
        EXPECT_EQ(inv.getMinProfit(), rows[i].minProfit) << i;
        EXPECT_NE(inv.title(), "") << i;
    }
}

TEST_F(InvestmentsTest, ProfitAndRepairArithmetic) {
    const Investment& club = investment(0);
    // Profit runs in a straight line from minimum to maximum with the condition and drops
    // fractions: 210 + 200 * 0.998 = 409.6 pays 409. Conditions outside 0 to 1 are clamped, so -3
    // pays the minimum and 7 the maximum.
    EXPECT_EQ(club.getWeeklyProfit(1.0f), 410);
    EXPECT_EQ(club.getWeeklyProfit(0.998f), 409);
    EXPECT_EQ(club.getWeeklyProfit(0.5f), 310);
    EXPECT_EQ(club.getWeeklyProfit(0.0f), 210);
    EXPECT_EQ(club.getWeeklyProfit(-3.0f), 210);
    EXPECT_EQ(club.getWeeklyProfit(7.0f), 410);
    const Investment& casino = investment(14);
    // This fits 5% of the price times the missing condition: 9100000 * 0.05 * 0.27 is 122850, but
    // the float value of 0.73 puts it just below and truncation leaves 122849. Reordering or
    // widening the arithmetic could move it by one.
    EXPECT_EQ(casino.getRepairCost(0.73f), 122849);
    EXPECT_EQ(casino.getRepairCost(1.0f), 0);
}

TEST_F(InvestmentsTest, BuyingTwiceBooksThePriceOnce) {
    setBalance(1000000);
    investments().buy(investment(0));
    // The repeat is ignored as a whole: no second entry in the list and no second booking.
    investments().buy(investment(0));
    EXPECT_EQ(investments().boughtInvestments().size(), 1u);
    EXPECT_EQ(entry(FINANCE_INVEST_PURCHASE), -75000);
    EXPECT_FLOAT_EQ(investments().boughtInvestments()[0]->condition(), 1.0f);
}

TEST_F(InvestmentsTest, RepairsBookTheRoundedPrice) {
    UserInvestmentEntry& casino = own(14, 0.73f);
    own(0, 1.0f);
    // The entry reports the exact cost, while quotes and repairs use it rounded to two significant
    // figures, 122849 to 120000. The untouched business adds nothing.
    EXPECT_EQ(casino.getRepairCost(), 122849);
    EXPECT_EQ(investments().getRepairAllCost(), 120000);
    finance().newGame();
    investments().repair(casino, true);
    EXPECT_EQ(entry(FINANCE_INVEST_MAINTENANCE), -120000);
    EXPECT_FLOAT_EQ(casino.condition(), 1.0f);
}

TEST_F(InvestmentsTest, RepairAllChargesWhatItQuotesOrNothingWhenFree) {
    own(14, 0.73f);
    own(7, 0.4f);
    own(0, 1.0f);
    // Must be read before repairing, since full condition brings the cost to zero.
    const int64_t quoted = investments().getRepairAllCost();
    finance().newGame();
    investments().repairAll(true);
    EXPECT_EQ(entry(FINANCE_INVEST_MAINTENANCE), -quoted);
    finance().newGame();
    // With nothing left to repair, no ledger entry is made at all, not even one of zero.
    investments().repairAll(true);
    EXPECT_EQ(finance().getEntry(FINANCE_INVEST_MAINTENANCE), nullptr);

    for (const auto& e : investments().boughtInvestments()) e->reduceCondition(0.5f);
    // Passing false restores every business without booking a charge.
    investments().repairAll(false);
    EXPECT_EQ(finance().getEntry(FINANCE_INVEST_MAINTENANCE), nullptr);
    for (const auto& e : investments().boughtInvestments()) EXPECT_FLOAT_EQ(e->condition(), 1.0f);
}

// The cost comes from the condition before the hit, 0.27 missing and not rounded to 120000.
// Wearing first would leave 0.47 missing and book about 213850 instead.
TEST_F(InvestmentsTest, DamageBooksTheUnroundedCostThenWears) {
    UserInvestmentEntry& casino = own(14, 0.73f);
    finance().newGame();
    investments().damage(casino, true, 0.2f);
    EXPECT_EQ(entry(FINANCE_INVEST_MAINTENANCE), -122849);
    EXPECT_NEAR(casino.condition(), 0.53f, 1e-6);
    // Damage beyond what is left stops at zero.
    investments().damage(casino, false, 5.0f);
    EXPECT_FLOAT_EQ(casino.condition(), 0.0f);
}

TEST_F(InvestmentsTest, AWeekWearsPaysAndCountsTheIncome) {
    own(0, 1.0f);
    own(1, 1.0f);
    finance().newGame();
    // Each business takes one draw for its damage risk, and the highest value stays above it.
    platform::RandomSource::game().script({0xFFFFFFFFu, 0xFFFFFFFFu});  // no sudden damage
    investments().processWeeklyInvestments();
    EXPECT_FLOAT_EQ(investments().boughtInvestments()[0]->condition(), 0.998f);
    // Wear comes before pay, so income follows the worn condition. The second business has its own
    // slower wear of 0.0005: 330 + 330 * 0.9995 = 659.8, paid as 659.
    const int64_t expected =
        investment(0).getWeeklyProfit(0.998f) + investment(1).getWeeklyProfit(1.0f - 0.0005f);
    EXPECT_EQ(expected, 409 + 659);
    EXPECT_EQ(entry(FINANCE_INVEST_INCOME), expected);
    EXPECT_EQ(stats().getCurrencyEntry(STAT_TYPE_MONEY, STATS_FINANCE_INVESTMENT_EARNINGS)->intValue(),
              expected);
}

TEST_F(InvestmentsTest, NothingOwnedBooksNothing) {
    investments().processWeeklyInvestments();
    // A null entry, not an entry of zero, is what an owner of nothing gets.
    EXPECT_EQ(finance().getEntry(FINANCE_INVEST_INCOME), nullptr);
}

TEST_F(InvestmentsTest, ConditionMessagesNameOnlyTheFirstMarkCrossed) {
    struct Case {
        float before, after;
        const char* key;
    };
    // A mark counts as crossed when the condition was above it before and is below it after. Going
    // from 0.6 to 0.2 passes both 50% and 25% but names 50% alone; 0.5 to 0.4 names nothing
    // because it starts on the mark.
    const Case cases[] = {
        {0.6f, 0.2f, "Invest_BusinessLess50"},  {0.3f, 0.26f, nullptr}, {0.3f, 0.2f, "Invest_BusinessLess25"},
        {0.2f, 0.05f, "Invest_BusinessLess10"}, {0.5f, 0.4f, nullptr},  {0.05f, 0.01f, nullptr},
    };
    UserInvestmentEntry& gym = own(2, 1.0f);
    for (const auto& c : cases) {
        messages().readAllMessages();
        // Back to 1.0 first, so that the reduction lands on the case's value. The earlier
        // condition is passed in separately because the entry holds just the new one.
        gym.repair();
        gym.reduceCondition(1.0f - c.after);
        investments().addMessageForCondition(gym, investment(2), c.before);
        if (!c.key) {
            EXPECT_TRUE(messages().isAllRead()) << c.before << " -> " << c.after;
            continue;
        }
        ASSERT_EQ(messages().weeklyMessages().size(), 1u);
        EXPECT_EQ(messages().weeklyMessages()[0]->message(),
                  LanguageHelper::get(c.key, {investment(2).title()}));
    }
}

TEST_F(InvestmentsTest, SuddenDamagePostsAMessage) {
    own(14, 1.0f);
    // The risk draw lands below 0.002, then the damage draw is the middle of 0.1 to 0.4.
    platform::RandomSource::game().script({0, 0x80000000u});
    investments().processWeeklyInvestments();
    // The weekly wear of 0.0035 applies as well as the 0.25 of sudden damage, leaving 0.7465,
    // which is still above the 50% mark.
    EXPECT_NEAR(investments().boughtInvestments()[0]->condition(), 1.0f - 0.0035f - 0.25f, 1e-4);
    EXPECT_EQ(messages().weeklyMessages().front()->message(), LanguageHelper::get("Invest_Damage"));
}

TEST_F(InvestmentsTest, AvailabilityNeedsReputationMoneyAndAFreeInvestment) {
    // Reputation 4 is below the lowest requirement of 5, so no amount of money helps.
    EXPECT_FALSE(investments().isInvestmentAvailable(4, 100000000));
    EXPECT_FALSE(investments().isInvestmentAvailable(5, 74999));
    EXPECT_TRUE(investments().isInvestmentAvailable(5, 75000));
    own(0, 1.0f);
    // With the first business owned, the next one asks for reputation 12, so 11 leaves nothing to
    // buy.
    EXPECT_FALSE(investments().isInvestmentAvailable(11, 100000000));
    EXPECT_TRUE(investments().isInvestmentAvailable(12, 120000));
}

TEST_F(InvestmentsTest, AvailabilityReminderInTheFirstFifteenthAndFiftiethWeek) {
    // Sets all abilities to one level so that the boxer's reputation comes out at that level.
    auto setReputation = [this](int32_t level) {
        for (int i = 0; i < BoxingAbilities::kAbilityCount; ++i)
            boxer().abilities()->at(i).setCurrentLevel(level);
    };
    setBalance(75000);
    setReputation(4);
    investments().handleInvestmentAvailableMessage();
    // Weeks with nothing to buy do not advance the reminder count, so the first available week
    // still counts as week 1.
    EXPECT_EQ(investments().weeksMsgWithInvestAvailable(), 0);
    setReputation(5);
    std::vector<int> weeks;
    for (int week = 1; week <= 60; ++week) {
        messages().readAllMessages();
        investments().handleInvestmentAvailableMessage();
        if (countTitle("Invest_InvestAvTitle")) weeks.push_back(week);
    }
    EXPECT_EQ(weeks, (std::vector<int>{1, 15, 50}));
    // At reputation 5 this is the one business in reach. Owning it leaves none available, and the
    // next weekly call puts the count back to zero.
    investments().buy(investment(0));
    investments().handleInvestmentAvailableMessage();
    EXPECT_EQ(investments().weeksMsgWithInvestAvailable(), 0);
}

TEST_F(InvestmentsTest, ArchiveDropsRepeatsAndUnknownBusinesses) {
    own(3, 0.25f);
    auto copy = std::make_shared<UserInvestmentEntry>(3);
    // Valid indices end at 14, so 15 names no business and is dropped on load.
    auto unknown = std::make_shared<UserInvestmentEntry>(15);
    platform::KeyedArchiver coder;
    coder.encodeObjectArray("UserInvestments.boughtInvestments",
                            std::vector<std::shared_ptr<UserInvestmentEntry>>{
                                investments().boughtInvestments()[0], copy, unknown});
    platform::KeyedUnarchiver decoder(coder.finish());
    UserInvestments loaded;
    loaded.initWithCoder(decoder);
    ASSERT_EQ(loaded.boughtInvestments().size(), 1u);
    EXPECT_EQ(loaded.boughtInvestments()[0]->indexNo(), 3);
    // The first entry for a business is kept, so its worn condition survives and the later copy
    // cannot replace it.
    EXPECT_FLOAT_EQ(loaded.boughtInvestments()[0]->condition(), 0.25f);
}

}  // namespace
}  // namespace velmora::test
