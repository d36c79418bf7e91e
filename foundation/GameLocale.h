// The number conventions the game's texts follow. The game runs in English and formats
// numbers the en-US way everywhere, whatever the desktop's locale: "$" as the currency
// symbol, "." as the decimal separator and "," between groups of three digits.
#pragma once

namespace velmora {

class GameLocale {
public:
    static constexpr const char* kIdentifier = "en_US";
    static constexpr const char* kLanguageCode = "en";
    static constexpr const char* kCountryCode = "US";
    static constexpr const char* kCurrencySymbol = "$";
    static constexpr const char* kCurrencyCode = "USD";
    static constexpr char kDecimalSeparator = '.';
    static constexpr char kGroupingSeparator = ',';
};

}  // namespace velmora
