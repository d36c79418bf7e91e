// The money ledger: bookings and sums, the balance cap, interest (negative balances and
// extreme values included), the season consolidation, balance messages and achievements,
// and the archive.
#include <limits>
#include <map>
#include <optional>

#include "CareerModelFixture.h"
#include "career/InvestmentHandler.h"
#include "career/StaffFitnessCoach.h"
#include "career/WorldTables.h"
#include "platform/archive/KeyedArchiver.h"
#include "platform/archive/KeyedUnarchiver.h"

namespace velmora::test {
namespace {

using FinanceTest = CareerModelTest;

// The archiver wants a shared pointer, but the career owns this object, so the pointer gets a
// deleter that does nothing. The result is null if the root does not load as a UserFinance, which
// callers check first.
std::shared_ptr<UserFinance> roundTrip(const UserFinance& finance) {
    auto bytes = platform::KeyedArchiver::archive(
        "root", std::shared_ptr<const platform::Archivable>(&finance, [](const platform::Archivable*) {}));
    return std::dynamic_pointer_cast<UserFinance>(platform::KeyedUnarchiver::unarchive(bytes, "root"));
}

TEST_F(FinanceTest, NewGameHoldsOnlyTheStartingCash) {
    // The fine is booked first so that newGame has a line to remove.
    finance().addEntry(FINANCE_FINES, -300);
    finance().newGame();
    EXPECT_EQ(finance().getEntryKeys(true), std::vector<std::string>{FINANCE_STARTING_CASH});
    EXPECT_EQ(entry(FINANCE_STARTING_CASH), 5000);
    EXPECT_EQ(finance().getBalance(), 5000);
    EXPECT_EQ(finance().prevWeekBalance(), 5000);
    EXPECT_EQ(finance().interestLevel(), 0);
}

// Income and outgoing are sums over the ledger lines by the sign of each line's total. Income
// includes the starting cash of 5000, and outgoing is zero or negative.
struct SumCase {
    std::vector<std::pair<std::string, int64_t>> bookings;
    int64_t balance;
    int64_t income;
    int64_t outgoing;
};

// In the first case +300 and -300 meet on one line that nets to 0, so income stays 5000 instead of
// 5300. In the third, 6000000000 + 5999995000 + 5000 makes 12000000000: the balance is capped, the
// income is not. A key outside the known list still counts, giving 6000.
TEST_F(FinanceTest, BalanceIncomeAndOutgoingFollowTheLines) {
    const int64_t max = std::numeric_limits<int64_t>::max();
    const std::vector<SumCase> cases = {
        {{{FINANCE_IAP, 300}, {FINANCE_IAP, -300}}, 5000, 5000, 0},
        {{{FINANCE_FINES, -7000}}, -2000, 5000, -7000},
        {{{FINANCE_IAP, 6000000000}, {FINANCE_GAME_REWARDS, 5999995000}},
         UserFinance::kBalanceCap,
         12000000000,
         0},
        {{{"NOT_A_KEY", 1000}}, 6000, 6000, 0},
        // Sums that would overflow saturate instead of wrapping.
        {{{FINANCE_IAP, max}, {FINANCE_IAP, max}, {FINANCE_GAME_REWARDS, max}},
         UserFinance::kBalanceCap,
         max,
         0},
    };
    for (const auto& c : cases) {
        // The cases share one ledger, so each starts again from the starting cash alone.
        finance().newGame();
        for (const auto& [key, amount] : c.bookings) finance().addEntry(key, amount);
        EXPECT_EQ(finance().getBalance(), c.balance);
        EXPECT_EQ(finance().getIncome(), c.income);
        EXPECT_EQ(finance().getOutgoing(), c.outgoing);
    }
}

// A key that was never booked gives null, while a booking of 0 leaves a line with amount 0.
// Callers can tell the two apart.
TEST_F(FinanceTest, BookingZeroStillCreatesALine) {
    finance().addEntry(FINANCE_INTEREST, 0);
    ASSERT_NE(finance().getEntry(FINANCE_INTEREST), nullptr);
    EXPECT_EQ(finance().getEntry(FINANCE_GAME_EVENTS), nullptr);
    // Interest was booked after the starting cash but is listed before it, so the keys do not come
    // in booking order.
    EXPECT_EQ(finance().getEntryKeys(true),
              (std::vector<std::string>{FINANCE_INTEREST, FINANCE_STARTING_CASH}));
}

// An empty booked value means that no interest line may exist at all, which differs from a line
// holding 0.
struct InterestCase {
    int level;
    int64_t balance;
    int week;
    std::optional<int64_t> booked;
};

// The booking is balance times rate, divided by 12 and rounded up. Level 3 on 100000 gives 100000
// * 0.03 / 12 = 250; level 1 on -1000000 gives -833.33, which rounds up to -833. Week 0 counts as
// a fourth week, and level 0 books no line. The last case goes far below the 32-bit range and is
// held at its minimum.
TEST_F(FinanceTest, InterestIsPaidEveryFourthWeekRoundedUp) {
    const std::vector<InterestCase> cases = {
        {3, 100000, 4, 250},
        {3, 100000, 5, std::nullopt},
        {0, 100000, 4, std::nullopt},
        {1, -1000000, 8, -833},  // a debt is charged, rounded towards zero
        {5, -20, 0, 0},          // so a tiny debt costs nothing, but the line is booked
        {1, 0, 48, 0},
        {10, UserFinance::kBalanceCap, 12, 83333336},
        {10, std::numeric_limits<int64_t>::min() / 2, 16, std::numeric_limits<int32_t>::min()},
    };
    for (const auto& c : cases) {
        // Each row relies on this leaving no interest line and level 0: the second row expects no
        // line right after the first booked 250, and the loop below promotes from zero.
        setBalance(c.balance);
        for (int i = 0; i < c.level; ++i) finance().promoteInterestLevel();
        setWeek(2024, c.week);
        finance().handleMonthlyInterest();
        const MoneyEntry* line = finance().getEntry(FINANCE_INTEREST);
        // This has to be an ASSERT, because the line is dereferenced below whenever a booking is
        // expected.
        ASSERT_EQ(line != nullptr, c.booked.has_value()) << "level " << c.level << " week " << c.week;
        if (c.booked) {
            EXPECT_EQ(line->amount(), *c.booked) << "balance " << c.balance;
        }
    }
}

TEST_F(FinanceTest, InterestLevelPricesAndRates) {
    // The price at index n is the cost of leaving level n. At level 10 there is nothing left to
    // buy, and the last price is simply repeated.
    const int32_t prices[] = {5000,    10000,   25000,   75000,    150000,  350000,
                              1000000, 2500000, 5000000, 10000000, 10000000};
    for (int level = 0; level <= 10; ++level) {
        EXPECT_EQ(finance().interestLevel(), level);
        EXPECT_EQ(finance().getInterestIncCost(), prices[level]);
        EXPECT_FLOAT_EQ(finance().getInterestRate(), 0.01f * static_cast<float>(level));
        EXPECT_EQ(finance().isInterestMaxed(), level == 10);
        // The last pass promotes at level 10, which must leave the level where it is.
        finance().promoteInterestLevel();
    }
    EXPECT_EQ(finance().interestLevel(), 10);
    // Levels outside 0 to 10 have a rate of 0, so at the top the next rate reads 0 and not 0.11.
    EXPECT_FLOAT_EQ(finance().getInterestNextRate(), 0.0f);
    EXPECT_FLOAT_EQ(UserFinance::getInterestRateForLevel(11), 0.0f);
    EXPECT_FLOAT_EQ(UserFinance::getInterestRateForLevel(-1), 0.0f);
}

TEST_F(FinanceTest, ConsolidationCarriesTheCappedBalanceForward) {
    // With the starting cash this makes exactly 12000000000, above the cap. Only the capped amount
    // is carried into the new season.
    finance().addEntry(FINANCE_IAP, 12000000000 - 5000);
    finance().promoteInterestLevel();
    // The season change rewrites the ledger but must leave the balance remembered from the last
    // weekly processing alone.
    const int64_t remembered = finance().prevWeekBalance();
    finance().newSeason();
    EXPECT_EQ(finance().getEntryKeys(false), std::vector<std::string>{FINANCE_PREV_BALANCE_CF});
    EXPECT_EQ(entry(FINANCE_PREV_BALANCE_CF), UserFinance::kBalanceCap);
    EXPECT_EQ(finance().interestLevel(), 1);
    EXPECT_EQ(finance().prevWeekBalance(), remembered);

    // A debt is carried forward in full.
    setBalance(-4321);
    finance().consolodate();
    EXPECT_EQ(entry(FINANCE_PREV_BALANCE_CF), -4321);
}

TEST_F(FinanceTest, DebtMessageOnlyWhenTheBalanceTurnsNegative) {
    setBalance(10);
    // This run stores 10 as the remembered balance. The next run compares with it and sees the
    // step from 10 to -5.
    finance().weeklyProcessing();
    finance().addEntry(FINANCE_FINES, -15);
    finance().weeklyProcessing();
    EXPECT_EQ(countTitle("Finance_DebtTitle"), 1);
    // The balance goes from -5 to -20. It was negative already, so no second message is due.
    finance().addEntry(FINANCE_FINES, -15);
    finance().weeklyProcessing();
    EXPECT_EQ(countTitle("Finance_DebtTitle"), 1);
    EXPECT_EQ(finance().prevWeekBalance(), -20);
}

TEST_F(FinanceTest, ShopMessageIsDrawnOnlyInTheWeekTheMarkIsCrossed) {
    // The mark lies between 240000 and 260000. The first run only remembers the lower balance, so
    // that the second one sees the crossing.
    setBalance(240000);
    finance().weeklyProcessing();
    finance().addEntry(FINANCE_IAP, 20000);
    platform::RandomSource::game().script({2});  // randomInt(0, 4) == 2: the one-in-four chance
    finance().weeklyProcessing();
    EXPECT_EQ(countTitle("Finance_ShopTitle"), 1);

    finance().addEntry(FINANCE_IAP, 10000);
    // The winning draw is scripted again, so the missing message must come from the mark not being
    // crossed and not from the draw.
    platform::RandomSource::game().script({2});
    finance().weeklyProcessing();
    EXPECT_EQ(countTitle("Finance_ShopTitle"), 1);

    // Here the mark is crossed once more and only the draw differs: 1 loses where 2 won, and the
    // count stays at 1.
    setBalance(240000);
    finance().weeklyProcessing();
    finance().addEntry(FINANCE_IAP, 20000);
    platform::RandomSource::game().script({1});
    finance().weeklyProcessing();
    EXPECT_EQ(countTitle("Finance_ShopTitle"), 1);
}

TEST_F(FinanceTest, BalanceAchievementsCascadeAndTheMillionMessageComesOnce) {
    setBalance(0);
    finance().weeklyProcessing();
    // One jump from 0 to 2000000 passes several balance goals in the same week, and all those
    // reached must be earned together, not one a week.
    finance().addEntry(FINANCE_IAP, 2000000);
    finance().weeklyProcessing();
    for (uint32_t a : {1u, 2u, 3u}) EXPECT_TRUE(achievements().hasEarned(a)) << a;
    for (uint32_t a : {4u, 5u, 6u}) EXPECT_FALSE(achievements().hasEarned(a)) << a;
    EXPECT_EQ(countTitle("Finance_MillionTitle"), 1);
    // Two more weeks at the same balance must not post the message again.
    finance().weeklyProcessing();
    finance().weeklyProcessing();
    EXPECT_EQ(countTitle("Finance_MillionTitle"), 1);
    // Each of the three earned achievements posts one message, and the later weeks add none.
    EXPECT_EQ(countTitle("Achieve_AchievedTitle"), 3);
}

TEST_F(FinanceTest, DisplayNamesCoverExactlyTheTwentyEightKeys) {
    const auto& keys = UserFinance::allKeys();
    ASSERT_EQ(keys.size(), 28u);
    for (size_t i = 0; i < keys.size(); ++i) {
        // Text keys count from 1 and are padded to two digits: index 8 gives FinanceKey09 and
        // index 9 gives FinanceKey10.
        const std::string textKey = (i + 1 < 10 ? "FinanceKey0" : "FinanceKey") + std::to_string(i + 1);
        EXPECT_EQ(UserFinance::getEntryDisplayName(keys[i]), LanguageHelper::get(textKey));
        // A lookup that finds no text is expected to hand back the key itself, so equality here
        // means the text is missing.
        EXPECT_NE(LanguageHelper::get(textKey), textKey) << "no English text for " << textKey;
    }
    // The loop would still pass if names simply followed the list position and the list were
    // reordered. This ties one key to its number.
    EXPECT_EQ(UserFinance::getEntryDisplayName(FINANCE_TRAINING_PILLS), LanguageHelper::get("FinanceKey27"));
    EXPECT_EQ(UserFinance::getEntryDisplayName("FINANCE_NOPE"), std::nullopt);
}

TEST_F(FinanceTest, ArchiveKeepsLedgerLevelAndRememberedBalance) {
    finance().addEntry(FINANCE_PREV_BALANCE_CF, 123456789);
    finance().addEntry(FINANCE_STAFF_WAGES, -4250);
    finance().promoteInterestLevel();
    finance().promoteInterestLevel();
    // Weekly processing moves the remembered balance away from the starting 5000, so the
    // comparison after loading cannot pass on the default.
    finance().weeklyProcessing();
    auto loaded = roundTrip(finance());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->getEntryKeys(true), finance().getEntryKeys(true));
    for (const auto& key : finance().getEntryKeys(true))
        EXPECT_EQ(loaded->getEntry(key)->amount(), finance().getEntry(key)->amount()) << key;
    EXPECT_EQ(loaded->getBalance(), finance().getBalance());
    EXPECT_EQ(loaded->prevWeekBalance(), finance().prevWeekBalance());
    EXPECT_EQ(loaded->interestLevel(), 2);
}

// Whatever the week, a save and load gives back the same ledger, remembered balance,
// interest level and achievement flags: no money appears or vanishes, and a claimed reward
// stays claimed.
TEST_F(FinanceTest, SaveAndLoadAtAnyWeekKeepMoneyAndPaidFlags) {
    finance().promoteInterestLevel();
    // Achievement 9 is claimed with its reward booked, while 14 is earned and left unclaimed, so
    // both states go through every save.
    achievements().achievementGained(9);
    achievements().getFromType(9)->setClaimed(true);
    finance().addEntry(FINANCE_ACHIEVEMENT, 75000);
    achievements().achievementGained(14);
    for (int week : {0, 3, 25, 50, 51}) {
        setWeek(2023, week);
        finance().addEntry(FINANCE_GAME_EVENTS, 1000 + week);
        finance().weeklyProcessing();
        // In week 51 the season changes before the save, so a consolidated ledger is stored and
        // loaded as well.
        if (week == 51) finance().newSeason();
        // The amounts are copied out by value because loading replaces the finance object, and
        // pointers to its lines would not survive.
        std::map<std::string, int64_t> ledger;
        for (const auto& key : finance().getEntryKeys(true)) ledger[key] = entry(key);
        const int64_t remembered = finance().prevWeekBalance();
        ASSERT_TRUE(um().save());
        um().load();
        std::map<std::string, int64_t> loaded;
        for (const auto& key : finance().getEntryKeys(true)) loaded[key] = entry(key);
        EXPECT_EQ(loaded, ledger) << "week " << week;
        EXPECT_EQ(finance().prevWeekBalance(), remembered);
        EXPECT_EQ(finance().interestLevel(), 1);
        EXPECT_TRUE(achievements().getFromType(9)->claimed());
        EXPECT_TRUE(achievements().getFromType(14)->earned());
        EXPECT_FALSE(achievements().getFromType(14)->claimed());
        EXPECT_EQ(achievements().getClaimCount(), 1);
    }
}

// A damaged or hostile archive that files one line object under two keys must not make a
// booking under one key count under the other as well.
TEST_F(FinanceTest, LinesSharedInAnArchiveAreSeparatedOnLoading) {
    auto shared = std::make_shared<MoneyEntry>();
    shared->setAmount(1000);
    platform::KeyedArchiver coder;
    coder.encodeObjectDictionary("UserFinance.moneyDict",
                                 {{FINANCE_IAP, shared}, {FINANCE_GAME_REWARDS, shared}});
    // The highest level is 10, so a stored 99 has to come back as 10.
    coder.encodeInt32("UserFinance.interestLevel", 99);
    platform::KeyedUnarchiver decoder(coder.finish());
    UserFinance loaded;
    loaded.initWithCoder(decoder);
    // Both keys count their 1000. After 500 more under one key the sum must be 2500; a line still
    // shared would give 3000.
    EXPECT_EQ(loaded.getBalance(), 2000);
    loaded.addEntry(FINANCE_IAP, 500);
    EXPECT_EQ(loaded.getEntry(FINANCE_GAME_REWARDS)->amount(), 1000);
    EXPECT_EQ(loaded.getBalance(), 2500);
    EXPECT_EQ(loaded.interestLevel(), 10);
}

// In the weekly tick the week's business profit and sponsor pay are booked before the
// interest is worked out, and the staff wages only after it.
TEST_F(FinanceTest, TheWeeklyTickBooksIncomeBeforeInterestAndWagesAfter) {
    setBalance(1000000);
    finance().promoteInterestLevel();
    // The purchase costs 75000, which is why that amount is taken off in the expected sum below.
    investments().buy(*WorldTables::investments().investments()[0]);
    endorsements().giveEndorsement(std::make_shared<UserEndorsementEntry>(3, 40, 1000));
    auto coach = std::make_shared<StaffFitnessCoach>();
    coach->buildStaffWithReputation(20, true, "Jo", "Smith");
    coach->signContractMinWeeks(0, 500);
    staff().employ(coach);
    // processWeek moves on to week 4, a week in which interest is due.
    setWeek(2024, 3);
    um().processWeek();
    // The interest base is the cash after the purchase plus the business profit and the sponsor's
    // 1000. The 500 in wages is left out because it is booked later.
    const int64_t beforeInterest = 1000000 - 75000 + entry(FINANCE_INVEST_INCOME) + 1000;
    EXPECT_EQ(entry(FINANCE_INTEREST), UserFinance::monthlyInterest(0.01f, beforeInterest));
    EXPECT_EQ(entry(FINANCE_STAFF_WAGES), -500);
    // The balance is remembered after the interest and before the wages, so the current balance
    // ends 500 below it.
    EXPECT_EQ(finance().prevWeekBalance(), beforeInterest + entry(FINANCE_INTEREST));
    EXPECT_EQ(finance().getBalance(), finance().prevWeekBalance() - 500);
}

}  // namespace
}  // namespace velmora::test
