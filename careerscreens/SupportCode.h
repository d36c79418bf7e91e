// Support codes: the per-device line of the support file and what a code means. Both are
// pure, so they can be checked against any file text. A code is applied by the item shop.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

class SupportCode {
public:
    enum class Kind {
        None,         // means nothing: no effect, not remembered
        DailyReset,   // the daily wheel is ready a day after the server's time
        HourlyReset,  // the hourly wheel is ready an hour after the server's time
        Age,          // the boxer is 18 again
        Message,      // a message from support, shown as it stands
        Weeks,        // the career clock is set to a number of weeks played
        Money,        // an amount booked to the ledger
    };
    struct Effect {
        Kind kind = Kind::None;
        std::string text;    // Message
        int64_t amount = 0;  // Weeks, Money
        bool operator==(const Effect&) const = default;
    };

    static constexpr const char* kFilePath = "/gamedata/Velmora/devcodes.txt";
    static constexpr const char* kDailyCode = "BIEXKA_SHSKI_FGZMVN_PVXXZ";
    static constexpr const char* kHourlyCode = "CTHNDO_FBEHAZ_KTVUQH_AFZQY";
    static constexpr const char* kAgeCode = "GUJJPR_UOD_DSEPPA";
    static constexpr const char* kMessagePrefix = "PXPRTQ_AHKQQA_NZB";
    static constexpr const char* kWeeksPrefix = "WLMRVN_AHVY_US_UXQ";
    static constexpr int32_t kAge = 18;

    // The code on the first line whose id is `deviceId`: lines split on "\n" with a trailing
    // "\r", surrounding blanks and a byte-order mark removed; fields split on ";" and trimmed.
    // Empty lines and empty ids are skipped; a line without a code field gives none.
    static std::optional<std::string> findCode(std::string_view file, std::string_view deviceId);
    // What a code does. Week numbers are brought into 0..maxWeeks.
    static Effect parse(std::string_view code, int32_t maxWeeks);
    // A signed 32-bit whole number at the start of the text (blanks skipped, an optional
    // sign, digits; limited to the 32-bit range); none when no digit follows.
    static std::optional<int32_t> leadingInt32(std::string_view text);
    // Blanks (spaces, tabs, carriage returns, new lines) removed from both ends.
    static std::string_view trim(std::string_view text);
};

}  // namespace velmora
