// Helper: money and number texts, time spans, display texts, styled texts, lists, network
// reads and device services.
#include "foundation/Helper.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "foundation/GameKeyFactory.h"
#include "foundation/GameLocale.h"
#include "foundation/LanguageHelper.h"
#include "foundation/RKNumberFormatter.h"
#include "foundation/RKString.h"
#include "foundation/RemoteConfigFactory.h"
#include "foundation/SortHelper.h"
#include "foundation/TextCodec.h"
#include "foundation/TextNumbers.h"
#include "foundation/TimeHelper.h"
#include "platform/display/Screen.h"
#include "platform/log/EscapedText.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/runloop/RunLoop.h"
#include "platform/text/Utf8.h"

namespace velmora {

namespace {

constexpr const char* kNoInternet = "No internet connection!";
constexpr const char* kServerTimePath = "/utils/datetime.php";

// One scale step of the shorthand money texts: amounts from unit upward are divided by it and get
// word as their ending.
struct MoneyUnit {
    uint64_t unit;
    const char* word;
};
// Largest first: the first unit the amount reaches is used.
constexpr MoneyUnit kMoneyUnits[] = {
    {1'000'000'000'000'000, "qd"},
    {1'000'000'000'000, "tr"},
    {1'000'000'000, "bn"},
    {1'000'000, "m"},
    {1'000, "k"},
};

// Indexed by shard type, so the order energy, defence, offence must match the image order in
// getShardImage. getShardName checks the range 0 to 2 before it reads here.
const char* const kShardKeys[] = {LanguageHelper::key("MiscShardEnergy"),
                                  LanguageHelper::key("MiscShardDefense"),
                                  LanguageHelper::key("MiscShardOffense")};

// Boxing class 0 is the top division; the key numbering runs the other way, and the
// legendary list (7) has its own key.
const char* const kClassKeys[] = {
    LanguageHelper::key("Ability_Class7"), LanguageHelper::key("Ability_Class6"),
    LanguageHelper::key("Ability_Class5"), LanguageHelper::key("Ability_Class4"),
    LanguageHelper::key("Ability_Class3"), LanguageHelper::key("Ability_Class2"),
    LanguageHelper::key("Ability_Class1"), LanguageHelper::key("Ability_Class8"),
};

// Indexed by the cause number and parallel to kCauseShort below. A new cause needs an entry at the
// same place in both arrays and a higher upper bound in boxingCauseToString.
const char* const kCauseKeys[] = {LanguageHelper::key("Cause_KO"), LanguageHelper::key("Cause_TKO"),
                                  LanguageHelper::key("Cause_UD"), LanguageHelper::key("Cause_MD"),
                                  LanguageHelper::key("Cause_SD"), LanguageHelper::key("Cause_RTD")};
const char* const kCauseShort[] = {"KO", "TKO", "UD", "MD", "SD", "RTD"};

// Seconds cut toward zero to whole seconds; NaN gives 0 and the infinities saturate.
long wholeSeconds(double seconds) {
    // NaN must go first: it fails both comparisons below and would reach the cast, which is
    // undefined for a value that long cannot hold.
    if (std::isnan(seconds)) return 0;
    // The bound sits a little under 2^63 (about 9.223e18), so everything that passes both checks
    // fits a 64-bit long.
    if (seconds >= 9.2e18) return std::numeric_limits<long>::max();
    if (seconds <= -9.2e18) return std::numeric_limits<long>::min();
    return static_cast<long>(seconds);
}

// Gives one attribute set to the full length of the text, counted in bytes as std::string counts.
// It serves the stroked texts and is also the fallback of highlight when there is nothing to mark.
Helper::StyledText wholeText(const std::string& text, const platform::TextAttributes& attributes) {
    Helper::StyledText styled{text, {}};
    styled.addAttributes(0, text.size(), attributes);
    return styled;
}

// The text with the first occurrence of the word in the highlight attributes and
// everything else in the normal ones.
Helper::StyledText highlight(const std::string& text, const std::string& word,
                             const platform::TextAttributes& normal,
                             const platform::TextAttributes& highlighted) {
    // find would report an empty word at position 0, so an empty word is treated as not found and
    // the whole text stays normal.
    const size_t p = word.empty() ? std::string::npos : text.find(word);
    if (p == std::string::npos) return wholeText(text, normal);
    // Three adjoining byte ranges cover the text. For "Win by KO now" and "KO", p is 7, giving
    // normal 0 to 6, highlighted 7 to 8 and normal for the last 4 bytes.
    Helper::StyledText styled{text, {}};
    styled.addAttributes(0, p, normal);
    styled.addAttributes(p, word.size(), highlighted);
    styled.addAttributes(p + word.size(), text.size() - p - word.size(), normal);
    return styled;
}

// Shared by the reputation and percent texts. It prints the value in full, cuts the text after the
// first decimal and then styles the whole part and the decimal digit separately.
Helper::StyledText smallDecimal(float value, const Helper::Font& font, bool percent) {
    // "%f" writes six decimals, and the cut below only drops characters, so 72.75 prints as
    // "72.750000" and becomes "72.7", not 72.8.
    std::string text = RKString::stringWithFormat("%f", static_cast<double>(value));
    const size_t point = text.find(GameLocale::kDecimalSeparator);
    // A text without a decimal point, such as the one printed for NaN or infinity, is left uncut
    // and takes the given font as a whole.
    const bool hasDecimal = point != std::string::npos && point + 1 < text.size();
    if (hasDecimal) text.resize(point + 2);
    // Measured before the percent sign is added, because the ranges below are counted from the
    // number alone.
    const size_t wholeLength = hasDecimal ? point : text.size();
    if (percent) text += "%";
    Helper::StyledText styled{text, {}};
    styled.addAttributes(0, wholeLength, platform::TextAttributes::fontOnly(font));
    if (hasDecimal) {
        styled.addAttributes(point + 1, 1,
                             platform::TextAttributes::colourAndFont(platform::Colour::grey(0.8),
                                                                     Helper::Font{font.name, font.size - 3}));
    }
    return styled;
}

}  // namespace

// --- Money and number texts ---

std::string Helper::getCurrencySymbol() {
    return GameLocale::kCurrencySymbol;
}

std::string Helper::commasToLongLongNumber(int64_t value, bool withSymbol) {
    const std::string digits = RKNumberFormatter::sharedInstance()->commasToLongLongNumber(value);
    // Both conditions are needed here: the caller's flag cannot force the symbol when the remote
    // switch is off, unlike in moneyToShorthand, where the flag decides alone.
    if (withSymbol && RemoteConfigFactory::sharedInstance().showCurrency())
        return getCurrencySymbol() + digits;
    return digits;
}

std::string Helper::commasToLongLongNumber(int64_t value) {
    return commasToLongLongNumber(value, false);
}

std::string Helper::commasToMoney(int64_t value) {
    return commasToLongLongNumber(value, true);
}

// Finds the largest unit the amount reaches and leaves the division to toMoneyUnit. 1,500 misses m
// and reaches k, giving "1.5k"; 999 reaches none and is written out as it is.
std::string Helper::moneyToShorthand(int64_t value, bool withSymbol) {
    // The size is compared without its sign, so -2,500 picks the same unit as 2,500; the sign is
    // put back when the text is built.
    const uint64_t m = RKNumberFormatter::magnitude(value);
    for (const MoneyUnit& unit : kMoneyUnits) {
        if (m >= unit.unit) return toMoneyUnit(value, static_cast<int64_t>(unit.unit), unit.word, withSymbol);
    }
    return (withSymbol ? getCurrencySymbol() : "") + (value < 0 ? "-" : "") +
           RKNumberFormatter::groupDigits(m);
}

std::string Helper::moneyToShorthand(int64_t value) {
    return moneyToShorthand(value, RemoteConfigFactory::sharedInstance().showCurrency());
}

std::string Helper::toMoneyUnit(int64_t amount, int64_t unit, const std::string& word, bool withSymbol) {
    // Tenths of units in exact integer arithmetic, cut toward zero: 999,999 in thousands is
    // 999.9, never 1,000. A unit below 1 counts as 1.
    const auto u = static_cast<unsigned __int128>(unit < 1 ? 1 : unit);
    // The product needs 128 bits: the largest 64-bit amount times 10 is about 9.2e19, beyond even
    // an unsigned 64-bit number. For -2,550 in thousands this gives 25 tenths, hence "-2.5k".
    const auto tenths = static_cast<unsigned __int128>(RKNumberFormatter::magnitude(amount)) * 10 / u;
    // The whole part is grouped too, since nothing lies above the largest unit: the highest
    // int64_t amount reads "9,223.3qd".
    std::string number = RKNumberFormatter::groupDigits(static_cast<uint64_t>(tenths / 10));
    const auto fraction = static_cast<unsigned>(tenths % 10);
    // A zero decimal is left out together with its point, so 2,000,000 reads "2m" and not "2.0m".
    if (fraction != 0) {
        number += GameLocale::kDecimalSeparator;
        number += static_cast<char>('0' + fraction);
    }
    return (withSymbol ? getCurrencySymbol() : "") + (amount < 0 ? "-" : "") + number + word;
}

// The step grows with the amount, and the result is the nearest multiple of it, halves going up.
// 78 has step 5 and becomes 80; 125,000 has step 10,000 and becomes 130,000. Negative amounts fall
// into the first band and come back unchanged.
int32_t Helper::roundMoney(int32_t amount) {
    int64_t step = 1;
    if (amount <= 49)
        step = 1;
    else if (amount <= 99)
        step = 5;
    else if (amount <= 999)
        step = 10;
    else if (amount <= 9'999)
        step = 100;
    else if (amount <= 49'999)
        step = 1'000;
    else if (amount <= 100'000)
        step = 5'000;
    else if (amount <= 149'999)
        step = 10'000;
    else if (amount <= 1'000'000)
        step = 25'000;
    else if (amount <= 10'000'000)
        step = 100'000;
    else
        step = 1'000'000;
    // step is 64 bits wide, so the addition cannot overflow near the top of int32_t. The result
    // fits as well: 2,147,483,647 rounds to 2,147,000,000.
    return static_cast<int32_t>((amount + step / 2) / step * step);
}

int64_t Helper::roundLongLongMoney(int64_t amount) {
    // This also returns zero and negative amounts unchanged, so the loop below works on positive
    // numbers alone.
    if (amount <= 100) return amount;
    // lower grows until the amount holds it at most 1,009 times, and the rounding step is ten
    // times lower. For 12,345 it stops at 100 (123 times), so the step is 1,000 and the result
    // 12,000; 12,500 would give 13,000. The bound makes 1,009 round by tens to 1,010, but 1,010 by
    // hundreds to 1,000.
    int64_t lower = 1;  // 10^(k-1)
    while (amount / lower > 1009) lower *= 10;
    // Adding half a step to an amount near the int64_t limit would overflow 64 bits, so the sum is
    // made in 128. The rounded value fits again: the largest amount comes down to 9.2e18.
    const __int128 step = static_cast<__int128>(lower) * 10;
    return static_cast<int64_t>((amount + step / 2) / step * step);
}

// Works on the decimal text instead of by division: 12,345 with 2 digits keeps "12", is padded to
// "12000" and is read back as a number. Zero digits give 0.
int64_t Helper::roundDownToMostSignificantDigits(int64_t amount, int32_t digits) {
    const std::string text = std::to_string(amount);
    // A negative digit count, or one that covers the whole text, leaves the amount as it is. This
    // check also keeps the length subtraction below from going under zero.
    if (digits < 0 || static_cast<size_t>(digits) >= text.size()) return amount;
    const std::string kept =
        text.substr(0, static_cast<size_t>(digits)) + std::string(text.size() - digits, '0');
    return TextNumbers::longLongValue(kept);
}

// --- Time spans ---

std::string Helper::intervalToMMSS(double seconds) {
    const long t = wholeSeconds(seconds);
    // Whole hours are dropped here, so 3,665 seconds gives "1:05", the same as 65 seconds. Callers
    // with longer spans need intervalToReadableTime.
    const long minutes = (t / 60) % 60;
    const long secs = t % 60;
    if (minutes == 0) return RKString::stringWithFormat("%ld", secs);
    return RKString::stringWithFormat("%ld:%02ld", minutes, secs);
}

std::string Helper::intervalToReadableTime(double seconds, bool compact) {
    const long t = wholeSeconds(seconds);
    const long d = t / 86400;
    const long h = (t % 86400) / 3600;
    const long m = (t / 60) % 60;
    const long s = t % 60;
    // The full form starts at the largest part that is not zero and then writes every smaller one,
    // so exactly one hour reads "1h 0m 0s" where the compact form gives "1h".
    if (!compact) {
        if (t >= 86400) return RKString::stringWithFormat("%ldd %ldh %ldm %lds", d, h, m, s);
        if (t >= 3600) return RKString::stringWithFormat("%ldh %ldm %lds", h, m, s);
        if (t >= 60) return RKString::stringWithFormat("%ldm %lds", m, s);
        return RKString::stringWithFormat("%lds", s);
    }
    if (t >= 86400) {
        if (h == 0 && m == 0 && s == 0) return RKString::stringWithFormat("%ldd", d);
        if (h >= 1 && m == 0 && s == 0) return RKString::stringWithFormat("%ldd %ldh", d, h);
        if (h >= 1 && m >= 1 && s == 0) return RKString::stringWithFormat("%ldd %ldh %ldm", d, h, m);
        return RKString::stringWithFormat("%ldd %ldh %ldm %lds", d, h, m, s);
    }
    // Below a day, a zero part is left out only at the end. 3,900 seconds gives "1h 5m", while
    // 3,605 gives "1h 0m 5s", because the minutes stand between two parts that are shown.
    if (t >= 3600) {
        if (m == 0 && s == 0) return RKString::stringWithFormat("%ldh", h);
        if (m >= 1 && s == 0) return RKString::stringWithFormat("%ldh %ldm", h, m);
        return RKString::stringWithFormat("%ldh %ldm %lds", h, m, s);
    }
    if (m >= 1 && s == 0) return RKString::stringWithFormat("%ldm", m);
    // A span of zero ends up here and reads "0s", so the compact text is not empty.
    if (m == 0) return RKString::stringWithFormat("%lds", s);
    return RKString::stringWithFormat("%ldm %lds", m, s);
}

std::string Helper::minsToHoursAndMinsString(int32_t minutes) {
    const int32_t hours = minutes / 60;
    const int32_t rest = minutes % 60;
    if (minutes >= 60 && rest >= 1) return RKString::stringWithFormat("%d hours, %d mins", hours, rest);
    if (minutes >= 60) return RKString::stringWithFormat("%d hours", hours);
    if (minutes >= 1) return RKString::stringWithFormat("%d mins", minutes);
    return {};
}

int32_t Helper::minsBetweenDates(Date a, Date b) {
    // The order of the arguments gives the sign: the result is positive when a is later than b.
    // Both 119 and 60 seconds count as 1 minute, and -119 seconds as -1.
    const double minutes = std::trunc(a.secondsSince(b) / 60);
    // Converting NaN or an out-of-range double to int32_t is undefined, so NaN becomes 0 and the
    // rest is clamped to the int32_t limits before the cast.
    if (std::isnan(minutes)) return 0;
    return static_cast<int32_t>(std::clamp(minutes, -2147483648.0, 2147483647.0));
}

// --- Numbers and colours ---

std::string Helper::suffix(int32_t n, bool grouped) {
    const int32_t r = n % 10;
    const char* ending = "th";
    if (r == 1 && n != 11)
        ending = "st";
    else if (r == 2 && n != 12)
        ending = "nd";
    else if (r == 3 && n != 13)
        ending = "rd";
    const std::string number = grouped ? commasToLongLongNumber(n) : std::to_string(n);
    return number + ending;
}

std::string Helper::suffix(int32_t n) {
    return suffix(n, false);
}

float Helper::roundFloatTo2DecimalPlaces(float x) {
    // std::round takes halves away from zero, so 0.125 becomes 0.13 and -0.125 becomes -0.13. The
    // result is still a binary float, so it may only be close to the two-decimal value.
    return std::round(x * 100.0f) / 100.0f;
}

Helper::Colour Helper::colourFromRGB(uint32_t rgb) {
    // The bits above the lowest 24 are ignored and the colour is fully opaque. 0xFF6666 gives red
    // 1.0 and green and blue 0.4 each.
    return Colour::rgba(((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, 1.0);
}

Helper::Colour Helper::colourFromRGBA(uint32_t rgba) {
    // Red sits in the top byte and alpha in the lowest, so a six-digit value meant for
    // colourFromRGB would have its parts shifted by one channel here.
    return Colour::rgba(((rgba >> 24) & 0xFF) / 255.0, ((rgba >> 16) & 0xFF) / 255.0,
                        ((rgba >> 8) & 0xFF) / 255.0, (rgba & 0xFF) / 255.0);
}

Helper::Colour Helper::getPercentColour(float fraction) {
    // Only this bound includes its own value: 0.8 is green, but exactly 0.6 is orange and exactly
    // 0.4 is the light red at the end. NaN fails the comparisons and gets that red too.
    if (fraction >= 0.8f) return platform::colours::green;
    if (fraction > 0.6f) return platform::colours::yellow;
    if (fraction > 0.4f) return platform::colours::orange;
    return colourFromRGB(0xFF6666);
}

// --- Images and display texts ---

std::string Helper::getStarImage(int32_t reputation) {
    // Each bound belongs to the lower image, so 30 is still StarNew1 and 31 is StarNew2. The bands
    // are 20 wide up to 70 and 10 wide from there to 90; negative values share StarNew0.
    if (reputation <= 10) return "StarNew0";
    if (reputation <= 30) return "StarNew1";
    if (reputation <= 50) return "StarNew2";
    if (reputation <= 70) return "StarNew3";
    if (reputation <= 80) return "StarNew4";
    if (reputation <= 90) return "StarNew5";
    return "StarNew6";
}

std::string Helper::getShardImage(int32_t shardType) {
    // Unlike getShardName, which gives none for an unknown type, this always returns a name:
    // anything other than 0 or 1 gets the offence image.
    if (shardType == 0) return "ShardFit";
    if (shardType == 1) return "ShardDef";
    return "ShardOff";
}

std::optional<std::string> Helper::getShardName(int32_t shardType, bool appendShard) {
    if (shardType < 0 || shardType > 2) return std::nullopt;
    std::string name = LanguageHelper::get(kShardKeys[shardType]);
    if (appendShard) name.append(" ").append(LanguageHelper::get("MiscShards"));
    return name;
}

std::string Helper::getBatteryLevelIcon(int32_t level) {
    // This name carries its file extension, while the star and shard names do not.
    return RKString::stringWithFormat("Battery%d.png", level);
}

std::optional<std::string> Helper::boxingClassToString(int64_t boxingClass) {
    // The bounds match the eight entries of kClassKeys: class 0 reads Ability_Class7, class 6
    // reads Ability_Class1 and class 7 reads Ability_Class8.
    if (boxingClass < 0 || boxingClass > 7) return std::nullopt;
    return LanguageHelper::get(kClassKeys[boxingClass]);
}

std::optional<std::string> Helper::boxingCauseToString(int64_t cause, bool shortVersion) {
    // Guards the reads of both cause arrays. The short form must always have a text to show and
    // falls back to "KO"; only the long form can report an unknown cause.
    const bool known = cause >= 0 && cause <= 5;
    if (shortVersion) return std::string(known ? kCauseShort[cause] : "KO");
    if (!known) return std::nullopt;
    return LanguageHelper::get(kCauseKeys[cause]);
}

// --- Styled texts ---

Helper::StyledText Helper::highlightWithAttribute(const std::string& text, const std::string& word,
                                                  Colour normal, Colour highlightColour) {
    return highlight(text, word, platform::TextAttributes::colour(normal),
                     platform::TextAttributes::colour(highlightColour));
}

// The word comes after the normal colour and font here, while highlightWithAttribute takes it
// second. Both end in the same search, so only the first occurrence is marked.
Helper::StyledText Helper::highlightWithAttributeFont(const std::string& text, Colour normal,
                                                      const Font& normalFont, const std::string& word,
                                                      Colour highlightColour, const Font& highlightFont) {
    return highlight(text, word, platform::TextAttributes::colourAndFont(normal, normalFont),
                     platform::TextAttributes::colourAndFont(highlightColour, highlightFont));
}

Helper::StyledText Helper::toHighlightedTextWithAtt(const std::string& text, Colour fill, Colour stroke,
                                                    double strokeWidth) {
    platform::TextAttributes attributes = platform::TextAttributes::colour(fill);
    attributes.strokeColour = stroke;
    attributes.strokeWidth = strokeWidth;
    return wholeText(text, attributes);
}

Helper::StyledText Helper::toHighlightedText(const std::string& text) {
    return toHighlightedTextWithAtt(text, platform::colours::white, platform::colours::black, -4);
}

Helper::StyledText Helper::getReputationAttributedString(float value, const Font& font) {
    return smallDecimal(value, font, false);
}

Helper::StyledText Helper::getPercentAttributedString(float value, const Font& font) {
    return smallDecimal(value, font, true);
}

// --- Lists and texts ---

std::string Helper::arrayToStringList(const std::vector<std::string>& list, bool andWord, bool sorted) {
    // A sorted copy is used when asked for, so the caller's list keeps its order.
    const std::vector<std::string> items = sorted ? SortHelper::sortStringsAlphabetically(list) : list;
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        // The and-word replaces the last comma. The size check keeps a single item from getting it
        // in front: one item gives "A", two give "A and B" and three give "A, B and C".
        if (andWord && items.size() >= 2 && i + 1 == items.size()) {
            out.append(" ").append(LanguageHelper::get("MiscAnd")).append(" ");
        } else if (i > 0) {
            out += ", ";
        }
        out += items[i];
    }
    return out;
}

std::optional<std::string> Helper::stringBetweenStrings(const std::string& text, const std::string& open,
                                                        const std::string& close) {
    const size_t p = text.find(open);
    if (p == std::string::npos) return std::nullopt;
    const size_t start = p + open.size();
    // The search for the closing text starts behind the opening one, so both may be the same, such
    // as a pair of quotes. When they touch, the result is an empty text and not none.
    const size_t end = text.find(close, start);
    if (end == std::string::npos) return std::nullopt;
    return text.substr(start, end - start);
}

std::string Helper::reverseString(const std::string& text) {
    // Reversing the bytes would break characters that take several bytes in UTF-8, so the text is
    // turned into code points first and encoded again afterwards.
    std::u32string points = TextCodec::toCodePoints(text);
    std::reverse(points.begin(), points.end());
    return TextCodec::fromCodePoints(points);
}

std::string Helper::removeAllCharsNotInSet(const std::string& text, const std::string& allowed) {
    // Both texts are compared as code points, so an allowed character of several bytes matches
    // only as a whole. Order and repeats in the allowed text make no difference, and an empty one
    // removes everything.
    const std::u32string set = TextCodec::toCodePoints(allowed);
    std::u32string points = TextCodec::toCodePoints(text);
    std::erase_if(points, [&set](char32_t c) { return set.find(c) == std::u32string::npos; });
    return TextCodec::fromCodePoints(points);
}

std::string Helper::mixUpString(const std::string& text) {
    static const char kVowels[] = {'a', 'e', 'i', 'o', 'u'};
    static const char kSwaps[] = {'e', 'a', 'o', 'i', 'v'};
    std::string out = text;
    // The vowels are tried in table order, not in text order: "boxer" becomes "boxar", because e
    // is tried before o. Capitals are not matched, and a text without a lower-case vowel comes
    // back unchanged.
    for (size_t v = 0; v < sizeof kVowels; ++v) {
        const size_t at = out.find(kVowels[v]);
        if (at == std::string::npos) continue;
        out[at] = kSwaps[v];
        // One swap is enough, and going on could undo it: "cat" becomes "cet", and the next round
        // would find that e and turn it back into a.
        break;
    }
    return out;
}

// --- Network, identity and device ---

bool Helper::isInternetConnectionAvailable() {
    if (platform::HttpClient::serverReachable()) return true;
    platform::logLine("%s", kNoInternet);
    return false;
}

std::optional<std::string> Helper::getFielAtURL(const std::string& url) {
    if (!isInternetConnectionAvailable()) {
        platform::logLine("%s", kNoInternet);
        return std::nullopt;
    }
    platform::HttpResult result = platform::HttpClient::get(url);
    // A failed request and a body that is not UTF-8 look the same to the caller: none.
    if (!result.ok || !platform::Utf8::isValid(result.body)) return std::nullopt;
    // The body is a member of a local object, which the language does not move by itself on
    // return; the explicit move saves copying a long text.
    return std::move(result.body);
}

Date Helper::parseServerTime(const std::string& body) {
    if (!platform::Utf8::isValid(body)) return Date::fromSecondsSince1970(0);
    // TextNumbers reads the number at the front of the body. The result can still be far outside
    // any calendar, which the check below handles.
    const double seconds = TextNumbers::doubleValue(body);
    // Beyond about 30,000 years either way the calendar cannot place the time; such an answer
    // is as wrong as none, and 1970 fails the server clock's year check all the same.
    if (!std::isfinite(seconds) || std::fabs(seconds) > 1e12) return Date::fromSecondsSince1970(0);
    return Date::fromSecondsSince1970(seconds);
}

std::optional<Date> Helper::getCurrentDateTimeFromTolvaneServer() {
    if (!isInternetConnectionAvailable()) {
        platform::logLine("%s", kNoInternet);
        return std::nullopt;
    }
    const std::string url = platform::HttpClient::serverUrl(kServerTimePath);
    // With an empty address no request is made, and a default-built result goes through the same
    // check as a real answer.
    const platform::HttpResult result = url.empty() ? platform::HttpResult{} : platform::HttpClient::get(url);
    if (!result.ok) {
        platform::logWarning("nsdata download failed");
        return std::nullopt;
    }
    // None means that no answer came. An answer that cannot be read still gives a date, namely
    // 1970, so callers have to check the date as well as its presence.
    const Date date = parseServerTime(result.body);
    // The body is escaped because it is written to the log exactly as the server sent it. The
    // temporary strings behind both c_str calls live until the whole statement ends.
    platform::logLine("String returned from the site is: %s and date is:%s",
                      platform::escapedForLog(result.body).c_str(),
                      TimeHelper::dateDescription(date).c_str());
    return date;
}

// Checks only the form: a scheme, "//" and a host that is not empty. Any well-formed scheme
// passes, and no connection is made.
bool Helper::isValidURL(const std::string& text) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    const auto isSchemeChar = [](char c) {
        // The cast is needed because the character tests are undefined for negative values, which
        // bytes above 127 have where char is signed.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    };
    // isSchemeChar also accepts digits and signs, so the rule that a scheme begins with a letter
    // needs its own test. Reading text[0] is valid because the colon is not at position 0.
    if (!std::isalpha(static_cast<unsigned char>(text[0]))) return false;
    if (!std::all_of(text.begin(), text.begin() + static_cast<long>(colon), isSchemeChar)) return false;
    // When fewer than two characters follow the colon, the comparison simply fails. Passing it
    // also guarantees that hostStart is no further than the end of the text, as substr requires.
    if (text.compare(colon + 1, 2, "//") != 0) return false;
    const size_t hostStart = colon + 3;
    const size_t hostEnd = text.find_first_of("/?#", hostStart);
    std::string authority =
        text.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    // The user part goes before the port, because it may hold a colon of its own: "me:x@host"
    // would otherwise be cut at that colon and lose its host. "me@host:80" becomes "host:80" and
    // then "host".
    const size_t at = authority.rfind('@');
    if (at != std::string::npos) authority.erase(0, at + 1);
    const size_t port = authority.rfind(':');
    // An IPv6 host in brackets has colons inside it, so with a "]" present nothing is cut. The
    // port may stay then, since the last check only needs a host without blanks.
    if (port != std::string::npos && authority.find(']') == std::string::npos) authority.erase(port);
    return !authority.empty() && authority.find_first_of(" \t\r\n") == std::string::npos;
}

std::string Helper::getUUIDWithExtraData() {
    return GameKeyFactory::getGameUUID();
}

platform::Size Helper::getScreenSize() {
    return platform::Screen::mainSize();
}

platform::Rect Helper::getScreenRect() {
    return {{0, 0}, getScreenSize()};
}

float Helper::screenScaleHeight(float x) {
    // A screen 320 high leaves x unchanged and one 640 high doubles it. Width is scaled separately
    // from 480, so the two factors differ on screens of another shape.
    return static_cast<float>(getScreenSize().height / 320.0 * x);
}

float Helper::screenScaleWidth(float x) {
    return static_cast<float>(getScreenSize().width / 480.0 * x);
}

void Helper::vibrateFeedback(platform::ImpactStyle style) {
    platform::Haptics::shared().impact(style);
}

void Helper::vibrateNotification(platform::NotificationFeedback kind) {
    platform::Haptics::shared().notification(kind);
}

void Helper::doInBackgroundTask(std::function<void()> task, std::function<void()> completion) {
    // Calling an empty std::function throws, so each missing part is replaced by one that does
    // nothing. A completion therefore still runs when there is no task.
    if (!task) task = [] {};
    if (!completion) completion = [] {};
    platform::RunLoop::main().runInBackground(std::move(task), std::move(completion));
}

}  // namespace velmora
