// The week clock and the per-career settings text.
#include <limits>

#include "CareerCoreFixture.h"
#include "career/UserSeason.h"
#include "career/UserSettings.h"

namespace velmora::test {
namespace {

using ClockTest = CareerCoreFixture;

// The week number starts at 0 in a 52-week year, and the year is 2021 plus the whole years played:
// 103 is 52 + 51, the last week of 2022. The negative rows expect division that truncates toward
// zero, so -1 stays in 2021 as week -1 and -51 is no season end.
TEST_F(ClockTest, YearWeekAndSeasonEndFollowTheWeekCount) {
    const struct {
        int32_t weeks, year, week;
        bool seasonEnd;
    } cases[] = {{0, 2021, 0, false},   {51, 2021, 51, true},  {52, 2022, 0, false},   {103, 2022, 51, true},
                 {104, 2023, 0, false}, {-1, 2021, -1, false}, {-51, 2021, -51, false}};
    for (const auto& c : cases) {
        UserSeason s;
        s.setWeeksPlayed(c.weeks);
        EXPECT_EQ(s.getCurrentYear(), c.year) << c.weeks;
        EXPECT_EQ(s.getCurrentWeekOfYearNo(), c.week) << c.weeks;
        EXPECT_EQ(s.isEndOfSeason(), c.seasonEnd) << c.weeks;
    }
    UserSeason s;
    // The displayed week is one higher than the stored one, so a fresh clock at week 0 reads as
    // Week 1.
    EXPECT_EQ(s.getDateString(), "2021: Week 1");
}

TEST_F(ClockTest, WeeksRemainingUntilAYear) {
    // A later year counts to its first week: 2 * 52 - 10 = 94 for 2023. The current year or a past
    // one counts to the end of the current year, so 2020 gives 52 - 10 = 42.
    const struct {
        int32_t weeks, year, expected;
    } cases[] = {{0, 2021, 52}, {51, 2021, 1}, {10, 2023, 94}, {10, 2022, 42}, {10, 2020, 42}};
    for (const auto& c : cases) {
        UserSeason& clock = *um().userSeason();
        clock.setWeeksPlayed(c.weeks);
        EXPECT_EQ(clock.weeksRemainingUntil(c.year), c.expected) << c.weeks << " to " << c.year;
    }
}

TEST_F(ClockTest, ExtremeCountsAndYearsNeitherWrapNorOverflow) {
    UserSeason s;
    // The counter stays at its maximum instead of wrapping to a negative week.
    s.setWeeksPlayed(std::numeric_limits<int32_t>::max());
    s.weeklyProcessing();
    EXPECT_EQ(s.getWeeksPlayed(), std::numeric_limits<int32_t>::max());
    s.setWeeksPlayed(10);
    EXPECT_EQ(s.weeksRemainingUntil(std::numeric_limits<int32_t>::min()), 42);
    // The distance in weeks to this year exceeds int32_t, so the result is held at the maximum.
    EXPECT_EQ(s.weeksRemainingUntil(std::numeric_limits<int32_t>::max()),
              std::numeric_limits<int32_t>::max());
}

using SettingsTest = CareerCoreFixture;

// The order is filter, more info, auto play, speed, vibrate, sort. Any nonzero number reads as
// true, text that is no number reads as false, and fields after the sixth are ignored. An
// out-of-range speed or sort falls back to its own default without spoiling its neighbours.
TEST_F(SettingsTest, ParsesFieldsByPositionWithDefaultsForMissingOnes) {
    const struct {
        const char* text;
        bool filter, moreInfo, autoPlay;
        int32_t speed;
        bool vibrate;
        int32_t sort;
    } cases[] = {
        {"0|0|0|1|1|0", false, false, false, 1, true, 0},
        {"1|1", true, true, false, 1, true, 0},
        {"0|0|1|8|0|1", false, false, true, 8, false, 1},
        {"", false, false, false, 1, true, 0},
        {"0|0|0|32|1|0|7|9", false, false, false, 32, true, 0},
        {"0|0|0|-5|1|0", false, false, false, 1, true, 0},  // damaged speed: default
        {"0|0|0|1000000|1|3", false, false, false, 1, true, 0},
        {"x|2|y", false, true, false, 1, true, 0},
    };
    for (const auto& c : cases) {
        UserSettings s;
        s.parseLoadString(c.text);
        EXPECT_EQ(s.staffSearchFilterRep(), c.filter) << c.text;
        EXPECT_EQ(s.abilityMoreInfo(), c.moreInfo) << c.text;
        EXPECT_EQ(s.fightAuto(), c.autoPlay) << c.text;
        EXPECT_EQ(s.fightSpeed(), c.speed) << c.text;
        EXPECT_EQ(s.fightVibrate(), c.vibrate) << c.text;
        EXPECT_EQ(s.specialSort(), c.sort) << c.text;
    }
    UserSettings fresh;
    EXPECT_EQ(fresh.buildSaveString(), "0|0|0|1|1|0");
    fresh.setFightSpeed(32);
    // Saving and loading must agree on field order, which this round trip checks with a
    // non-default speed.
    UserSettings copy;
    copy.parseLoadString(fresh.buildSaveString());
    EXPECT_EQ(copy.fightSpeed(), 32);
}

}  // namespace
}  // namespace velmora::test
