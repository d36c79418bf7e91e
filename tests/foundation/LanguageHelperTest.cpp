// Text lookup: the strings-file parser on edge cases, lookups with the missing-key
// fallback, placeholder filling, and language selection.
#include <gtest/gtest.h>

#include <fstream>

#include "foundation/LanguageHelper.h"
#include "foundation/StringsFile.h"
#include "platform/files/Paths.h"
#include "support/TestSupport.h"

namespace velmora {
namespace {

// --- Parser ---

struct ParseCase {
    // Printed when a check fails, since every case runs through the same two comparisons.
    const char* name;
    std::string text;
    // A list of pairs rather than a map, so that the order of the entries and repeated keys are
    // checked too.
    std::vector<std::pair<std::string, std::string>> entries;
    // Lines are counted from 1, and a broken entry is listed under the line where it starts.
    std::vector<size_t> malformedLines;
};

TEST(StringsFileTest, ParsesEdgeCases) {
    const ParseCase cases[] = {
        {"plain", "\"A\" = \"Alpha\";\n\"B\"=\"Beta\";", {{"A", "Alpha"}, {"B", "Beta"}}, {}},
        {"escapes", R"("Q" = "say \"hi\"\\ now\nnext\tTab";)", {{"Q", "say \"hi\"\\ now\nnext\tTab"}}, {}},
        {"unicode escapes",
         R"("U" = "caf\u00E9 \U0001 \uD83D\uDE00";)",
         {{"U", "caf\xC3\xA9 \x01 \xF0\x9F\x98\x80"}},
         {}},
        {"comments",
         "/* header\n over lines */\n// line comment\n\"A\" /* inside */ = // here\n \"x\";\n",
         {{"A", "x"}},
         {}},
        {"byte-order mark and utf-8",
         "\xEF\xBB\xBF\"K\" = \"\xC3\xBC\xE2\x82\xAC\";",
         {{"K", "\xC3\xBC\xE2\x82\xAC"}},
         {}},
        {"placeholders kept", "\"P\" = \"<0> beat <1> (%d)\";", {{"P", "<0> beat <1> (%d)"}}, {}},
        {"missing semicolon", "\"A\" = \"x\"\n\"B\" = \"y\";", {{"B", "y"}}, {1}},
        {"missing equals", "\"A\" \"x\";\n\"B\" = \"y\";", {{"B", "y"}}, {1}},
        {"unquoted key", "A = \"x\";\n\"B\" = \"y\";", {{"B", "y"}}, {1}},
        {"unterminated text", "\"B\" = \"y\";\n\"A\" = \"never closed;\n", {{"B", "y"}}, {2}},
        {"bad escape at end", "\"A\" = \"x\\", {}, {1}},
        {"bad unicode escape", "\"A\" = \"\\u12G4\";\n\"B\" = \"y\";", {{"B", "y"}}, {1}},
        {"unterminated comment", "\"A\" = \"x\";\n/* open", {{"A", "x"}}, {2}},
        {"invalid utf-8 replaced", "\"A\" = \"\xFF!\";", {{"A", "\xEF\xBF\xBD!"}}, {}},
        {"multi-line text", "\"A\" = \"one\ntwo\";\n\"B\" = \"y\";", {{"A", "one\ntwo"}, {"B", "y"}}, {}},
        {"empty", "", {}, {}},
        {"duplicates kept in order", "\"A\" = \"1\";\n\"A\" = \"2\";", {{"A", "1"}, {"A", "2"}}, {}},
    };
    for (const ParseCase& c : cases) {
        const StringsFile::Result result = StringsFile::parse(c.text);
        std::vector<std::pair<std::string, std::string>> entries;
        // Only key and value are compared here; the line stored with each entry is checked in the
        // next test.
        for (const auto& e : result.entries) entries.emplace_back(e.key, e.value);
        EXPECT_EQ(entries, c.entries) << c.name;
        EXPECT_EQ(result.malformedLines, c.malformedLines) << c.name;
    }
}

TEST(StringsFileTest, LaterEntryWinsAndLinesAreCounted) {
    const auto result = StringsFile::parse("\n\n\"A\" = \"1\";\n/* x\n */ \"A\" = \"2\";");
    EXPECT_EQ(result.table().at("A"), "2");
    ASSERT_EQ(result.entries.size(), 2u);
    EXPECT_EQ(result.entries[0].line, 3u);
    EXPECT_EQ(result.entries[1].line, 5u);
}

TEST(StringsFileTest, MissingFileGivesAnEmptyTable) {
    // A file that cannot be found yields no entries and no error, just as an empty file does.
    EXPECT_TRUE(StringsFile::parseFile("/nonexistent/Localizable.strings").entries.empty());
}

