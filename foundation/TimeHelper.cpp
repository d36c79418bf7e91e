// Calendar arithmetic and date texts over the C library's local time (localtime_r, mktime).
#include "foundation/TimeHelper.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cmath>
#include <ctime>
#include <string_view>
#include <tuple>
#include <vector>

#include "foundation/HelperMaths.h"

namespace velmora {
namespace {

constexpr std::array<const char*, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                     "May",       "June",     "July",     "August",
                                                     "September", "October",  "November", "December"};
constexpr std::array<const char*, 12> kMonthShort = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<const char*, 7> kWeekdayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                      "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 7> kWeekdayShort = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// The local calendar fields of one instant.
struct Fields {
    int64_t year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    double fraction = 0;  // below one second
    int weekday = 5;      // 1 Sunday .. 7 Saturday
    int yearDay = 1;      // 1..366
    long gmtOffset = 0;
};

Fields localFields(Date date) {
    const double seconds = date.secondsSince1970();
    const double whole = std::floor(seconds);
    Fields f;
    // A time the calendar cannot place (NaN, infinite, or beyond time_t) reads as the epoch's
    // fields rather than converting out of range.
    if (!(std::fabs(whole) < 9.0e18)) return f;
    const time_t t = static_cast<time_t>(whole);
    struct tm tm {};
    if (!localtime_r(&t, &tm)) return f;
    f.year = int64_t{tm.tm_year} + 1900;
    f.month = tm.tm_mon + 1;
    f.day = tm.tm_mday;
    f.hour = tm.tm_hour;
    f.minute = tm.tm_min;
    f.second = tm.tm_sec;
    f.fraction = seconds - whole;
    f.weekday = tm.tm_wday + 1;
    f.yearDay = tm.tm_yday + 1;
    f.gmtOffset = tm.tm_gmtoff;
    return f;
}

// A Gregorian month on average: 365.2425 days / 12.
constexpr double kAverageMonthSeconds = 2629746.0;

// A count cut toward zero; NaN gives 0 and counts beyond 64 bits saturate.
int64_t wholeCount(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 9.2e18) return INT64_MAX;
    if (v <= -9.2e18) return INT64_MIN;
    return static_cast<int64_t>(std::trunc(v));
}

int clampToInt(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, INT_MIN / 2, INT_MAX / 2));
}

// The local date and time of these fields; out-of-range fields run on into the next unit.
Date fromLocal(int64_t year, int64_t month, int64_t day, int64_t hour, int64_t minute, int64_t second,
               double fraction = 0) {
    struct tm tm {};
    tm.tm_year = clampToInt(year - 1900);
    tm.tm_mon = clampToInt(month - 1);
    tm.tm_mday = clampToInt(day);
    tm.tm_hour = clampToInt(hour);
    tm.tm_min = clampToInt(minute);
    tm.tm_sec = clampToInt(second);
    tm.tm_isdst = -1;
    const time_t t = mktime(&tm);
    return Date::fromSecondsSince1970(static_cast<double>(t) + fraction);
}

