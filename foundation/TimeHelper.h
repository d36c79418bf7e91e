// Real-world calendar arithmetic, day-only comparisons, calendar fields, date builders and
// date texts over one Gregorian calendar in the local time zone. Weeks begin on Sunday and
// week 1 of a year is the week holding 1 January. Texts are English whatever the locale:
// month and weekday names are fixed, and the style-based texts use British day-first forms.
// Game time (weeks and seasons) does not come through here.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/Date.h"

namespace velmora {

class TimeHelper {
public:
    // Arithmetic: months and years keep the day of month where it exists and fall back to
    // the month's last day (31 January + 1 month = end of February); days and weeks keep
    // the local clock time across daylight-saving changes. No date in gives no date out.
    static std::optional<Date> addToDate(const std::optional<Date>& date, int32_t days, int32_t weeks,
                                         int32_t months, int32_t years);
    static std::optional<Date> addToTime(const std::optional<Date>& date, int32_t hours, int32_t mins,
                                         int32_t secs);

    // Complete units from `from` to `to`; negative when `to` is earlier.
    static int64_t secsBetweenDate(Date from, Date to);
    static int64_t minsBetweenDate(Date from, Date to);
    static int64_t daysBetweenDate(Date from, Date to);
    static int64_t weeksBetweenDate(Date from, Date to);
    static int64_t monthsBetweenDate(Date from, Date to);
    static int64_t getElpasedMonths(Date from, Date to);
    static int64_t getElpasedYears(Date from, Date to);
    static int64_t getAgeFromDate(Date birth, Date reference);

    // Calendar fields in the local zone.
    static int64_t getYearNo(Date date);
    static int64_t getMonthNo(Date date);       // 1..12
    static int64_t getDayNo(Date date);         // 1..31
    static int64_t getHourNo(Date date);        // 0..23
    static int64_t getMinuteNo(Date date);      // 0..59
    static int64_t getSecondNo(Date date);      // 0..60
    static int64_t getDayOfWeek(Date date);     // 1 Sunday .. 7 Saturday
    static int64_t getWeekOfYearNo(Date date);  // 1..53
    static int64_t getDayOfYearNo(Date date);   // 1..366
    static int64_t getDayOfYearNo(int32_t day, int32_t month, int32_t year);

    // Comparisons by local day; the time of day counts only when the days differ.
    static bool sameYear(Date a, Date b);
    static bool sameYearMonth(Date a, Date b);
    static bool sameYearMonthDay(Date a, Date b);
    static bool sameYearMonthDay(Date date, int32_t day, int32_t month, int32_t year);
    static bool sameMonthDay(Date a, Date b);
    static bool isDateBeforeIgnoreTime(Date a, Date b);
    static bool isDateAfterIgnoreTime(Date a, Date b);
    static bool isDateOnOfAfterIgnoreTime(Date a, Date b);
    static bool isDateBetween(Date date, Date startDate, Date endDate);
    static int compareYearMonthDayOnly(Date a, Date b);  // -1, 0, 1
    static Date zeroTime(Date date);

    // Builders: out-of-range fields run on into the next unit (day 40 of January is 9 February).
    static Date buildDateAndTimeWithDay(int32_t day, int32_t month, int32_t year, int32_t sec, int32_t min,
                                        int32_t hour);
    static Date buildDate(int32_t day, int32_t month, int32_t year);
    static Date buildDateWithWeekNo(int32_t week, int32_t year);  // that week's Sunday, 00:00
    static Date buildDateWithDayNo(int32_t dayNo, int32_t year);
    static Date getWeekBegining(Date date);
    static Date getMonthBegining(Date date);
    static Date getYearBegining(Date date);
    // A random birth date: day 1..27, month 1..11, year (y - highestAge)..(y - lowestAge - 1)
    // where y is the reference year, drawn in that order from the game's random source.
    static Date buildDateOfBirth(Date reference, int32_t lowestAge, int32_t highestAge);

    // Texts. Patterns use the usual date-pattern letters: y yy yyyy, M MM MMM MMMM, d dd,
    // D DDD, E EEE EEEE, H HH, h hh, m mm, s ss, a, 'literal' ('' is a quote).
    static std::string dateToString(Date date, const std::string& pattern);
    // Nil when the text does not fit the pattern or names an impossible date.
    static std::optional<Date> dateFromString(const std::string& text, const std::string& pattern);
    static std::string dateLocalisedString(Date date);          // 17/03/2024
    static std::string dateToShortString(Date date);            // 17/03/2024
    static std::string dateAndTimeToShortString(Date date);     // 17/03/2024, 14:05
    static std::string dateTimeToShortString(Date date);        // 17/03/2024, 14:05
    static std::string dateToMediumString(Date date);           // 17 Mar 2024
    static std::string dateToLongString(Date date);             // 17 March 2024
    static std::string dateToVeryShortString(Date date);        // 17/03/24
    static std::string dateToMonthYearString(Date date);        // March 2024
    static std::string dateToMonthYearStringShort(Date date);   // Mar 2024
    static std::string dateToDDMMMString(Date date);            // 17 Mar
    static std::string dateToDDMMMMString(Date date);           // 17 March
    static std::string dateToMediumNoCenturyString(Date date);  // 17 Mar, 24
    // For log lines: "2024-03-17 14:05:00 +0000" in UTC, "(null)" for no date.
    static std::string dateDescription(const std::optional<Date>& date);
};

}  // namespace velmora
