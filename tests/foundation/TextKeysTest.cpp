// Every text key the game's code names is in the English table, and the table itself reads
// cleanly.
//
// How keys are found: the source files (.h, .cpp) of the game folders below are scanned with
// one regular expression for a literal first argument of LanguageHelper::get or
// LanguageHelper::key:
//
//     LanguageHelper::get("Key")            LanguageHelper::get("Key", {values})
//     LanguageHelper::key("Key")            (marks a key kept in a table for later lookup)
//
// Keys built at run time ("Pill_" + colour) are not seen; wrap each possible literal in
// LanguageHelper::key(...) where it is written so the scan finds it. A key that is meant to
// be missing (so the lookup shows the key itself) goes on kIntendedMissing with a reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "foundation/StringsFile.h"
#include "support/TestSupport.h"

namespace velmora {
namespace {

const char* const kScannedFolders[] = {"foundation", "career",       "fight",        "events",
                                       "shell",      "fightscreens", "careerscreens"};

// Keys used on purpose without a text (reason beside each).
const std::set<std::string> kIntendedMissing = {};

// The literal must be the whole argument (followed by "," or ")"); a literal that only starts
// an expression ("Special_" + name) names no key by itself and is skipped.
const std::regex kKeyCall(R"re(LanguageHelper::(?:get|key)\s*\(\s*"((?:[^"\\\n]|\\.)*)"\s*[,)])re");

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// The simple escapes a key literal may hold.
std::string unescape(const std::string& literal) {
    std::string out;
    for (size_t i = 0; i < literal.size(); ++i) {
        if (literal[i] == '\\' && i + 1 < literal.size()) {
            const char e = literal[++i];
            out += e == 'n' ? '\n' : e == 't' ? '\t' : e;
        } else {
            out += literal[i];
        }
    }
    return out;
}

// Each key literal in a text with its offset. The expression runs only from each
// "LanguageHelper::" on, which keeps the scan of the whole tree fast.
std::vector<std::pair<std::string, size_t>> keyCalls(const std::string& text) {
    static const std::string kMarker = "LanguageHelper::";
    std::vector<std::pair<std::string, size_t>> found;
    for (size_t at = text.find(kMarker); at != std::string::npos; at = text.find(kMarker, at + 1)) {
        std::smatch match;
        const auto begin = text.begin() + static_cast<long>(at);
        const auto end = text.begin() + static_cast<long>(std::min(text.size(), at + 400));
        if (std::regex_search(begin, end, match, kKeyCall, std::regex_constants::match_continuous)) {
            found.emplace_back(unescape(match[1].str()), at);
        }
    }
    return found;
}

struct KeyUse {
    std::string file;
    size_t line;
};

std::map<std::string, std::vector<KeyUse>> scanSources() {
    std::map<std::string, std::vector<KeyUse>> keys;
    for (const char* folder : kScannedFolders) {
        const auto root = test::sourceDir() / folder;
        if (!std::filesystem::is_directory(root)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            const std::string text = readFile(entry.path());
            for (const auto& [key, offset] : keyCalls(text)) {
                const size_t line =
                    1 + static_cast<size_t>(std::count(text.begin(), text.begin() + offset, '\n'));
                keys[key].push_back(
                    {std::filesystem::relative(entry.path(), test::sourceDir()).string(), line});
            }
        }
    }
    return keys;
}

// Scanned once per test run.
const std::map<std::string, std::vector<KeyUse>>& keysInSources() {
    static const auto keys = scanSources();
    return keys;
}

StringsFile::Result englishTable() {
    return StringsFile::parseFile(
        (test::sourceDir() / "resources" / "en.lproj" / "Localizable.strings").string());
}

TEST(TextKeysTest, TheScanFindsBothForms) {
    // Guards the pattern itself against silently matching nothing.
    const std::string sample =
        "x = LanguageHelper::get(\"A_Key\");\n"
        "y = LanguageHelper::get( \"B\\\"Key\" , {v});\n"
        "const char* k = LanguageHelper::key(\"C_Key\");\n"
        "z = other.get(\"NotAKey\");\n"
        "w = LanguageHelper::get(\"Prefix_\" + name);\n";
    std::vector<std::string> found;
    for (const auto& call : keyCalls(sample)) found.push_back(call.first);
    EXPECT_EQ(found, (std::vector<std::string>{"A_Key", "B\"Key", "C_Key"}));
    // The foundation's own keys are found in the real sources.
    const auto keys = keysInSources();
    EXPECT_TRUE(keys.count("MiscAnd"));
    EXPECT_TRUE(keys.count("Ability_Class8"));
}

TEST(TextKeysTest, EveryKeyTheCodeUsesIsInTheEnglishTable) {
    const auto table = englishTable().table();
    for (const auto& [key, uses] : keysInSources()) {
        if (kIntendedMissing.count(key) || table.count(key)) continue;
        std::string where;
        for (const KeyUse& use : uses) where += " " + use.file + ":" + std::to_string(use.line);
        ADD_FAILURE() << "text key \"" << key
                      << "\" is not in resources/en.lproj/Localizable.strings; used at" << where;
    }
}

TEST(TextKeysTest, IntendedMissingKeysReallyAreMissing) {
    const auto table = englishTable().table();
    for (const std::string& key : kIntendedMissing)
        EXPECT_FALSE(table.count(key)) << key << " now has a text";
}

TEST(TextKeysTest, TheEnglishTableReadsCleanly) {
    const StringsFile::Result result = englishTable();
    ASSERT_FALSE(result.entries.empty());
    for (size_t line : result.malformedLines)
        ADD_FAILURE() << "Localizable.strings line " << line << " is malformed";
    // The same key twice is harmless with the same text; with two texts one of them is lost.
    std::map<std::string, const StringsFile::Entry*> first;
    for (const auto& entry : result.entries) {
        const auto [it, added] = first.emplace(entry.key, &entry);
        if (!added && it->second->value != entry.value) {
            ADD_FAILURE() << "key \"" << entry.key << "\" has two texts, lines " << it->second->line
                          << " and " << entry.line;
        }
    }
}

}  // namespace
}  // namespace velmora