bool isLeapYear(int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int64_t year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

int64_t floorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t civilDayNumber(int64_t y, int m, int d) {
    y -= m <= 2;
    const int64_t era = floorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

Date addMonths(Date date, int64_t months, int64_t days) {
    const Fields f = localFields(date);
    const int64_t index = f.year * 12 + (f.month - 1) + months;
    const int64_t year = floorDiv(index, 12);
    const int month = static_cast<int>(index - year * 12) + 1;
    const int day = std::min(f.day, daysInMonth(year, month));
    return fromLocal(year, month, int64_t{day} + days, f.hour, f.minute, f.second, f.fraction);
}

Date addDays(Date date, int64_t days) {
    return addMonths(date, 0, days);
}

// Whether the calendar can place the time (within some thirty million years of 1970).
bool placeable(Date date) {
    return std::fabs(date.secondsSince1970()) < 1.0e15;
}

// The number of whole units from `from` to `to`, starting from an estimate at most a
// unit or two off: the largest n (towards zero) with from + n units not past `to`. Times the
// calendar cannot place count in units of their average length, so the walk never runs
// away (or forever) on a time read back as the epoch's fields.
template <class Add>
int64_t wholeUnits(Date from, Date to, int64_t n, double averageUnitSeconds, Add add) {
    if (!placeable(from) || !placeable(to)) return wholeCount(to.secondsSince(from) / averageUnitSeconds);
    if (to >= from) {
        while (n > 0 && add(from, n) > to) --n;
        while (add(from, n + 1) <= to) ++n;
        return std::max<int64_t>(n, 0);
    }
    while (n < 0 && add(from, n) < to) ++n;
    while (add(from, n - 1) >= to) --n;
    return std::min<int64_t>(n, 0);
}

int64_t wholeMonths(Date from, Date to) {
    const Fields a = localFields(from), b = localFields(to);
    const int64_t estimate = (b.year * 12 + b.month) - (a.year * 12 + a.month);
    return wholeUnits(from, to, estimate, kAverageMonthSeconds,
                      [](Date d, int64_t n) { return addMonths(d, n, 0); });
}

std::tuple<int64_t, int, int> dayOf(Date date) {
    const Fields f = localFields(date);
    return {f.year, f.month, f.day};
}

std::string padded(int64_t value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

// One piece of a date pattern: a run of one pattern letter, or literal text.
struct Token {
    char letter = 0;  // 0 for literal text
    int count = 0;
    std::string literal;
};

std::vector<Token> tokenize(const std::string& pattern) {
    std::vector<Token> tokens;
    auto addLiteral = [&](char c) {
        if (tokens.empty() || tokens.back().letter != 0) tokens.push_back({});
        tokens.back().literal += c;
    };
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (c == '\'') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
                addLiteral('\'');
                i += 2;
                continue;
            }
            size_t j = i + 1;
            for (; j < pattern.size(); ++j) {
                if (pattern[j] != '\'') {
                    addLiteral(pattern[j]);
                } else if (j + 1 < pattern.size() && pattern[j + 1] == '\'') {
                    addLiteral('\'');
                    ++j;
                } else {
                    break;
                }
            }
            i = j + 1;
        } else if (std::isalpha(static_cast<unsigned char>(c))) {
            size_t j = i;
            while (j < pattern.size() && pattern[j] == c) ++j;
            tokens.push_back({c, static_cast<int>(j - i), {}});
            i = j;
        } else {
            addLiteral(c);
            ++i;
        }
    }
    return tokens;
}

std::string formatToken(const Token& t, const Fields& f) {
    switch (t.letter) {
        case 0:
            return t.literal;
        case 'y':
            return t.count == 2 ? padded(((f.year % 100) + 100) % 100, 2) : padded(f.year, t.count);
        case 'M':
        case 'L':
            if (t.count >= 4) return kMonthNames[f.month - 1];
            if (t.count == 3) return kMonthShort[f.month - 1];
            return padded(f.month, t.count);
        case 'd':
            return padded(f.day, t.count);
        case 'D':
            return padded(f.yearDay, t.count);
        case 'E':
            return t.count >= 4 ? kWeekdayNames[f.weekday - 1] : kWeekdayShort[f.weekday - 1];
        case 'H':
            return padded(f.hour, t.count);
        case 'h':
            return padded(f.hour % 12 == 0 ? 12 : f.hour % 12, t.count);
        case 'm':
            return padded(f.minute, t.count);
        case 's':
            return padded(f.second, t.count);
        case 'S': {
            std::string digits = padded(static_cast<int64_t>(f.fraction * 1e9), 9);
            return digits.substr(0, std::min<size_t>(t.count, 9));
        }
        case 'a':
            return f.hour < 12 ? "AM" : "PM";
        case 'Z': {
            const long minutes = std::labs(f.gmtOffset) / 60;
            return std::string(f.gmtOffset < 0 ? "-" : "+") + padded(minutes / 60, 2) +
                   padded(minutes % 60, 2);
        }
        default:
            return std::string(t.count, t.letter);
    }
}

// Reads the date fields a pattern names from a text.
class PatternReader {
public:
    explicit PatternReader(const std::string& text) : text_(text) {}

    bool readNumber(int minDigits, int maxDigits, int64_t& out) {
        size_t n = 0;
        out = 0;
        while (pos_ + n < text_.size() && static_cast<int>(n) < maxDigits &&
               std::isdigit(static_cast<unsigned char>(text_[pos_ + n]))) {
            out = out * 10 + (text_[pos_ + n] - '0');
            ++n;
        }
        if (static_cast<int>(n) < minDigits) return false;
        pos_ += n;
        return true;
    }

    // Index of the first name matching the text here (full names tried before short ones).
    template <size_t N>
    bool readName(const std::array<const char*, N>& full, const std::array<const char*, N>& shortNames,
                  int& index) {
        for (const auto* list : {&full, &shortNames}) {
            for (size_t i = 0; i < N; ++i) {
                if (matchesHere((*list)[i])) {
                    pos_ += std::string_view((*list)[i]).size();
                    index = static_cast<int>(i);
                    return true;
                }
            }
        }
        return false;
    }

