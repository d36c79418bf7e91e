// Calendar arithmetic across year ends and daylight-saving changes, week and weekday
// helpers, day-only comparisons, builders and date texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "ScopedTimeZone.h"
#include "foundation/TimeHelper.h"
#include "platform/random/RandomSource.h"

namespace velmora {
namespace {

using test::ScopedTimeZone;

// Checks TimeHelper against dates whose answers are known, in a fixed zone so that the machine's
// own setting cannot change them. local() builds a date from fields given year first, reordering
// them for a builder that wants day, month, year, then second, minute, hour. text() turns results
// back into local fields, so most checks compare readable strings, while the daylight-saving
// checks also compare raw seconds. The fixture sets the zone before a test body runs, which
// matters because both building and reading a date depend on it.
Date local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return TimeHelper::buildDateAndTimeWithDay(d, mo, y, s, mi, h);
}

// Takes an optional so that results of addToDate and plain dates can both be passed. An empty one
// becomes "(none)", which fails a comparison with a readable message instead of dereferencing
// nothing.
std::string text(const std::optional<Date>& date) {
    return date ? TimeHelper::dateToString(*date, "yyyy-MM-dd HH:mm:ss") : "(none)";
}

class TimeHelperTest : public ::testing::Test {
protected:
    // London is on GMT in winter and one hour ahead in summer, so the changes of 31 March and 27
    // October 2024 fall inside the tested dates. A fresh fixture is built for each test, and with
    // it the zone.
    ScopedTimeZone zone_{test::kLondon};
};

TEST_F(TimeHelperTest, BuildersReadBackAsLocalFieldsAndRunOn) {
    // 30 March 2024 10:00 in London is still GMT.
    EXPECT_EQ(local(2024, 3, 30, 10).secondsSince1970(), 1711792800);
    // Out-of-range days run on into the next month: day 40 less January's 31 days leaves 9
    // February.
    EXPECT_EQ(text(local(2024, 1, 40)), "2024-02-09 00:00:00");
    // Day 0 is the day before the first, which gives the last day of the previous month whatever
    // its length.
    EXPECT_EQ(text(TimeHelper::buildDate(0, 3, 2024)), "2024-02-29 00:00:00");
    // January's 31 days and February's 29 make 60, so day 60 of a leap year is 29 February.
    EXPECT_EQ(text(TimeHelper::buildDateWithDayNo(60, 2024)), "2024-02-29 00:00:00");
    // 2023 has 365 days, so day 366 is the first day of 2024.
    EXPECT_EQ(text(TimeHelper::buildDateWithDayNo(366, 2023)), "2024-01-01 00:00:00");
    EXPECT_EQ(TimeHelper::getDayOfYearNo(31, 12, 2024), 366);
    EXPECT_EQ(TimeHelper::getDayOfYearNo(31, 12, 2023), 365);
}

TEST_F(TimeHelperTest, AddToDateInCalendarTerms) {
    struct Case {
        Date from;
        int days, weeks, months, years;
        const char* expected;
    };
    // The time of day stays as it was, and a day the target month lacks is pulled back to its last
    // one: 31 March less a month is 29 February 2024, and 29 February plus a year is 28 February
    // 2025. Four years on the 29th exists again and is kept.
    const Case cases[] = {
        {local(2024, 1, 31, 9), 0, 0, 1, 0, "2024-02-29 09:00:00"},  // leap February
        {local(2023, 1, 31, 9), 0, 0, 1, 0, "2023-02-28 09:00:00"},
        {local(2024, 3, 31, 9), 0, 0, -1, 0, "2024-02-29 09:00:00"},
        {local(2023, 12, 31, 23, 30), 1, 0, 0, 0, "2024-01-01 23:30:00"},  // across the year end
        {local(2023, 12, 15), 0, 0, 1, 0, "2024-01-15 00:00:00"},
        {local(2024, 1, 1), -1, 0, 0, 0, "2023-12-31 00:00:00"},
        {local(2023, 12, 28), 0, 1, 0, 0, "2024-01-04 00:00:00"},
        {local(2024, 2, 29), 0, 0, 0, 1, "2025-02-28 00:00:00"},
        {local(2024, 2, 29), 0, 0, 0, 4, "2028-02-29 00:00:00"},
        {local(2024, 1, 31), 1, 0, 1, 0, "2024-03-01 00:00:00"},       // month first, then days
        {local(2024, 3, 30, 10), 1, 0, 0, 0, "2024-03-31 10:00:00"},   // into summer time
        {local(2024, 10, 26, 10), 1, 0, 0, 0, "2024-10-27 10:00:00"},  // out of summer time
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(TimeHelper::addToDate(c.from, c.days, c.weeks, c.months, c.years)), c.expected)
            << text(c.from) << " +" << c.days << "d " << c.weeks << "w " << c.months << "m " << c.years
            << "y";
}

// A calendar day keeps the wall-clock time, so its length in seconds varies. From 10:00 on 30
// March to 10:00 on 31 March one hour is skipped, leaving 23; in October one hour is repeated,
// making 25.
TEST_F(TimeHelperTest, DaylightSavingDaysAreShorterAndLongerInSeconds) {
    const Date beforeSpring = local(2024, 3, 30, 10);
    const Date beforeAutumn = local(2024, 10, 26, 10);
    EXPECT_EQ(TimeHelper::addToDate(beforeSpring, 1, 0, 0, 0)->secondsSince(beforeSpring), 23 * 3600);
    EXPECT_EQ(TimeHelper::addToDate(beforeAutumn, 1, 0, 0, 0)->secondsSince(beforeAutumn), 25 * 3600);
    // Adding time is absolute: 24 hours over the spring change reads 11:00 local.
    EXPECT_EQ(text(TimeHelper::addToTime(beforeSpring, 24, 0, 0)), "2024-03-31 11:00:00");
    // The arguments are hours, minutes and seconds, so 86400 seconds must land exactly where 24
    // hours did.
    EXPECT_EQ(text(TimeHelper::addToTime(beforeSpring, 0, 0, 86400)), "2024-03-31 11:00:00");
    // The parts are signed and summed: 10:00 plus 1 hour, less 30 minutes, less 1 second is
    // 10:29:59.
    EXPECT_EQ(text(TimeHelper::addToTime(beforeSpring, 1, -30, -1)), "2024-03-30 10:29:59");
}

// An empty date passes through as empty even when there is an amount to add; neither call falls
// back to the present or the epoch.
TEST_F(TimeHelperTest, NoDateInGivesNoDateOut) {
    EXPECT_FALSE(TimeHelper::addToDate(std::nullopt, 1, 0, 0, 0));
    EXPECT_FALSE(TimeHelper::addToTime(std::nullopt, 0, 0, 3600));
}

// Differences are signed, second argument minus first, and cut towards zero, so an incomplete unit
// counts as nothing in either direction.
TEST_F(TimeHelperTest, DifferencesCountCompleteUnitsOnly) {
    struct Case {
        Date from, to;
        int64_t secs, mins, days, weeks, months, years;
    };
    // Seconds and minutes measure elapsed time, the other units follow the calendar. That is why
    // 82800 seconds over the spring change is still one day, while 86340 seconds in May is none,
    // forwards or backwards. 31 January to 29 February is a full month because the 31st is pulled
    // back to the month's last day; ending on 28 February falls a day short.
    const Case cases[] = {
        // 10:00 to 09:59 the next day: one minute short of a day.
        {local(2024, 5, 1, 10), local(2024, 5, 2, 9, 59), 86340, 1439, 0, 0, 0, 0},
        {local(2024, 5, 2, 9, 59), local(2024, 5, 1, 10), -86340, -1439, 0, 0, 0, 0},
        {local(2024, 5, 2, 10), local(2024, 5, 1, 10), -86400, -1440, -1, 0, 0, 0},
        // Across the spring change a calendar day has 23 hours.
        {local(2024, 3, 30, 12), local(2024, 3, 31, 12), 82800, 1380, 1, 0, 0, 0},
        {local(2023, 12, 25), local(2024, 1, 8), 1209600, 20160, 14, 2, 0, 0},
        {local(2023, 12, 25), local(2024, 1, 7, 23, 59, 59), 1209599, 20159, 13, 1, 0, 0},
        {local(2024, 1, 31), local(2024, 2, 29), 2505600, 41760, 29, 4, 1, 0},
        {local(2024, 1, 31), local(2024, 2, 28), 2419200, 40320, 28, 4, 0, 0},
        {local(2023, 3, 15), local(2024, 3, 14, 23), 31618800, 526980, 365, 52, 11, 0},
        {local(2024, 3, 15), local(2023, 3, 15), -31622400, -527040, -366, -52, -12, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(text(c.from) + " -> " + text(c.to));
        EXPECT_EQ(TimeHelper::secsBetweenDate(c.from, c.to), c.secs);
        EXPECT_EQ(TimeHelper::minsBetweenDate(c.from, c.to), c.mins);
        EXPECT_EQ(TimeHelper::daysBetweenDate(c.from, c.to), c.days);
        EXPECT_EQ(TimeHelper::weeksBetweenDate(c.from, c.to), c.weeks);
        EXPECT_EQ(TimeHelper::monthsBetweenDate(c.from, c.to), c.months);
        EXPECT_EQ(TimeHelper::getElpasedMonths(c.from, c.to), c.months);
        EXPECT_EQ(TimeHelper::getElpasedYears(c.from, c.to), c.years);
    }
    // The real difference is -0.9 seconds. Rounding it down would give -1, cutting it towards zero
    // gives 0.
    EXPECT_EQ(TimeHelper::secsBetweenDate(Date::fromSecondsSince1970(10.9), Date::fromSecondsSince1970(10)),
              0);
}

TEST_F(TimeHelperTest, TimesNoCalendarCanPlaceNeverOverflow) {
    // Such times can come from a damaged keychain item or a wild server answer: fields read as
    // the epoch's and second counts saturate instead of converting out of range.
    const Date epoch = Date::fromSecondsSince1970(0);
    // Weekdays count from Sunday as 1, so the 5 expected here is Thursday, the weekday of 1
    // January 1970. NaN and infinity take the same path as the huge finite values.
    for (double bad : {std::nan(""), 1e300, -1e300, HUGE_VAL}) {
        const Date date = Date::fromSecondsSince1970(bad);
        EXPECT_EQ(TimeHelper::getYearNo(date), 1970) << bad;
        EXPECT_EQ(TimeHelper::getDayOfWeek(date), 5) << bad;
    }
    // The sign picks the limit, and minutes saturate at the full 64-bit limit too, not at a
    // sixtieth of it. NaN has no sign to follow and counts as no difference.
    EXPECT_EQ(TimeHelper::secsBetweenDate(epoch, Date::fromSecondsSince1970(1e300)), INT64_MAX);
    EXPECT_EQ(TimeHelper::minsBetweenDate(epoch, Date::fromSecondsSince1970(-1e300)), INT64_MIN);
    EXPECT_EQ(TimeHelper::secsBetweenDate(epoch, Date::fromSecondsSince1970(std::nan(""))), 0);
    // Calendar differences fall back to average unit lengths instead of walking from the epoch.
    const Date far = Date::fromSecondsSince1970(1e300);
    EXPECT_EQ(TimeHelper::daysBetweenDate(epoch, far), INT64_MAX);
    EXPECT_EQ(TimeHelper::getElpasedYears(far, epoch), INT64_MIN);
    EXPECT_EQ(TimeHelper::monthsBetweenDate(epoch, Date::fromSecondsSince1970(std::nan(""))), 0);
    // This count still fits in 64 bits, so it is not saturated: 2e15 / 86400 is 23148148148.1, cut
    // to whole days.
    EXPECT_EQ(TimeHelper::daysBetweenDate(epoch, Date::fromSecondsSince1970(2e15)), 23148148148);
}

TEST_F(TimeHelperTest, AgeTurnsOnTheBirthday) {
    const Date birth = local(2000, 6, 15, 12);
    EXPECT_EQ(TimeHelper::getAgeFromDate(birth, local(2024, 6, 14, 23, 59)), 23);
    EXPECT_EQ(TimeHelper::getAgeFromDate(birth, local(2024, 6, 15, 12)), 24);
    // Someone born on 29 February completes a year on 28 February when there is no 29th, so the
    // age here is 23 and not 22. This agrees with how addToDate shortens the same date.
    EXPECT_EQ(TimeHelper::getAgeFromDate(local(2000, 2, 29), local(2023, 2, 28)), 23);
}

TEST_F(TimeHelperTest, FieldReaders) {
    const Date d = local(2024, 3, 31, 13, 4, 5);  // a Sunday in summer time
    EXPECT_EQ(TimeHelper::getYearNo(d), 2024);
    EXPECT_EQ(TimeHelper::getMonthNo(d), 3);
    EXPECT_EQ(TimeHelper::getDayNo(d), 31);
    EXPECT_EQ(TimeHelper::getHourNo(d), 13);
    EXPECT_EQ(TimeHelper::getMinuteNo(d), 4);
    EXPECT_EQ(TimeHelper::getSecondNo(d), 5);
    // The week is numbered from Sunday as 1 to Saturday as 7.
    EXPECT_EQ(TimeHelper::getDayOfWeek(d), 1);
    // 31 days of January, 29 of February and 31 of March make 91. The next check shows that three
    // pattern letters pad the number to three digits.
    EXPECT_EQ(TimeHelper::getDayOfYearNo(d), 91);
    EXPECT_EQ(TimeHelper::dateToString(d, "DDD"), "091");
}

TEST_F(TimeHelperTest, WeekdaysFollowTheLocalZone) {
    // Replaces the fixture's London zone for this body. As a local object it is destroyed before
    // the fixture's member, so the two zones are undone in reverse order.
    ScopedTimeZone berlin(test::kBerlin);
    // Sunday 10 March 2024 00:30 in Berlin is still Saturday 23:30 in UTC.
    const Date sundayEarly = Date::fromSecondsSince1970(1710027000);
    EXPECT_EQ(TimeHelper::getDayOfWeek(sundayEarly), 1);
    EXPECT_EQ(TimeHelper::getHourNo(sundayEarly), 0);
    EXPECT_EQ(TimeHelper::getDayOfWeek(local(2024, 3, 9, 23, 59)), 7);
    EXPECT_EQ(TimeHelper::getDayOfWeek(local(2024, 3, 11)), 2);
}

TEST_F(TimeHelperTest, WeeksBeginOnSundayAndWeekOneHoldsTheFirstOfJanuary) {
    struct Case {
        Date date;
        int64_t week;
    };
    // 31 December 2023 is a Sunday whose week contains 1 January 2024, so it is already week 1
    // while the Saturday before is week 52. In 2022 the first of January was a Saturday and filled
    // week 1 alone, which pushes 31 December to week 53.
    const Case cases[] = {
        {local(2024, 1, 1), 1},    {local(2024, 1, 6), 1},    {local(2024, 1, 7), 2},
        {local(2023, 12, 31), 1},  {local(2023, 12, 30), 52}, {local(2023, 1, 1), 1},
        {local(2020, 12, 26), 52}, {local(2020, 12, 27), 1},  {local(2022, 12, 31), 53},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeHelper::getWeekOfYearNo(c.date), c.week) << text(c.date);

    // The first day of week 1 can lie in the year before: 1 January 2024 was a Monday, so its week
    // began on 31 December 2023. 1 January 2023 was itself a Sunday and needs no step back.
    EXPECT_EQ(text(TimeHelper::buildDateWithWeekNo(1, 2024)), "2023-12-31 00:00:00");
    EXPECT_EQ(text(TimeHelper::buildDateWithWeekNo(2, 2024)), "2024-01-07 00:00:00");
    EXPECT_EQ(text(TimeHelper::buildDateWithWeekNo(1, 2023)), "2023-01-01 00:00:00");
    EXPECT_EQ(text(TimeHelper::getWeekBegining(local(2024, 1, 3, 15))), "2023-12-31 00:00:00");
    EXPECT_EQ(text(TimeHelper::getWeekBegining(local(2024, 1, 7, 15))), "2024-01-07 00:00:00");
    // The start lies on the other side of the clock change. Taking 30 days and 15 hours off as
    // plain seconds would give 23:00 on 29 February.
    EXPECT_EQ(text(TimeHelper::getMonthBegining(local(2024, 3, 31, 15))), "2024-03-01 00:00:00");
    EXPECT_EQ(text(TimeHelper::getYearBegining(local(2024, 3, 31, 15))), "2024-01-01 00:00:00");
}

TEST_F(TimeHelperTest, DayOnlyComparisonsIgnoreTheTimeOfDay) {
    const Date morning = local(2024, 6, 1, 0, 0, 1);
    const Date evening = local(2024, 6, 1, 23, 59, 59);
    // Only one second after evening, yet a different day, so the checks below would catch a
    // comparison by elapsed time.
    const Date nextDay = local(2024, 6, 2, 0, 0, 0);
    EXPECT_FALSE(TimeHelper::isDateBeforeIgnoreTime(morning, evening));
    EXPECT_FALSE(TimeHelper::isDateAfterIgnoreTime(evening, morning));
    EXPECT_TRUE(TimeHelper::isDateOnOfAfterIgnoreTime(morning, evening));
    EXPECT_TRUE(TimeHelper::isDateBeforeIgnoreTime(evening, nextDay));
    EXPECT_TRUE(TimeHelper::isDateAfterIgnoreTime(nextDay, evening));
    EXPECT_FALSE(TimeHelper::isDateOnOfAfterIgnoreTime(evening, nextDay));
    // Callers get exactly -1, 0 or 1, ordered by the first date against the second.
    EXPECT_EQ(TimeHelper::compareYearMonthDayOnly(morning, evening), 0);
    EXPECT_EQ(TimeHelper::compareYearMonthDayOnly(evening, nextDay), -1);
    EXPECT_EQ(TimeHelper::compareYearMonthDayOnly(nextDay, morning), 1);
    EXPECT_TRUE(TimeHelper::sameYearMonthDay(morning, evening));
    EXPECT_TRUE(TimeHelper::sameYearMonthDay(evening, 1, 6, 2024));
    EXPECT_FALSE(TimeHelper::sameYearMonthDay(nextDay, 1, 6, 2024));
    EXPECT_TRUE(TimeHelper::sameMonthDay(morning, local(1999, 6, 1, 12)));
    EXPECT_TRUE(TimeHelper::sameYearMonth(morning, local(2024, 6, 30)));
    EXPECT_FALSE(TimeHelper::sameYear(evening, local(2025, 6, 1)));
    EXPECT_EQ(TimeHelper::zeroTime(evening), local(2024, 6, 1));
}

TEST_F(TimeHelperTest, BetweenCountsBothEndDaysWhole) {
    // Both bounds are at noon, so a comparison of full times would reject 00:01 on the first day
    // and 23:59 on the last; both must be accepted.
    const Date start = local(2024, 6, 1, 12);
    const Date end = local(2024, 6, 3, 12);
    EXPECT_TRUE(TimeHelper::isDateBetween(local(2024, 6, 3, 23, 59), start, end));
    EXPECT_TRUE(TimeHelper::isDateBetween(local(2024, 6, 1, 0, 1), start, end));
    EXPECT_TRUE(TimeHelper::isDateBetween(local(2024, 6, 2), start, end));
    EXPECT_FALSE(TimeHelper::isDateBetween(local(2024, 6, 4), start, end));
    EXPECT_FALSE(TimeHelper::isDateBetween(local(2024, 5, 31, 23, 59), start, end));
}

TEST_F(TimeHelperTest, ZeroTimeOnDaylightSavingDaysIsLocalMidnight) {
    // Midnight comes before the clocks move, so it is still GMT. Taking 15 hours off 15:00 summer
    // time would give 23:00 on 30 March.
    EXPECT_EQ(TimeHelper::zeroTime(local(2024, 3, 31, 15)).secondsSince1970(), 1711843200);
    EXPECT_EQ(text(TimeHelper::zeroTime(local(2024, 10, 27, 23))), "2024-10-27 00:00:00");
}

TEST_F(TimeHelperTest, PatternsAndStylesInEnglish) {
    const Date d = local(2024, 3, 7, 14, 5, 9);
    struct Case {
        const char* pattern;
        const char* expected;
    };
    // Quoted letters are copied as they stand, and a doubled quote inside them yields one quote. A
    // single y writes the full year where yy writes two digits, and D is not padded: 31 + 29 + 7
    // is 67.
    const Case cases[] = {
        {"dd/MM/yy", "07/03/24"},
        {"MMMM yyyy", "March 2024"},
        {"MMM yyyy", "Mar 2024"},
        {"EEEE d MMMM", "Thursday 7 March"},
        {"EEE, d MMM y", "Thu, 7 Mar 2024"},
        {"h:mm a", "2:05 PM"},
        {"'at' HH:mm:ss", "at 14:05:09"},
        {"'o''clock' H", "o'clock 14"},
        {"D", "67"},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeHelper::dateToString(d, c.pattern), c.expected) << c.pattern;

    EXPECT_EQ(TimeHelper::dateToVeryShortString(d), "07/03/24");
    EXPECT_EQ(TimeHelper::dateToMonthYearString(d), "March 2024");
    EXPECT_EQ(TimeHelper::dateToMonthYearStringShort(d), "Mar 2024");
    EXPECT_EQ(TimeHelper::dateToShortString(d), "07/03/2024");
    EXPECT_EQ(TimeHelper::dateLocalisedString(d), "07/03/2024");
    EXPECT_EQ(TimeHelper::dateAndTimeToShortString(d), "07/03/2024, 14:05");
    EXPECT_EQ(TimeHelper::dateTimeToShortString(d), "07/03/2024, 14:05");
    EXPECT_EQ(TimeHelper::dateToMediumString(d), "7 Mar 2024");
    EXPECT_EQ(TimeHelper::dateToLongString(d), "7 March 2024");
    EXPECT_EQ(TimeHelper::dateToDDMMMString(d), "7 Mar");
    EXPECT_EQ(TimeHelper::dateToDDMMMMString(d), "7 March");
    EXPECT_EQ(TimeHelper::dateToMediumNoCenturyString(d), "7 Mar, 24");
    EXPECT_EQ(TimeHelper::dateDescription(Date::fromSecondsSince1970(1711792800)),
              "2024-03-30 10:00:00 +0000");
    EXPECT_EQ(TimeHelper::dateDescription(std::nullopt), "(null)");
}

TEST_F(TimeHelperTest, DateFromStringReadsOnlyTextThatFits) {
    EXPECT_EQ(TimeHelper::dateFromString("07/03/2024", "dd/MM/yyyy"), local(2024, 3, 7));
    EXPECT_EQ(TimeHelper::dateFromString("7 March 2024 14:05", "d MMMM yyyy HH:mm"),
              local(2024, 3, 7, 14, 5));
    // Month names are matched without regard to case.
    EXPECT_EQ(TimeHelper::dateFromString("7 mar 2024", "d MMM yyyy"), local(2024, 3, 7));
    EXPECT_EQ(TimeHelper::dateFromString("2:05 PM 29/02/2024", "h:mm a dd/MM/yyyy"),
              local(2024, 2, 29, 14, 5));
    // 12 AM is hour 0 of the day, not hour 12.
    EXPECT_EQ(TimeHelper::dateFromString("12:00 AM 01/01/2024", "h:mm a dd/MM/yyyy"), local(2024, 1, 1, 0));
    // A day of the year and a year are enough to place a date; no month is needed.
    EXPECT_EQ(TimeHelper::dateFromString("060 2024", "DDD yyyy"), local(2024, 2, 29));
    // Parsing is strict where the builders are lenient: 31 February is refused instead of running
    // on into March. Left-over text and wrong separators are refused too.
    for (const char* bad : {"", "abc", "31/02/2024", "29/02/2023", "07/13/2024", "07/03/2024 extra",
                            "07-03-2024", "7 Marsh 2024"})
        EXPECT_FALSE(TimeHelper::dateFromString(bad, "dd/MM/yyyy")) << bad;
    EXPECT_FALSE(TimeHelper::dateFromString("25:00", "HH:mm"));
}

TEST_F(TimeHelperTest, BirthDatesUseTheExclusiveUpperBounds) {
    const Date reference = local(2024, 7, 1);
    auto& random = platform::RandomSource::game();
    // Each scripted number is added to the lowest allowed value, drawn in the order day, month,
    // year. All zeros give 1 January of 2024 - 30 = 1994; the later year draw of 11 gives 1994 +
    // 11 = 2005.
    random.script({0, 0, 0});  // lowest day, month and year
    EXPECT_EQ(text(TimeHelper::buildDateOfBirth(reference, 18, 30)), "1994-01-01 00:00:00");
    random.script({26, 10, 11});  // highest of each: day 27, month 11, year 2024 - 18 - 1
    EXPECT_EQ(text(TimeHelper::buildDateOfBirth(reference, 18, 30)), "2005-11-27 00:00:00");
    // A fixed seed makes the 200 dates the same on each run. Ages 20 to 25 allow the years 2024 -
    // 25 = 1999 up to 2024 - 20 - 1 = 2003.
    random.seed(7);
    for (int i = 0; i < 200; ++i) {
        const Date birth = TimeHelper::buildDateOfBirth(reference, 20, 25);
        EXPECT_GE(TimeHelper::getYearNo(birth), 1999);
        EXPECT_LE(TimeHelper::getYearNo(birth), 2003);
        EXPECT_LE(TimeHelper::getMonthNo(birth), 11);
        EXPECT_LE(TimeHelper::getDayNo(birth), 27);
    }
}

}  // namespace
}  // namespace velmora
