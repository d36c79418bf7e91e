// Parsing of the remote configuration file and the reading of its values.
#include <gtest/gtest.h>

#include "foundation/RemoteConfigFactory.h"
#include "platform/settings/Settings.h"
#include "support/TestSupport.h"

namespace velmora {
namespace {

// Feeds texts to parseConfig and single values to boolValue, then covers a read without a server
// and the life of the shared instance. A value that the text does not set keeps its default:
// currency shown, review reward off. The last two tests change process-wide settings or the shared
// instance and put them back before they end.
TEST(RemoteConfigFactoryTest, ParsesLinesInOrderAndSkipsMalformedOnes) {
    struct Case {
        const char* name;
        std::optional<std::string> text;
        bool showCurrency, reviewReward;
    };
    // The value is the text between the first and second bar, so "YES|0" reads as YES and "no|1"
    // as no. Keys must match exactly: a blank on either side or a change of case makes the line an
    // unknown key, and the default stays.
    const Case cases[] = {
        {"no text", std::nullopt, true, false},
        {"empty text", "", true, false},
        {"currency off", "KEY_SHOW_CURRENCY|0", false, false},
        {"later line wins", "KEY_SHOW_CURRENCY|0\nKEY_SHOW_CURRENCY|1\n", true, false},
        {"line without bar skipped", "KEY_REVIEW_REWARD\nKEY_SHOW_CURRENCY|0", false, false},
        {"comments skipped", "# KEY_SHOW_CURRENCY|0\n// KEY_REVIEW_REWARD|1\n\nKEY_REVIEW_REWARD|1", true,
         true},
        {"keys are exact", " KEY_SHOW_CURRENCY|0\nkey_review_reward|1\nKEY_SHOW_CURRENCY |0", true, false},
        {"windows line endings", "KEY_SHOW_CURRENCY|0\r\nKEY_REVIEW_REWARD|1\r\n\r\n", false, true},
        {"text after a second bar ignored", "KEY_REVIEW_REWARD|YES|0\nKEY_SHOW_CURRENCY|no|1", false, true},
        {"empty value reads NO", "KEY_SHOW_CURRENCY|", false, false},
        {"unknown keys ignored", "KEY_OTHER|1\nKEY_REVIEW_REWARD|true", true, true},
        {"comment marker only at the start", "KEY_REVIEW_REWARD|1 # on", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RemoteConfigFactory config;
        config.parseConfig(c.text);
        EXPECT_EQ(config.showCurrency(), c.showCurrency);
        EXPECT_EQ(config.reviewReward(), c.reviewReward);
    }
}

TEST(RemoteConfigFactoryTest, BooleanReadingOfValues) {
    struct Case {
        const char* value;
        bool expected;
    };
    // Leading blanks, one sign and zeros are passed over before the deciding character: "  +007"
    // gets to 7 and is true, "-0" finds nothing more and is false, and "+-1" stops at the second
    // sign.
    const Case cases[] = {
        {"1", true},      {"YES", true}, {"yes", true},   {"true", true}, {"T", true},   {"1\r", true},
        {"  +007", true}, {"-3", true},  {"00009", true}, {"0", false},   {"NO", false}, {"false", false},
        {"", false},      {"  ", false}, {"000", false},  {"-0", false},  {"x1", false}, {"+-1", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RemoteConfigFactory::boolValue(c.value), c.expected) << '"' << c.value << '"';
}

TEST(RemoteConfigFactoryTest, OfflineReadKeepsTheDefaultsAndLogsThem) {
    platform::Settings offline = platform::Settings::current();
    // Changes a copy of the current settings and removes the server address, so readConfig has
    // nowhere to fetch from.
    offline.serverBaseUrl.clear();
    platform::Settings::override(offline);
    RemoteConfigFactory config;
    test::CapturedLog log;
    config.readConfig();
    EXPECT_TRUE(config.showCurrency());
    EXPECT_FALSE(config.reviewReward());
    EXPECT_TRUE(log.contains("_showCurrency            : Yes"));
    EXPECT_TRUE(log.contains("_reviewReward            : No"));
    // Ends the override for later tests. The expectations above are non-fatal, so this line is
    // reached even when one of them fails.
    platform::Settings::reload();
}

TEST(RemoteConfigFactoryTest, SharedInstanceStartsFromDefaultsAfterClose) {
    RemoteConfigFactory::sharedInstance().setValueForKey("KEY_SHOW_CURRENCY", "0");
    EXPECT_FALSE(RemoteConfigFactory::sharedInstance().showCurrency());
    // Discards the shared object together with the value just set; the next sharedInstance call
    // yields one holding the defaults.
    RemoteConfigFactory::closeFactory();
    EXPECT_TRUE(RemoteConfigFactory::sharedInstance().showCurrency());
}

}  // namespace
}  // namespace velmora
