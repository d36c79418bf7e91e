// Money and number texts: grouping, the currency switch, short units across unit boundaries
// and negatives, price rounding, significant digits, and the bounded format buffer.
#include <gtest/gtest.h>

#include <atomic>
#include <cinttypes>
#include <limits>
#include <thread>

#include "foundation/Helper.h"
#include "foundation/RKNumberFormatter.h"
#include "foundation/RKString.h"
#include "foundation/RemoteConfigFactory.h"

namespace velmora {
namespace {

// The magnitude of this value is one more than kMax64, so negating it overflows. The tables below
// use it to catch code that takes an absolute value in 64 bits.
constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();

// Each test starts from the remote switch's default (on) and leaves it that way.
class MoneyTextTest : public ::testing::Test {
protected:
    void SetUp() override { RemoteConfigFactory::closeFactory(); }
    void TearDown() override { RemoteConfigFactory::closeFactory(); }
    // The value is stored as text, "1" or "0", in the shared instance, so it affects every later
    // call until closeFactory() drops it.
    static void setShowCurrency(bool on) {
        RemoteConfigFactory::sharedInstance().setValueForKey(RemoteConfigFactory::kShowCurrencyKey,
                                                             on ? "1" : "0");
    }
};

TEST_F(MoneyTextTest, GroupedDigits) {
    // The sign does not count as a digit: -999 stays without a comma, and -1000 gets its first
    // one.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0"},
        {12, "12"},
        {123, "123"},
        {1234, "1,234"},
        {123456, "123,456"},
        {1234567, "1,234,567"},
        {-1, "-1"},
        {-999, "-999"},
        {-1000, "-1,000"},
        {-1234567, "-1,234,567"},
        {kMax64, "9,223,372,036,854,775,807"},
        {kMin64, "-9,223,372,036,854,775,808"},  // no overflow taking the absolute value
    };
    for (const auto& [value, text] : cases) {
        // The helper and the formatter are checked against the same table, so they cannot drift
        // apart.
        EXPECT_EQ(RKNumberFormatter::sharedInstance()->commasToLongLongNumber(value), text) << value;
        EXPECT_EQ(Helper::commasToLongLongNumber(value), text) << value;
    }
}

TEST_F(MoneyTextTest, FormatterCanBeDroppedAndRemade) {
    const auto first = RKNumberFormatter::sharedInstance();
    EXPECT_EQ(first, RKNumberFormatter::sharedInstance());
    // The first formatter is still held here, so its memory cannot be reused for the new one. That
    // makes the comparison of the two pointers below reliable.
    RKNumberFormatter::destroy();
    const auto second = RKNumberFormatter::sharedInstance();
    EXPECT_NE(first, second);
    EXPECT_EQ(first->commasToLongLongNumber(1000), "1,000");  // a held one keeps working
}

TEST_F(MoneyTextTest, CurrencySymbolFollowsTheRemoteSwitch) {
    EXPECT_EQ(Helper::getCurrencySymbol(), "$");
    // The symbol goes in front of the minus sign, not after it.
    EXPECT_EQ(Helper::commasToMoney(-1500), "$-1,500");
    // commasToLongLongNumber adds the symbol only when asked to, whereas commasToMoney follows the
    // remote switch.
    EXPECT_EQ(Helper::commasToLongLongNumber(1500, true), "$1,500");
    EXPECT_EQ(Helper::commasToLongLongNumber(1500), "1,500");
    EXPECT_EQ(Helper::moneyToShorthand(-2500), "$-2.5k");
    setShowCurrency(false);
    // With the switch off the symbol disappears completely and only the grouped number is left.
    EXPECT_EQ(Helper::commasToMoney(-1500), Helper::commasToLongLongNumber(-1500));
    EXPECT_EQ(Helper::moneyToShorthand(-2500), "-2.5k");
    // The explicit flag alone decides for the short form.
    EXPECT_EQ(Helper::moneyToShorthand(-2500, true), "$-2.5k");
}

TEST_F(MoneyTextTest, ShorthandAcrossUnitBoundaries) {
    // One decimal is kept by cutting, not rounding, and a zero decimal is dropped: 1050 is 1.05k,
    // cut to 1.0 and shown as "1k". Negative amounts are cut toward zero, so -1.25m gives "-1.2m".
    // No unit follows qd, so its whole part keeps growing and gets commas, up to 9,223.3qd.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0"},
        {999, "999"},
        {-250, "-250"},
        {1000, "1k"},
        {1050, "1k"},
        {1500, "1.5k"},
        {1700, "1.7k"},
        {1999, "1.9k"},
        {999999, "999.9k"},  // never rounded up to 1m
        {1000000, "1m"},
        {1250000, "1.2m"},
        {-1250000, "-1.2m"},
        {999999999, "999.9m"},
        {1000000000, "1bn"},
        {1000000000000, "1tr"},
        {1000000000000000, "1qd"},
        {2000000000000000000, "2,000qd"},
        {kMax64, "9,223.3qd"},
        {kMin64, "-9,223.3qd"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(Helper::moneyToShorthand(value, false), text) << value;
}

TEST_F(MoneyTextTest, AmountInUnits) {
    // The arguments are the amount, the size of one unit, the text put after the number, and
    // whether to show the symbol. The unit may be any size: 25 in units of 10 is 2.5.
    EXPECT_EQ(Helper::toMoneyUnit(2500, 1000, "k", true), "$2.5k");
    EXPECT_EQ(Helper::toMoneyUnit(-2500, 1000, "k", false), "-2.5k");
    EXPECT_EQ(Helper::toMoneyUnit(1234567, 1, "", false), "1,234,567");
    EXPECT_EQ(Helper::toMoneyUnit(25, 10, "x", false), "2.5x");
    EXPECT_EQ(Helper::toMoneyUnit(7, 0, "", false), "7");  // a unit below 1 counts as 1
}

TEST_F(MoneyTextTest, RoundMoneyAtEveryStepBoundary) {
    // Amounts below 50, negatives included, stay as they are. Above that the step grows with the
    // amount: 5 at 53, 10 at 105, 100 at 1,250. Ties go up: 162,500 lies midway between 150,000
    // and 175,000 and takes the higher. Each edge is tested on both sides because the step changes
    // there. The largest int32 must come back as a value that still fits the type.
    const std::pair<int32_t, int32_t> cases[] = {
        {-1000, -1000},
        {-7, -7},
        {0, 0},
        {49, 49},
        {50, 50},
        {52, 50},
        {53, 55},
        {99, 100},
        {100, 100},
        {105, 110},
        {999, 1000},
        {1000, 1000},
        {1249, 1200},
        {1250, 1300},
        {9999, 10000},
        {10000, 10000},
        {49999, 50000},
        {50000, 50000},
        {100000, 100000},
        {100001, 100000},
        {149999, 150000},
        {150000, 150000},
        {162500, 175000},
        {1000000, 1000000},
        {1000001, 1000000},
        {10000000, 10000000},
        {10000001, 10000000},
        {std::numeric_limits<int32_t>::max(), 2147000000},
    };
    for (const auto& [amount, rounded] : cases) EXPECT_EQ(Helper::roundMoney(amount), rounded) << amount;
}

TEST_F(MoneyTextTest, RoundLongLongMoney) {
    // At a step edge the result can fall while the amount rises: 1,009 rounds by tens to 1,010,
    // but 1,010 rounds by hundreds to 1,000. Ties go up, as 155,000 shows. For kMax64 the
    // neighbouring multiple, 9.3e18, would not fit in 64 bits, so the result must be 9.2e18.
    // Negative amounts are returned unchanged.
    const std::pair<int64_t, int64_t> cases[] = {
        // Steps: 10 up to 1,009; 100 from 1,010; 1,000 from 10,100; 10,000 from 101,000.
        {-5000, -5000},
        {100, 100},
        {101, 100},
        {105, 110},
        {1009, 1010},
        {1010, 1000},
        {1055, 1100},
        {10099, 10100},
        {10100, 10000},
        {100999, 101000},
        {150500, 150000},
        {155000, 160000},
        {kMax64, 9200000000000000000},
    };
    for (const auto& [amount, rounded] : cases)
        EXPECT_EQ(Helper::roundLongLongMoney(amount), rounded) << amount;
}

TEST_F(MoneyTextTest, RoundDownToMostSignificantDigits) {
    struct Case {
        int64_t amount;
        int32_t digits;
        int64_t expected;
    };
    // The minus sign uses up one of the digits: -12345 with 2 keeps "-1" and gives -10000, and
    // with 1 only the sign is left, so the result is 0. A count of 0 gives 0, while a negative
    // count, or one at least as long as the number, leaves the amount alone.
    const Case cases[] = {
        {123456, 2, 120000},
        {-12345, 2, -10000},
        {-12345, 1, 0},
        {987, 0, 0},
        {987, 3, 987},
        {987, 5, 987},
        {987, -1, 987},
        {12345, 4, 12340},
        {9, 1, 9},
        {kMin64, 2, -9000000000000000000},
        {kMax64, 1, 9000000000000000000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Helper::roundDownToMostSignificantDigits(c.amount, c.digits), c.expected)
            << c.amount << " to " << c.digits;
    }
}

TEST(RKStringTest, FormatsIntoTheSharedBufferAndCutsLongOutput) {
    EXPECT_EQ(RKString::stringWithFormat("%d:%02d", 1, 5), "1:05");
    EXPECT_EQ(RKString::stringWithFormat("%" PRId64, kMin64), "-9223372036854775808");
    const std::string longText(300, 'x');
    // The call without a size cuts at 127 characters, which leaves one byte of a 128-byte buffer
    // for the closing zero. An explicit size counts that byte too, so 8 leaves 7 characters and 0
    // leaves none.
    EXPECT_EQ(RKString::stringWithFormat("%s", longText.c_str()), std::string(127, 'x'));
    EXPECT_EQ(RKString::stringWithFormat(8, "%s", longText.c_str()), std::string(7, 'x'));
    EXPECT_EQ(RKString::stringWithFormat(0, "%s", "anything"), "");
    // A two-byte character cut in half is dropped, never left as a broken sequence.
    EXPECT_EQ(RKString::stringWithFormat(5, "ab\xC3\xA9\xC3\xA9"), "ab\xC3\xA9");
    // Three bytes fit here: "ab" and the first half of the two-byte character, which is then
    // removed. With size 5 above, four bytes fit and the character stays whole.
    EXPECT_EQ(RKString::stringWithFormat(4, "ab\xC3\xA9"), "ab");
}

TEST(RKStringTest, SharedBufferIsSafeFromSeveralThreads) {
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t) {
        // The thread number is captured by value because the loop variable changes while the
        // threads run. The counter is shared by reference and is atomic, since all the threads may
        // raise it.
        threads.emplace_back([t, &wrong] {
            for (int i = 0; i < 2000; ++i) {
                // Each thread's text begins with its own number, so output that another thread
                // wrote into the shared buffer shows up as a mismatch.
                if (RKString::stringWithFormat("%d-%d", t, i) != std::to_string(t) + "-" + std::to_string(i))
                    ++wrong;
            }
        });
    }
    // All threads must be joined before the counter is read, and destroying a thread that is still
    // joinable would end the program.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
}  // namespace velmora
