// The shared library of small operations: money and number texts, time-span texts,
// ordinals, colours, image names and display texts, styled texts, list joining and
// shuffling, the network reads, the support identifier, haptics and row-move animation.
// Money and number texts follow the game's fixed en-US conventions (GameLocale).
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Date.h"
#include "platform/geometry/Geometry.h"
#include "platform/graphics/Colour.h"
#include "platform/haptics/Haptics.h"
#include "platform/random/RandomSource.h"
#include "platform/table/RowMoveAnimator.h"
#include "platform/text/StyledText.h"

namespace velmora {

class Helper {
public:
    using Colour = platform::Colour;
    using Font = platform::Font;
    using StyledText = platform::StyledText;

    // --- Money and number texts ---

    static std::string getCurrencySymbol();
    // Digits with "," every three, "-" in front when negative; with the flag and the remote
    // currency switch on, the currency symbol in front of that ("$-1,500").
    static std::string commasToLongLongNumber(int64_t value, bool withSymbol);
    static std::string commasToLongLongNumber(int64_t value);
    static std::string commasToMoney(int64_t value);
    // Short money: "999", "1k", "1.5m", "999.9k" (never rounded up); the flag alone decides
    // the symbol. The one-argument form follows the remote currency switch.
    static std::string moneyToShorthand(int64_t value, bool withSymbol);
    static std::string moneyToShorthand(int64_t value);
    // Symbol, sign, |amount| / unit cut to at most one decimal, word ("$-2.5k").
    static std::string toMoneyUnit(int64_t amount, int64_t unit, const std::string& word, bool withSymbol);
    // Rounded to the tidy step of the amount's size (amounts up to 49 unchanged).
    static int32_t roundMoney(int32_t amount);
    // Amounts above 100 rounded half up to a power of ten chosen by size.
    static int64_t roundLongLongMoney(int64_t amount);
    // All but the first `digits` characters of the decimal text (sign included) made zeros.
    static int64_t roundDownToMostSignificantDigits(int64_t amount, int32_t digits);

    // --- Time spans (seconds are cut toward zero to whole seconds) ---

    // "m:ss" within the hour, or just the seconds when the minutes are 0 ("1:05", "5").
    static std::string intervalToMMSS(double seconds);
    // "1d 1h 1m 1s" style; the compact form leaves out trailing zero parts.
    static std::string intervalToReadableTime(double seconds, bool compact);
    // "2 hours, 5 mins", "1 hours", "59 mins", or empty for 0 and below.
    static std::string minsToHoursAndMinsString(int32_t minutes);
    // Whole minutes from b to a, cut toward zero.
    static int32_t minsBetweenDates(Date a, Date b);

    // --- Numbers and colours ---

    static std::string suffix(int32_t n, bool grouped);
    static std::string suffix(int32_t n);
    static float roundFloatTo2DecimalPlaces(float x);
    static Colour colourFromRGB(uint32_t rgb);
    static Colour colourFromRGBA(uint32_t rgba);
    static Colour getPercentColour(float fraction);

    // --- Images and display texts ---

    static std::string getStarImage(int32_t reputation);
    // Shard types: 0 fitness, 1 defence, 2 offence.
    static std::string getShardImage(int32_t shardType);
    static std::optional<std::string> getShardName(int32_t shardType, bool appendShard);
    static std::string getBatteryLevelIcon(int32_t level);
    static std::optional<std::string> boxingClassToString(int64_t boxingClass);
    // The long form is none outside 0 to 5; the short form is "KO" outside 1 to 5.
    static std::optional<std::string> boxingCauseToString(int64_t cause, bool shortVersion);

    // --- Styled texts ---

    static StyledText highlightWithAttribute(const std::string& text, const std::string& word, Colour normal,
                                             Colour highlight);
    static StyledText highlightWithAttributeFont(const std::string& text, Colour normal,
                                                 const Font& normalFont, const std::string& word,
                                                 Colour highlight, const Font& highlightFont);
    static StyledText toHighlightedTextWithAtt(const std::string& text, Colour fill, Colour stroke,
                                               double strokeWidth);
    static StyledText toHighlightedText(const std::string& text);
    // The value cut to one decimal, the decimal digit 3 points smaller and light grey.
    static StyledText getReputationAttributedString(float value, const Font& font);
    static StyledText getPercentAttributedString(float value, const Font& font);

    // --- Lists and texts ---

    // "A, B and C" (with the and-word) or "A, B, C"; optionally sorted first.
    static std::string arrayToStringList(const std::vector<std::string>& list, bool andWord, bool sorted);
    // Fisher-Yates from the last position down, drawing from the game stream.
    template <class T>
    static void shuffle(std::vector<T>& list) {
        for (size_t i = list.size(); i > 1; --i) {
            const size_t j = platform::RandomSource::game().uniform(static_cast<uint32_t>(i));
            std::swap(list[i - 1], list[j]);
        }
    }
    // The text after the first `open` up to the next `close`; none when either is missing.
    static std::optional<std::string> stringBetweenStrings(const std::string& text, const std::string& open,
                                                           const std::string& close);
    // The characters in reverse order (surrogate pairs and UTF-8 sequences kept whole).
    static std::string reverseString(const std::string& text);
    // The text with every character not in `allowed` (a text of the allowed characters) removed.
    static std::string removeAllCharsNotInSet(const std::string& text, const std::string& allowed);
    // The first vowel of a, e, i, o, u that the text holds, at its first place, swapped for
    // e, a, o, i, v respectively.
    static std::string mixUpString(const std::string& text);

    // --- Network, identity and device ---

    // Whether the game's server can be reached; logs "No internet connection!" when not.
    static bool isInternetConnectionAvailable();
    // Blocking: the UTF-8 text at an https address, or none.
    static std::optional<std::string> getFielAtURL(const std::string& url);
    // Blocking: the time the server's "/utils/datetime.php" gives, or none.
    static std::optional<Date> getCurrentDateTimeFromTolvaneServer();
    // The leading seconds-since-1970 number of the time endpoint's answer (0 when none).
    static Date parseServerTime(const std::string& body);
    static bool isValidURL(const std::string& text);
    // The support identifier: the install id, unchanged.
    static std::string getUUIDWithExtraData();
    static platform::Size getScreenSize();
    static platform::Rect getScreenRect();
    static float screenScaleHeight(float x);
    static float screenScaleWidth(float x);
    static void vibrateFeedback(platform::ImpactStyle style);
    static void vibrateNotification(platform::NotificationFeedback kind);
    // The task on the background queue, then the completion on the main queue; either may be empty.
    static void doInBackgroundTask(std::function<void()> task, std::function<void()> completion);

    // Moves every row of section 0 from its place in the old order to its place in the new
    // one (elements matched by ==), animated, then runs the completion. An element of the
    // new order missing from the old one is left where the table puts it.
    template <class T>
    static void tableAnimateRowMoves(platform::RowMoveAnimator& table, const std::vector<T>& oldArray,
                                     const std::vector<T>& newArray, double duration, double delay,
                                     unsigned options, std::function<void()> completion) {
        std::vector<platform::RowMove> moves;
        for (size_t to = 0; to < newArray.size(); ++to) {
            for (size_t from = 0; from < oldArray.size(); ++from) {
                if (oldArray[from] == newArray[to]) {
                    moves.push_back({static_cast<int>(from), static_cast<int>(to)});
                    break;
                }
            }
        }
        table.animateRowMoves(moves, duration, delay, options, std::move(completion));
    }
};

}  // namespace velmora