    bool readLiteral(const std::string& literal) {
        if (text_.compare(pos_, literal.size(), literal) != 0) return false;
        pos_ += literal.size();
        return true;
    }

    bool matchesHere(std::string_view word) const {
        if (pos_ + word.size() > text_.size()) return false;
        for (size_t i = 0; i < word.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(text_[pos_ + i])) !=
                std::tolower(static_cast<unsigned char>(word[i])))
                return false;
        return true;
    }

    bool atEnd() const { return pos_ == text_.size(); }

private:
    const std::string& text_;
    size_t pos_ = 0;
};

struct ParsedFields {
    int64_t year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, yearDay = 0;
    bool pm = false, hasAmPm = false, twelveHour = false;
};

int64_t twoDigitYear(int64_t yy) {
    // The century that puts the year within 80 years before and 20 after this one.
    const int64_t thisYear = localFields(Date::now()).year;
    int64_t year = thisYear - thisYear % 100 + yy;
    if (year > thisYear + 20) year -= 100;
    if (year <= thisYear - 80) year += 100;
    return year;
}

bool readToken(PatternReader& in, const Token& t, ParsedFields& p) {
    const int width = std::max(t.count, 1);
    switch (t.letter) {
        case 0:
            return in.readLiteral(t.literal);
        case 'y':
            if (!in.readNumber(1, t.count == 2 ? 2 : std::max(width, 4), p.year)) return false;
            if (t.count == 2) p.year = twoDigitYear(p.year);
            return true;
        case 'M':
        case 'L':
            if (t.count >= 3) {
                int index = 0;
                if (!in.readName(kMonthNames, kMonthShort, index)) return false;
                p.month = index + 1;
                return true;
            }
            return in.readNumber(1, 2, p.month);
        case 'd':
            return in.readNumber(1, std::max(width, 2), p.day);
        case 'D':
            return in.readNumber(1, std::max(width, 3), p.yearDay);
        case 'E': {
            int index = 0;
            return in.readName(kWeekdayNames, kWeekdayShort, index);
        }
        case 'H':
            return in.readNumber(1, std::max(width, 2), p.hour);
        case 'h':
            p.twelveHour = true;
            return in.readNumber(1, std::max(width, 2), p.hour);
        case 'm':
            return in.readNumber(1, std::max(width, 2), p.minute);
        case 's':
            return in.readNumber(1, std::max(width, 2), p.second);
        case 'a':
            p.hasAmPm = true;
            if (in.readLiteral("AM") || in.readLiteral("am")) return true;
            p.pm = true;
            return in.readLiteral("PM") || in.readLiteral("pm");
        default:
            return in.readLiteral(std::string(t.count, t.letter));
    }
}

bool validFields(const ParsedFields& p) {
    if (p.month < 1 || p.month > 12 || p.hour > 23 || p.minute > 59 || p.second > 59) return false;
    if (p.twelveHour && (p.hour < 1 || p.hour > 12)) return false;
    if (p.yearDay != 0) return p.yearDay <= (isLeapYear(p.year) ? 366 : 365);
    return p.day >= 1 && p.day <= daysInMonth(p.year, static_cast<int>(p.month));
}

}  // namespace

// ---- arithmetic ----

std::optional<Date> TimeHelper::addToDate(const std::optional<Date>& date, int32_t days, int32_t weeks,
                                          int32_t months, int32_t years) {
    if (!date) return std::nullopt;
    return addMonths(*date, int64_t{months} + int64_t{years} * 12, int64_t{days} + int64_t{weeks} * 7);
}

std::optional<Date> TimeHelper::addToTime(const std::optional<Date>& date, int32_t hours, int32_t mins,
                                          int32_t secs) {
    if (!date) return std::nullopt;
    const int64_t seconds = int64_t{hours} * 3600 + int64_t{mins} * 60 + secs;
    return date->addingSeconds(static_cast<double>(seconds));
}

int64_t TimeHelper::secsBetweenDate(Date from, Date to) {
    return wholeCount(to.secondsSince(from));
}

int64_t TimeHelper::minsBetweenDate(Date from, Date to) {
    return wholeCount(to.secondsSince(from) / 60.0);
}

int64_t TimeHelper::daysBetweenDate(Date from, Date to) {
    const auto [ya, ma, da] = dayOf(from);
    const auto [yb, mb, db] = dayOf(to);
    const int64_t estimate = civilDayNumber(yb, mb, db) - civilDayNumber(ya, ma, da);
    return wholeUnits(from, to, estimate, 86400.0, [](Date d, int64_t n) { return addDays(d, n); });
}

