// Text lookup by key in the language table, resources/<code>.lproj/Localizable.strings.
// Only English (index 0, folder en.lproj) exists. The table is read when a language is
// selected; until then the first lookup selects English, so tools and tests need no set-up.
//
// Keys written in code are always literals at a call of LanguageHelper::get or, where a key
// is kept in a table for later lookup, passed through LanguageHelper::key: the text-keys
// test scans the sources for both forms and checks every key is in the English table.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class LanguageHelper {
public:
    // Selects (and reads) the table of the language; an index without a table selects none,
    // and every lookup then gives the empty text.
    static void setLanguage(int32_t language);
    // The text of the key; the key itself when the table lacks it.
    static std::string get(std::string_view key);
    // The text with each placeholder "<i>" replaced by values[i], for i from 0 in order.
    static std::string get(std::string_view key, const std::vector<std::string>& values);
    // The placeholder filling alone, on any text.
    static std::string fillPlaceholders(std::string text, const std::vector<std::string>& values);

    // "en" for 0, "unknown" for any other index.
    static std::string languageToString(int32_t language);
    static int32_t getPreferedLanguage() { return 0; }
    // Logs the conventions of the game's fixed locale, one line each.
    static void debug();

    // Marks a literal as a text key (for tables of keys looked up later); returns it unchanged.
    static constexpr const char* key(const char* textKey) { return textKey; }
};

}  // namespace velmora