// --- Lookup ---

class LanguageHelperTest : public ::testing::Test {
protected:
    // The table must exist and the folder must be redirected before the language is selected, or
    // the selection would not find these texts.
    void SetUp() override {
        writeTable(dir_.path(),
                   "\"Two\" = \"<0> beat <1>\";\n\"Twice\" = \"<0> and <0>\";\n\"Ten\" = \"<1> then <10>\";\n"
                   "\"Plain\" = \"Hello\";\n");
        platform::Paths::overrideResources(dir_.path());
        LanguageHelper::setLanguage(0);
    }
    void TearDown() override {
        platform::Paths::overrideResources({});
        LanguageHelper::setLanguage(0);
    }
    static void writeTable(const std::filesystem::path& root, const std::string& text) {
        // An output stream does not create folders, so the language folder has to exist before the
        // file is opened.
        std::filesystem::create_directories(root / "en.lproj");
        std::ofstream(root / "en.lproj" / "Localizable.strings") << text;
    }
    test::TempDir dir_;
};

TEST_F(LanguageHelperTest, MissingKeyGivesTheKey) {
    EXPECT_EQ(LanguageHelper::get("Plain"), "Hello");
    EXPECT_EQ(LanguageHelper::get("NoSuchKey_Title"), "NoSuchKey_Title");
    EXPECT_EQ(LanguageHelper::get(""), "");
    // Placeholders are filled in the fallback too: the key itself is treated as the text.
    EXPECT_EQ(LanguageHelper::get("NoSuchKey <0>", {"x"}), "NoSuchKey x");
}

TEST_F(LanguageHelperTest, FillsPlaceholders) {
    struct Case {
        const char* key;
        std::vector<std::string> values;
        const char* expected;
    };
    // Values are put in one after another, from index 0 up. With "<1>" as the first value the text
    // becomes "<1> beat <1>", and the next step replaces both. In the last row "<0>" arrives when
    // index 0 is already done, so it stays.
    const Case cases[] = {
        {"Two", {"Kid", "Champ"}, "Kid beat Champ"},
        {"Two", {"Kid"}, "Kid beat <1>"},  // no value for 1: it stays
        {"Two", {}, "<0> beat <1>"},
        {"Twice", {"x"}, "x and x"},
        {"Ten", {"a", "b"}, "b then <10>"},             // <1> is not part of <10>
        {"Two", {"<1>", "Champ"}, "Champ beat Champ"},  // a value holding a later placeholder is filled too
        {"Two", {"Champ", "<0>"}, "Champ beat <0>"},    // but not an earlier one
    };
    for (const Case& c : cases) EXPECT_EQ(LanguageHelper::get(c.key, c.values), c.expected) << c.key;
}

TEST_F(LanguageHelperTest, LanguageIndexes) {
    EXPECT_EQ(LanguageHelper::languageToString(0), "en");
    for (int32_t other : {1, 2, -1, 99}) EXPECT_EQ(LanguageHelper::languageToString(other), "unknown");
    EXPECT_EQ(LanguageHelper::getPreferedLanguage(), 0);
    // A language without a table selects none: every lookup is empty.
    LanguageHelper::setLanguage(1);
    // With no language selected even a known key gives an empty text, not the key. That differs
    // from a missing key in a selected language, and selecting 0 again brings the texts back.
    EXPECT_EQ(LanguageHelper::get("Plain"), "");
    EXPECT_EQ(LanguageHelper::get("Two", {"a"}), "");
    LanguageHelper::setLanguage(0);
    EXPECT_EQ(LanguageHelper::get("Plain"), "Hello");
}

TEST_F(LanguageHelperTest, AFolderWithoutATableShowsKeys) {
    // The folder exists but holds no strings file. Language 0 can therefore still be selected,
    // with an empty table, and lookups fall back to the key instead of the empty text.
    test::TempDir bare;
    std::filesystem::create_directories(bare.path() / "en.lproj");
    platform::Paths::overrideResources(bare.path());
    // Redirecting the folder alone would leave the fixture's table in use; the language has to be
    // selected again.
    LanguageHelper::setLanguage(0);
    EXPECT_EQ(LanguageHelper::get("Plain"), "Plain");
}

TEST_F(LanguageHelperTest, DebugLogsTheFixedLocale) {
    // The capture has to exist before debug() writes its lines.
    test::CapturedLog log;
    LanguageHelper::debug();
    EXPECT_TRUE(log.contains("en_US"));
    EXPECT_TRUE(log.contains("Currency symbol: $"));
}

}  // namespace
}  // namespace velmora