int64_t TimeHelper::weeksBetweenDate(Date from, Date to) {
    return daysBetweenDate(from, to) / 7;
}

int64_t TimeHelper::monthsBetweenDate(Date from, Date to) {
    return wholeMonths(from, to);
}

int64_t TimeHelper::getElpasedMonths(Date from, Date to) {
    return wholeMonths(from, to);
}

int64_t TimeHelper::getElpasedYears(Date from, Date to) {
    const int64_t estimate = localFields(to).year - localFields(from).year;
    return wholeUnits(from, to, estimate, 12 * kAverageMonthSeconds,
                      [](Date d, int64_t n) { return addMonths(d, n * 12, 0); });
}

int64_t TimeHelper::getAgeFromDate(Date birth, Date reference) {
    return getElpasedYears(birth, reference);
}

// ---- fields ----

int64_t TimeHelper::getYearNo(Date date) {
    return localFields(date).year;
}
int64_t TimeHelper::getMonthNo(Date date) {
    return localFields(date).month;
}
int64_t TimeHelper::getDayNo(Date date) {
    return localFields(date).day;
}
int64_t TimeHelper::getHourNo(Date date) {
    return localFields(date).hour;
}
int64_t TimeHelper::getMinuteNo(Date date) {
    return localFields(date).minute;
}
int64_t TimeHelper::getSecondNo(Date date) {
    return localFields(date).second;
}
int64_t TimeHelper::getDayOfWeek(Date date) {
    return localFields(date).weekday;
}
int64_t TimeHelper::getDayOfYearNo(Date date) {
    return localFields(date).yearDay;
}

int64_t TimeHelper::getDayOfYearNo(int32_t day, int32_t month, int32_t year) {
    return getDayOfYearNo(buildDate(day, month, year));
}

int64_t TimeHelper::getWeekOfYearNo(Date date) {
    const Fields f = localFields(date);
    // The week's Saturday falling into the next year makes it week 1 of that year.
    const int daysInYear = isLeapYear(f.year) ? 366 : 365;
    if (f.yearDay + (7 - f.weekday) > daysInYear) return 1;
    const int jan1Weekday = ((f.weekday - 1) - (f.yearDay - 1) % 7 + 7) % 7;  // 0 Sunday
    return (f.yearDay - 1 + jan1Weekday) / 7 + 1;
}

// ---- comparisons ----

bool TimeHelper::sameYear(Date a, Date b) {
    return localFields(a).year == localFields(b).year;
}

bool TimeHelper::sameYearMonth(Date a, Date b) {
    const Fields fa = localFields(a), fb = localFields(b);
    return fa.year == fb.year && fa.month == fb.month;
}

bool TimeHelper::sameYearMonthDay(Date a, Date b) {
    return dayOf(a) == dayOf(b);
}

bool TimeHelper::sameYearMonthDay(Date date, int32_t day, int32_t month, int32_t year) {
    return dayOf(date) == std::tuple<int64_t, int, int>(year, month, day);
}

bool TimeHelper::sameMonthDay(Date a, Date b) {
    const Fields fa = localFields(a), fb = localFields(b);
    return fa.month == fb.month && fa.day == fb.day;
}

bool TimeHelper::isDateBeforeIgnoreTime(Date a, Date b) {
    return !sameYearMonthDay(a, b) && a < b;
}
bool TimeHelper::isDateAfterIgnoreTime(Date a, Date b) {
    return !sameYearMonthDay(a, b) && a > b;
}
bool TimeHelper::isDateOnOfAfterIgnoreTime(Date a, Date b) {
    return sameYearMonthDay(a, b) || a > b;
}

bool TimeHelper::isDateBetween(Date date, Date startDate, Date endDate) {
    return sameYearMonthDay(date, startDate) || sameYearMonthDay(date, endDate) ||
           (date >= startDate && date <= endDate);
}

int TimeHelper::compareYearMonthDayOnly(Date a, Date b) {
    const auto da = dayOf(a), db = dayOf(b);
    return da < db ? -1 : (da == db ? 0 : 1);
}

Date TimeHelper::zeroTime(Date date) {
    const Fields f = localFields(date);
    return fromLocal(f.year, f.month, f.day, 0, 0, 0);
}

// ---- builders ----

Date TimeHelper::buildDateAndTimeWithDay(int32_t day, int32_t month, int32_t year, int32_t sec, int32_t min,
                                         int32_t hour) {
    return fromLocal(year, month, day, hour, min, sec);
}

