// LanguageHelper: the selected table and the lookups.
#include "foundation/LanguageHelper.h"

#include <memory>
#include <mutex>
#include <unordered_map>

#include "foundation/GameLocale.h"
#include "foundation/StringsFile.h"
#include "platform/files/Paths.h"
#include "platform/log/Log.h"

namespace velmora {

namespace {

using Table = std::unordered_map<std::string, std::string>;

struct Selection {
    bool made = false;
    // Empty when the selected language has no resource folder.
    std::shared_ptr<const Table> table;
};

std::mutex selectionMutex;
Selection selection;

std::shared_ptr<const Table> readTable(int32_t language) {
    const std::filesystem::path folder =
        platform::Paths::resources() / (LanguageHelper::languageToString(language) + ".lproj");
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return nullptr;
    // A folder without a readable file is a table without keys: every key shows as itself.
    return std::make_shared<const Table>(
        StringsFile::parseFile((folder / "Localizable.strings").string()).table());
}

std::shared_ptr<const Table> currentTable(bool& selected) {
    std::lock_guard lock(selectionMutex);
    if (!selection.made) selection = {true, readTable(0)};
    selected = selection.table != nullptr;
    return selection.table;
}

}  // namespace

void LanguageHelper::setLanguage(int32_t language) {
    auto table = readTable(language);
    std::lock_guard lock(selectionMutex);
    selection = {true, std::move(table)};
}

std::string LanguageHelper::get(std::string_view key) {
    bool selected = false;
    const auto table = currentTable(selected);
    if (!selected) return {};
    const auto it = table->find(std::string(key));
    return it == table->end() ? std::string(key) : it->second;
}

std::string LanguageHelper::get(std::string_view key, const std::vector<std::string>& values) {
    return fillPlaceholders(get(key), values);
}

std::string LanguageHelper::fillPlaceholders(std::string text, const std::vector<std::string>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
        std::string placeholder = "<";
        placeholder += std::to_string(i);
        placeholder += '>';
        std::string out;
        size_t from = 0;
        for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, from)) {
            out.append(text, from, at - from);
            out += values[i];
            from = at + placeholder.size();
        }
        out.append(text, from, std::string::npos);
        text = std::move(out);
    }
    return text;
}

std::string LanguageHelper::languageToString(int32_t language) {
    return language == 0 ? "en" : "unknown";
}

void LanguageHelper::debug() {
    platform::logLine("Locale identifier: %s", GameLocale::kIdentifier);
    platform::logLine("Language code: %s", GameLocale::kLanguageCode);
    platform::logLine("Country code: %s", GameLocale::kCountryCode);
    platform::logLine("Script code: ");
    platform::logLine("Variant code: ");
    platform::logLine("Exemplar character set: a-z");
    platform::logLine("Calendar: gregorian");
    platform::logLine("Collation: standard");
    platform::logLine("Uses metric system: NO");
    platform::logLine("Measurement system: U.S.");
    platform::logLine("Decimal separator: %c", GameLocale::kDecimalSeparator);
    platform::logLine("Grouping separator: %c", GameLocale::kGroupingSeparator);
    platform::logLine("Currency symbol: %s", GameLocale::kCurrencySymbol);
    platform::logLine("Currency code: %s", GameLocale::kCurrencyCode);
}

}  // namespace velmora
