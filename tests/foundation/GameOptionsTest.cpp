// App options: defaults stored on first read, keys that stay missing, help panels, reset.
#include <gtest/gtest.h>

#include <functional>

#include "foundation/GameOptions.h"
#include "platform/store/PlainStore.h"
#include "support/TestSupport.h"

namespace velmora {
namespace {

using platform::PlainStore;
using platform::PlistValue;

// Checks how the app options behave on first read, after writes, after a reload and after a reset.
// Getters that have a default store it when their key is missing, while the text options, the help
// list and the language check leave a missing key missing. Most tests go through GameOptions and
// then look at the plain store directly, because a getter alone cannot show whether a key was
// there. Dropping the standard store between writing and reading makes the values come back from
// the file.
class GameOptionsTest : public ::testing::Test {
protected:
    GameOptionsTest() { PlainStore::resetStandard(); }
    ~GameOptionsTest() override { PlainStore::resetStandard(); }
    PlainStore& store() { return PlainStore::standard(); }
    test::TempDocuments docs_;
};

TEST_F(GameOptionsTest, FreshStoreReadsDefaultsAndStoresThem) {
    // Results are widened to int64_t so that boolean and integer getters fit one table; the form
    // kept in the store is listed separately.
    struct Case {
        const char* key;
        std::function<int64_t()> read;
        int64_t expected;
        PlistValue stored;
    };
    // Music and sound default to a stored boolean, whereas the reviewed and save flags are stored
    // as the number 0 although they read as booleans.
    const Case cases[] = {
        {GameOptions::kMusic, [] { return GameOptions::isMusic(); }, 1, PlistValue(true)},
        {GameOptions::kSound, [] { return GameOptions::isSound(); }, 1, PlistValue(true)},
        {GameOptions::kRunCount, [] { return GameOptions::getRunCount(); }, 0, PlistValue(0)},
        {GameOptions::kReviewed, [] { return GameOptions::isGameReviewed(); }, 0, PlistValue(0)},
        {GameOptions::kSaveOnBackground, [] { return GameOptions::isSaveOnBackground(); }, 0, PlistValue(0)},
        {GameOptions::kLanguage, [] { return GameOptions::getLanguage(); }, 0, PlistValue(0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The key must be absent here, or the read below would not be exercising the default.
        ASSERT_FALSE(store().contains(c.key));
        EXPECT_EQ(c.read(), c.expected);
        EXPECT_EQ(store().get(c.key), c.stored);
    }
    // The defaults reached the file, not only memory.
    PlainStore::resetStandard();
    // Asks the store and not the getters: a getter would write the default again and hide a value
    // that never reached the file.
    for (const auto& c : cases) EXPECT_TRUE(store().contains(c.key)) << c.key;
}

TEST_F(GameOptionsTest, TextOptionsAndHelpListStayMissingUntilWritten) {
    EXPECT_FALSE(GameOptions::getGameVersion());
    EXPECT_FALSE(GameOptions::getLastRedeemCode());
    EXPECT_FALSE(GameOptions::hasShowHelp("HELP_POPUP_FIGHT"));
    // Must run before any getLanguage() call, since that stores 0 and the language would then
    // count as available.
    EXPECT_FALSE(GameOptions::isLangaugeAvailable());
    for (const char* key :
         {GameOptions::kVersion, GameOptions::kRedeemCode, GameOptions::kHelpPopups, GameOptions::kLanguage})
        EXPECT_FALSE(store().contains(key)) << key;

    GameOptions::setGameVersion("1.0.24");
    GameOptions::setLastRedeemCode("ABC123");
    EXPECT_EQ(GameOptions::getGameVersion(), "1.0.24");
    EXPECT_EQ(GameOptions::getLastRedeemCode(), "ABC123");
    // The key now has a value, so the default "other" is ignored.
    EXPECT_EQ(GameOptions::getWithDefault(GameOptions::kVersion, PlistValue("other")), PlistValue("1.0.24"));
    // With no default to fall back on, an unknown key gives nothing.
    EXPECT_FALSE(GameOptions::getWithDefault("GameOptions.Unknown", std::nullopt));
}

TEST_F(GameOptionsTest, WritesAreReadBackAfterReload) {
    // The values all differ from the defaults, so a write lost in the reload cannot pass
    // unnoticed.
    GameOptions::setMusic(false);
    GameOptions::setSound(false);
    GameOptions::setGameReviewed(true);
    GameOptions::setSaveOnBackground(true);
    GameOptions::setLangauge(3);
    GameOptions::setRunCount(41);
    PlainStore::resetStandard();
    EXPECT_FALSE(GameOptions::isMusic());
    EXPECT_FALSE(GameOptions::isSound());
    EXPECT_TRUE(GameOptions::isGameReviewed());
    EXPECT_TRUE(GameOptions::isSaveOnBackground());
    EXPECT_EQ(GameOptions::getLanguage(), 3);
    EXPECT_EQ(GameOptions::getRunCount(), 41);
    // A switched-off music option is kept as a boolean, the save flag as the number 1.
    EXPECT_EQ(store().get(GameOptions::kMusic), PlistValue(false));
    EXPECT_EQ(store().get(GameOptions::kSaveOnBackground), PlistValue(1));
    // Removal takes the key away instead of writing 0, which would still count as an available
    // language.
    GameOptions::removeLangauge();
    EXPECT_FALSE(GameOptions::isLangaugeAvailable());
}

TEST_F(GameOptionsTest, StoredNumbersReadByTheirTruth) {
    // Forms other than the usual ones: numbers for music and sound, a boolean for the reviewed
    // flag. Zero is false, and 2 is as true as 1.
    store().set(GameOptions::kMusic, PlistValue(0));
    store().set(GameOptions::kSound, PlistValue(int64_t{2}));
    store().set(GameOptions::kReviewed, PlistValue(true));
    EXPECT_FALSE(GameOptions::isMusic());
    EXPECT_TRUE(GameOptions::isSound());
    EXPECT_TRUE(GameOptions::isGameReviewed());
}

TEST_F(GameOptionsTest, TwoLaunchesCountTwoRuns) {
    // Starts from a missing key, which counts as 0, so two calls give 1 and then 2.
    GameOptions::incRunCount();
    GameOptions::incRunCount();
    EXPECT_EQ(GameOptions::getRunCount(), 2);
}

TEST_F(GameOptionsTest, HelpPanelIsListedOnce) {
    GameOptions::shownHelp("HELP_POPUP_FIGHT");
    GameOptions::shownHelp("HELP_POPUP_SHOP");
    GameOptions::shownHelp("HELP_POPUP_FIGHT");
    EXPECT_TRUE(GameOptions::hasShowHelp("HELP_POPUP_FIGHT"));
    EXPECT_TRUE(GameOptions::hasShowHelp("HELP_POPUP_SHOP"));
    EXPECT_FALSE(GameOptions::hasShowHelp("HELP_POPUP_STAFF"));
    // The list keeps the order of first showing; the second FIGHT neither adds an entry nor moves
    // the first one.
    const platform::PlistArray expected{PlistValue("HELP_POPUP_FIGHT"), PlistValue("HELP_POPUP_SHOP")};
    EXPECT_EQ(store().get(GameOptions::kHelpPopups), PlistValue(expected));
}

TEST_F(GameOptionsTest, ResetAllKeepsLanguageSupportCodeAndSaveFlag) {
    // Everything is set away from its default first, so a cleared option and a kept one can be
    // told apart afterwards. The first six go back to their unset state; language, save flag and
    // redeem code stay.
    GameOptions::setMusic(false);
    GameOptions::setSound(false);
    GameOptions::setRunCount(9);
    GameOptions::setGameReviewed(true);
    GameOptions::setGameVersion("1.0.23");
    GameOptions::shownHelp("HELP_POPUP_FIGHT");
    GameOptions::setLangauge(2);
    GameOptions::setSaveOnBackground(true);
    GameOptions::setLastRedeemCode("CODE");

    GameOptions::resetAll();
    EXPECT_TRUE(GameOptions::isMusic());
    EXPECT_TRUE(GameOptions::isSound());
    EXPECT_EQ(GameOptions::getRunCount(), 0);
    EXPECT_FALSE(GameOptions::isGameReviewed());
    // Version has no default, so after the reset it is missing rather than empty text.
    EXPECT_FALSE(GameOptions::getGameVersion());
    EXPECT_FALSE(GameOptions::hasShowHelp("HELP_POPUP_FIGHT"));
    EXPECT_EQ(GameOptions::getLanguage(), 2);
    EXPECT_TRUE(GameOptions::isSaveOnBackground());
    EXPECT_EQ(GameOptions::getLastRedeemCode(), "CODE");
}

TEST_F(GameOptionsTest, DebugLogsTheCurrentValues) {
    GameOptions::setRunCount(5);
    GameOptions::setGameVersion("1.0.24");
    test::CapturedLog log;
    GameOptions::debug();
    EXPECT_TRUE(log.contains("Run Count:          5"));
    EXPECT_TRUE(log.contains("Game Version        1.0.24"));
    // Music was not set in this test, so the line shows its default, with true printed as 1.
    EXPECT_TRUE(log.contains("Music:              1"));
}

}  // namespace
}  // namespace velmora