Date TimeHelper::buildDate(int32_t day, int32_t month, int32_t year) {
    return fromLocal(year, month, day, 0, 0, 0);
}

Date TimeHelper::buildDateWithWeekNo(int32_t week, int32_t year) {
    const int64_t jan1Weekday = getDayOfWeek(buildDate(1, 1, year)) - 1;
    return fromLocal(year, 1, 1 - jan1Weekday + (int64_t{week} - 1) * 7, 0, 0, 0);
}

Date TimeHelper::buildDateWithDayNo(int32_t dayNo, int32_t year) {
    return buildDate(dayNo, 1, year);
}

Date TimeHelper::getWeekBegining(Date date) {
    const Fields f = localFields(date);
    return fromLocal(f.year, f.month, int64_t{f.day} - (f.weekday - 1), 0, 0, 0);
}

Date TimeHelper::getMonthBegining(Date date) {
    const Fields f = localFields(date);
    return fromLocal(f.year, f.month, 1, 0, 0, 0);
}

Date TimeHelper::getYearBegining(Date date) {
    return fromLocal(localFields(date).year, 1, 1, 0, 0, 0);
}

Date TimeHelper::buildDateOfBirth(Date reference, int32_t lowestAge, int32_t highestAge) {
    const auto year = static_cast<int32_t>(getYearNo(reference));
    const int32_t day = HelperMaths::randomInt(1, 28);
    const int32_t month = HelperMaths::randomInt(1, 12);
    const int32_t birthYear = HelperMaths::randomInt(year - highestAge, year - lowestAge);
    return buildDate(day, month, birthYear);
}

// ---- texts ----

std::string TimeHelper::dateToString(Date date, const std::string& pattern) {
    const Fields f = localFields(date);
    std::string out;
    for (const Token& t : tokenize(pattern)) out += formatToken(t, f);
    return out;
}

std::optional<Date> TimeHelper::dateFromString(const std::string& text, const std::string& pattern) {
    PatternReader in(text);
    ParsedFields p;
    for (const Token& t : tokenize(pattern))
        if (!readToken(in, t, p)) return std::nullopt;
    if (!in.atEnd()) return std::nullopt;
    if (!validFields(p)) return std::nullopt;
    if (p.twelveHour && p.hasAmPm) p.hour = p.hour % 12 + (p.pm ? 12 : 0);
    if (p.yearDay != 0) return fromLocal(p.year, 1, p.yearDay, p.hour, p.minute, p.second);
    return fromLocal(p.year, p.month, p.day, p.hour, p.minute, p.second);
}

std::string TimeHelper::dateLocalisedString(Date date) {
    return dateToString(date, "dd/MM/yyyy");
}
std::string TimeHelper::dateToShortString(Date date) {
    return dateToString(date, "dd/MM/yyyy");
}
std::string TimeHelper::dateAndTimeToShortString(Date date) {
    return dateToString(date, "dd/MM/yyyy, HH:mm");
}
std::string TimeHelper::dateTimeToShortString(Date date) {
    return dateToString(date, "dd/MM/yyyy, HH:mm");
}
std::string TimeHelper::dateToMediumString(Date date) {
    return dateToString(date, "d MMM yyyy");
}
std::string TimeHelper::dateToLongString(Date date) {
    return dateToString(date, "d MMMM yyyy");
}
std::string TimeHelper::dateToVeryShortString(Date date) {
    return dateToString(date, "dd/MM/yy");
}
std::string TimeHelper::dateToMonthYearString(Date date) {
    return dateToString(date, "MMMM yyyy");
}
std::string TimeHelper::dateToMonthYearStringShort(Date date) {
    return dateToString(date, "MMM yyyy");
}
std::string TimeHelper::dateToDDMMMString(Date date) {
    return dateToString(date, "d MMM");
}
std::string TimeHelper::dateToDDMMMMString(Date date) {
    return dateToString(date, "d MMMM");
}

std::string TimeHelper::dateToMediumNoCenturyString(Date date) {
    return dateToString(date, "d MMM") + ", " + dateToString(date, "yy");
}

std::string TimeHelper::dateDescription(const std::optional<Date>& date) {
    if (!date) return "(null)";
    const time_t t = static_cast<time_t>(std::floor(date->secondsSince1970()));
    struct tm tm {};
    if (!gmtime_r(&t, &tm)) return "(null)";
    char buffer[64];
    strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S +0000", &tm);
    return buffer;
}

}  // namespace velmora
