// Helper: time spans, ordinals, colours, image names and display texts, styled texts,
// lists, the network reads when offline, the support id, haptics, row moves.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "foundation/GameKeyFactory.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "platform/display/Screen.h"
#include "platform/files/Paths.h"
#include "platform/keychain/Keychain.h"
#include "platform/runloop/RunLoop.h"
#include "platform/settings/Settings.h"
#include "support/TestSupport.h"

namespace velmora {
namespace {

// A language table of known texts, so the display texts do not depend on the shipped wording.
class HelperTextsTest : public ::testing::Test {
protected:
    // The resource folder is redirected before language 0 is selected, because selecting a
    // language is what makes lookups use the table found there. The reverse order would leave the
    // shipped wording in use.
    void SetUp() override {
        std::filesystem::create_directories(dir_.path() / "en.lproj");
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the language is selected below.
        std::ofstream(dir_.path() / "en.lproj" / "Localizable.strings")
            << "\"MiscShardEnergy\" = \"Fit\";\n\"MiscShardDefense\" = \"Def\";\n\"MiscShardOffense\" = "
               "\"Off\";\n"
               "\"MiscShards\" = \"Shards\";\n\"MiscAnd\" = \"and\";\n"
               "\"Ability_Class7\" = \"C7\";\n\"Ability_Class1\" = \"C1\";\n\"Ability_Class8\" = \"C8\";\n"
               "\"Cause_KO\" = \"Knockout\";\n\"Cause_RTD\" = \"Retired\";\n";
        platform::Paths::overrideResources(dir_.path());
        LanguageHelper::setLanguage(0);
    }
    // Dropping the override and then selecting language 0 again puts the normal table back;
    // without the second call later tests could still see the texts written here.
    void TearDown() override {
        platform::Paths::overrideResources({});
        LanguageHelper::setLanguage(0);
    }
    // Each test gets its own fixture object, and this member is destroyed after TearDown, so the
    // override is gone before the folder object is.
    test::TempDir dir_;
};

// --- Time spans ---

TEST(HelperTimeTest, MinutesAndSeconds) {
    // Whole hours are dropped: 3725 s is 62 min 5 s and shows as 2:05. When no minutes remain, the
    // seconds stand alone and unpadded, so 3605 s gives "5". Fractions are cut, not rounded, as
    // 65.99 shows.
    const std::pair<double, const char*> cases[] = {
        {65, "1:05"},   {59, "59"},  {0, "0"},        {600, "10:00"},
        {3725, "2:05"}, {3605, "5"}, {65.99, "1:05"}, {3599, "59:59"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(Helper::intervalToMMSS(seconds), text) << seconds;
}

TEST(HelperTimeTest, ReadableTime) {
    struct Case {
        double seconds;
        bool compact;
        const char* text;
    };
    // The full form starts at the largest unit that is not zero and then prints every smaller one,
    // zeros included: 90061 = 86400 + 3600 + 60 + 1. The compact form leaves out zeros at the end
    // (5400 gives "1h 30m") but keeps a zero in the middle (3601 gives "1h 0m 1s"). The row for
    // 86700, with zero hours between day and minutes, also keeps its zero seconds, unlike 90060.
    const Case cases[] = {
        {59, false, "59s"},
        {60, false, "1m 0s"},
        {3600, false, "1h 0m 0s"},
        {3605, false, "1h 0m 5s"},
        {90061, false, "1d 1h 1m 1s"},
        {86400, false, "1d 0h 0m 0s"},
        {59.9, false, "59s"},
        {3600, true, "1h"},
        {5400, true, "1h 30m"},
        {3601, true, "1h 0m 1s"},
        {86400, true, "1d"},
        {90000, true, "1d 1h"},
        {90060, true, "1d 1h 1m"},
        {86700, true, "1d 0h 5m 0s"},
        {90061, true, "1d 1h 1m 1s"},
        {120, true, "2m"},
        {45, true, "45s"},
        {0, true, "0s"},
        {125, true, "2m 5s"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Helper::intervalToReadableTime(c.seconds, c.compact), c.text)
            << c.seconds << " compact " << c.compact;
    }
}

// Converting NaN, an infinity or a huge double straight to an integer type is undefined in C++, so
// these values need handling before any cast. Only NaN has a fixed text here; the other two must
// merely give something that is not empty.
TEST(HelperTimeTest, ReadableTimeSurvivesNonFiniteSeconds) {
    EXPECT_EQ(Helper::intervalToReadableTime(std::nan(""), false), "0s");
    EXPECT_FALSE(Helper::intervalToReadableTime(1e300, false).empty());
    EXPECT_FALSE(Helper::intervalToMMSS(-INFINITY).empty());
}

TEST(HelperTimeTest, MinutesAsHoursAndMinutes) {
    // Zero and negative minutes give an empty text, and a part that is zero is left out, so 180
    // has no minutes part. 125 splits into 2 * 60 + 5. The words have no singular form.
    const std::pair<int32_t, const char*> cases[] = {
        {0, ""},
        {-5, ""},
        {1, "1 mins"},
        {59, "59 mins"},
        {60, "1 hours"},
        {61, "1 hours, 1 mins"},
        {125, "2 hours, 5 mins"},
        {180, "3 hours"},
    };
    for (const auto& [minutes, text] : cases)
        EXPECT_EQ(Helper::minsToHoursAndMinsString(minutes), text) << minutes;
}

TEST(HelperTimeTest, MinutesBetweenDatesCutTowardZero) {
    const Date b = Date::fromSecondsSince1970(1000);
    // The result is the first date minus the second. 179 s is 2.98 minutes and is cut to 2; the
    // negative case must give -2, where flooring would give -3.
    EXPECT_EQ(Helper::minsBetweenDates(b.addingSeconds(179), b), 2);
    EXPECT_EQ(Helper::minsBetweenDates(b.addingSeconds(-179), b), -2);
    EXPECT_EQ(Helper::minsBetweenDates(b, b), 0);
}

// --- Numbers and colours ---

TEST(HelperNumbersTest, Ordinals) {
    // The "th" exception covers the numbers 11, 12 and 13 themselves, not every number ending in
    // them: 111 goes by its last digit and gets "st". Zero and negative numbers take "th", so -21
    // does not follow 21.
    const std::pair<int32_t, const char*> cases[] = {
        {1, "1st"},     {2, "2nd"},     {3, "3rd"},   {4, "4th"},   {11, "11th"},   {12, "12th"},
        {13, "13th"},   {21, "21st"},   {22, "22nd"}, {23, "23rd"}, {101, "101st"}, {111, "111st"},
        {112, "112nd"}, {113, "113rd"}, {0, "0th"},   {-1, "-1th"}, {-21, "-21th"},
    };
    for (const auto& [n, text] : cases) EXPECT_EQ(Helper::suffix(n), text) << n;
    // The second argument adds only the thousands separators. The ending is still chosen from the
    // number, so 1012 goes by its final 2.
    EXPECT_EQ(Helper::suffix(1001, true), "1,001st");
    EXPECT_EQ(Helper::suffix(1012, true), "1,012nd");
    EXPECT_EQ(Helper::suffix(1011, false), "1011st");
}

TEST(HelperNumbersTest, RoundFloatTo2DecimalPlaces) {
    // -0.125f is stored exactly, so it is a true tie, and the expected -0.13 shows that ties move
    // away from zero. 2.675f is stored slightly below 2.675, yet 2.68 is expected: multiplied by
    // 100 in float it becomes 267.5, which rounds to 268.
    EXPECT_FLOAT_EQ(Helper::roundFloatTo2DecimalPlaces(3.14159f), 3.14f);
    EXPECT_FLOAT_EQ(Helper::roundFloatTo2DecimalPlaces(2.675f), 2.68f);
    EXPECT_FLOAT_EQ(Helper::roundFloatTo2DecimalPlaces(-0.125f), -0.13f);
}

TEST(HelperNumbersTest, Colours) {
    // Each byte is divided by 255: 0x66 is 102, giving 0.4, and 0x33 is 51, giving 0.2. The
    // four-byte form carries alpha in its lowest byte, so 0xCC becomes 0.8; the three-byte form is
    // opaque.
    EXPECT_EQ(Helper::colourFromRGB(0xFF6666), platform::Colour::rgba(1.0, 0.4, 0.4, 1));
    EXPECT_EQ(Helper::colourFromRGBA(0x336699CCu), platform::Colour::rgba(0.2, 0.4, 0.6, 0.8));
    // The argument is a fraction, not a number from 0 to 100. The value 0.6 itself falls in the
    // orange band, and only something above it, such as 0.61, turns yellow.
    EXPECT_EQ(Helper::getPercentColour(0.8f), platform::colours::green);
    EXPECT_EQ(Helper::getPercentColour(0.61f), platform::colours::yellow);
    EXPECT_EQ(Helper::getPercentColour(0.6f), platform::colours::orange);
    EXPECT_EQ(Helper::getPercentColour(0.4f), Helper::colourFromRGB(0xFF6666));
}

// --- Images and display texts ---

TEST(HelperImagesTest, StarsShardsBattery) {
    // Each pair of rows sits on both sides of a band edge, and the upper edge belongs to the lower
    // band: 10 is still image 0 and 11 is image 1. The bands are not equally wide: 31 to 50 spans
    // twenty values, 71 to 80 only ten. Values outside the range use the first or last image.
    const std::pair<int32_t, const char*> stars[] = {
        {-3, "StarNew0"}, {10, "StarNew0"}, {11, "StarNew1"}, {30, "StarNew1"},  {31, "StarNew2"},
        {50, "StarNew2"}, {51, "StarNew3"}, {70, "StarNew3"}, {71, "StarNew4"},  {80, "StarNew4"},
        {81, "StarNew5"}, {90, "StarNew5"}, {91, "StarNew6"}, {150, "StarNew6"},
    };
    for (const auto& [rep, image] : stars) EXPECT_EQ(Helper::getStarImage(rep), image) << rep;
    EXPECT_EQ(Helper::getShardImage(0), "ShardFit");
    EXPECT_EQ(Helper::getShardImage(1), "ShardDef");
    EXPECT_EQ(Helper::getShardImage(2), "ShardOff");
    // An unknown shard index still yields an image, the same one as index 2, whereas getShardName
    // gives no value for an index out of range.
    EXPECT_EQ(Helper::getShardImage(9), "ShardOff");
    EXPECT_EQ(Helper::getBatteryLevelIcon(3), "Battery3.png");
}

TEST_F(HelperTextsTest, ShardNamesClassesAndCauses) {
    // The flag appends the MiscShards text after a space, which turns "Off" into "Off Shards".
    // Valid indexes are 0 to 2, and both neighbours of that range must give no value.
    EXPECT_EQ(Helper::getShardName(0, false), "Fit");
    EXPECT_EQ(Helper::getShardName(2, true), "Off Shards");
    EXPECT_FALSE(Helper::getShardName(3, true).has_value());
    EXPECT_FALSE(Helper::getShardName(-1, false).has_value());
    // The tested indexes 0, 3 and 6 map to 7 minus the index, and 7 steps outside that pattern to
    // Class8. Reordering the divisions therefore changes which text key is read.
    EXPECT_EQ(Helper::boxingClassToString(0), "C7");  // the top division takes the highest number but one
    EXPECT_EQ(Helper::boxingClassToString(6), "C1");
    EXPECT_EQ(Helper::boxingClassToString(7), "C8");
    EXPECT_EQ(Helper::boxingClassToString(3), "Ability_Class4");  // missing from this table: the key
    EXPECT_FALSE(Helper::boxingClassToString(8).has_value());
    EXPECT_FALSE(Helper::boxingClassToString(-1).has_value());
    // The long form comes from the language table and has no value past the last cause, so callers
    // must handle an empty optional.
    EXPECT_EQ(Helper::boxingCauseToString(0, false), "Knockout");
    EXPECT_EQ(Helper::boxingCauseToString(5, false), "Retired");
    EXPECT_FALSE(Helper::boxingCauseToString(6, false).has_value());
    // The short forms do not depend on the language table. Unknown and negative causes fall back
    // to "KO", so this form always has a text for the causes tried here, while the long form gives
    // none for 6.
    const std::pair<int64_t, const char*> shortForms[] = {
        {0, "KO"}, {1, "TKO"}, {2, "UD"}, {3, "MD"}, {4, "SD"}, {5, "RTD"}, {9, "KO"}, {-1, "KO"},
    };
    for (const auto& [cause, text] : shortForms)
        EXPECT_EQ(Helper::boxingCauseToString(cause, true), text) << cause;
}

// --- Styled texts ---

TEST(HelperStyledTest, HighlightsTheFirstOccurrenceOnly) {
    const auto normal = platform::colours::white;
    const auto lit = platform::colours::yellow;
    struct Case {
        const char* text;
        const char* word;
        size_t at;
    };
    // The third field is the byte offset where the word starts: "belt" first appears at 9. In the
    // last row 99 lies past the end of the text, so no character counts as part of the word and
    // the whole text must keep the normal colour.
    const Case cases[] = {
        {"Win the belt, win", "Win", 0}, {"Take the belt, belt", "belt", 9}, {"Nothing here", "belt", 99}};
    for (const Case& c : cases) {
        const auto styled = Helper::highlightWithAttribute(c.text, c.word, normal, lit);
        const std::string text = c.text;
        // A fatal check, because the loop below indexes the styled text by the length of the
        // original.
        ASSERT_EQ(styled.text, text);
        // Every position is checked, not just the edges, so a highlight that runs one character
        // too far, or also lights the second "belt", fails with its index.
        for (size_t i = 0; i < text.size(); ++i) {
            const bool inWord = i >= c.at && i < c.at + std::string(c.word).size();
            EXPECT_EQ(styled.attributesAt(i).foreground, inWord ? lit : normal) << c.text << " at " << i;
        }
    }
}

TEST(HelperStyledTest, HighlightWithFontsAndOutlinedText) {
    const platform::Font body{"Lato", 14};
    const platform::Font bold{"Lato-Bold", 16};
    // In "a KO b" the word fills positions 2 and 3. Positions 0 and 5 lie in the text before and
    // after it and must both keep the body font.
    const auto styled = Helper::highlightWithAttributeFont("a KO b", platform::colours::white, body, "KO",
                                                           platform::colours::red, bold);
    EXPECT_EQ(styled.attributesAt(0).font, body);
    EXPECT_EQ(styled.attributesAt(2).font, bold);
    EXPECT_EQ(styled.attributesAt(3).foreground, platform::colours::red);
    EXPECT_EQ(styled.attributesAt(5).font, body);
    const auto outlined = Helper::toHighlightedText("Round 1");
    // Position 6 is the last character of "Round 1", so this shows that the styling reaches the
    // end of the text.
    EXPECT_EQ(outlined.attributesAt(6).foreground, platform::colours::white);
    EXPECT_EQ(outlined.attributesAt(0).strokeColour, platform::colours::black);
    EXPECT_EQ(outlined.attributesAt(0).strokeWidth, -4);
}

TEST(HelperStyledTest, SmallDecimalDigit) {
    const platform::Font font{"Bebas", 20};
    struct Case {
        float value;
        const char* text;
    };
    // The six-decimal text is cut after its first decimal, so its own rounding shows.
    const Case cases[] = {{7, "7.0"}, {45.678f, "45.6"}, {2.9999996f, "3.0"}, {-1.25f, "-1.2"}};
    // 2.9999996f prints as 3.000000 with six decimals, so the cut gives 3.0. -1.25 prints as
    // -1.250000 and is cut to -1.2 without further rounding.
    for (const Case& c : cases) EXPECT_EQ(Helper::getReputationAttributedString(c.value, font).text, c.text);
    // In "45.6%" positions 0 and 1 are the whole part in the given font, 3 is the decimal in size
    // 17 instead of 20 and in grey, and 4 is the percent sign, which like the point carries no
    // font.
    const auto styled = Helper::getPercentAttributedString(45.678f, font);
    EXPECT_EQ(styled.text, "45.6%");
    EXPECT_EQ(styled.attributesAt(0).font, font);
    EXPECT_EQ(styled.attributesAt(1).font, font);
    EXPECT_FALSE(styled.attributesAt(2).font.has_value());  // the point keeps no attribute
    EXPECT_EQ(styled.attributesAt(3).font, (platform::Font{"Bebas", 17}));
    EXPECT_EQ(styled.attributesAt(3).foreground, platform::Colour::grey(0.8));
    EXPECT_FALSE(styled.attributesAt(4).font.has_value());
}

// --- Lists and texts ---

TEST_F(HelperTextsTest, JoinsLists) {
    // The first flag puts the MiscAnd text before the last element instead of a comma, which is
    // why this test needs the fixture's table. With two elements no comma is left, and with one or
    // none no joining word appears.
    EXPECT_EQ(Helper::arrayToStringList({"A", "B", "C"}, true, false), "A, B and C");
    EXPECT_EQ(Helper::arrayToStringList({"A", "B", "C"}, false, false), "A, B, C");
    EXPECT_EQ(Helper::arrayToStringList({"A", "B"}, true, false), "A and B");
    EXPECT_EQ(Helper::arrayToStringList({"Solo"}, true, false), "Solo");
    EXPECT_EQ(Helper::arrayToStringList({}, true, true), "");
    // The second flag sorts first. Capitals come before small letters, as in byte order, so "C"
    // leads "a" and "b".
    EXPECT_EQ(Helper::arrayToStringList({"b", "C", "a"}, true, true), "C, a and b");
    // The same text twice is joined by position, not by value.
    EXPECT_EQ(Helper::arrayToStringList({"A", "B", "A"}, true, false), "A, B and A");
}

TEST(HelperListTest, ShuffleIsFisherYatesFromTheLastPosition) {
    auto& random = platform::RandomSource::game();
    std::vector<std::string> list = {"a", "b", "c", "d"};
    // The scripted draws make the result traceable. Position 3 swaps with 1 % 4 = 1, giving a d c
    // b; position 2 swaps with 0 % 3 = 0, giving c d a b; position 1 swaps with 1 % 2 = 1, itself.
    // Four elements use exactly three draws.
    random.script({1, 0, 1});
    Helper::shuffle(list);
    EXPECT_EQ(list, (std::vector<std::string>{"c", "d", "a", "b"}));
    std::vector<int> one = {5};
    // The scripted 77 must still be waiting after the shuffle; had the shuffle drawn a number,
    // next32() below would return something else.
    random.script({77});
    Helper::shuffle(one);
    EXPECT_EQ(random.next32(), 77u) << "a single element needs no draw";
    // The generator is shared by the whole process, so it is seeded again rather than left in its
    // scripted state for later tests.
    random.seed(1);
}

TEST(HelperListTest, TextUtilities) {
    // The search takes the first opening mark and then the next closing mark after it, so it
    // returns "Key" and not the later "Text". If either mark is missing there is no value.
    EXPECT_EQ(Helper::stringBetweenStrings("\"Key\" = \"Text\";", "\"", "\""), "Key");
    EXPECT_FALSE(Helper::stringBetweenStrings("no quotes", "\"", "\"").has_value());
    EXPECT_FALSE(Helper::stringBetweenStrings("\"open only", "\"", "\"").has_value());
    EXPECT_EQ(Helper::reverseString("abc"), "cba");
    // The input is a one-byte, a two-byte and a four-byte UTF-8 character, and reversing it byte
    // by byte would give invalid text. The expected literal is split before its last letter
    // because "a" is a hex digit and would otherwise be read as part of the \xA9 escape.
    EXPECT_EQ(Helper::reverseString("a\xC3\xA9\xF0\x9F\x98\x80"),
              "\xF0\x9F\x98\x80\xC3\xA9"
              "a");  // characters stay whole
    EXPECT_EQ(Helper::removeAllCharsNotInSet("a1-b2 c3", "abc"), "abc");
    EXPECT_EQ(Helper::mixUpString("hello"), "hallo");    // no a: the first e becomes a
    EXPECT_EQ(Helper::mixUpString("banana"), "benana");  // only the first a
    // "rhythm" has none of the letters a, e or u and comes back unchanged. In "up", which has
    // neither a nor e, the u becomes v.
    EXPECT_EQ(Helper::mixUpString("rhythm"), "rhythm");
    EXPECT_EQ(Helper::mixUpString("up"), "vp");
}

TEST(HelperListTest, Urls) {
    EXPECT_TRUE(Helper::isValidURL("https://example.com/path?q=1"));
    EXPECT_TRUE(Helper::isValidURL("http://user@host:8080"));
    EXPECT_FALSE(Helper::isValidURL("example.com"));
    EXPECT_FALSE(Helper::isValidURL("mailto:someone@example.com"));
    EXPECT_FALSE(Helper::isValidURL("https://"));
    EXPECT_FALSE(Helper::isValidURL("1http://host"));
}

// --- Network, identity, device ---

class HelperOfflineTest : public ::testing::Test {
protected:
    // Clearing the server address is what puts the helper offline here. The change is made on a
    // copy of the current settings, so all other values stay as they were.
    void SetUp() override {
        platform::Settings offline = platform::Settings::current();
        offline.serverBaseUrl.clear();
        platform::Settings::override(offline);
    }
    // Reloading discards the override, so the empty server address does not reach other tests.
    void TearDown() override { platform::Settings::reload(); }
};

TEST_F(HelperOfflineTest, NetworkReadsGiveNoneAndSaySo) {
    test::CapturedLog log;
    EXPECT_FALSE(Helper::isInternetConnectionAvailable());
    EXPECT_TRUE(log.contains("No internet connection!"));
    EXPECT_FALSE(Helper::getFielAtURL("https://example.com/list.txt").has_value());
    EXPECT_FALSE(Helper::getCurrentDateTimeFromTolvaneServer().has_value());
    size_t count = 0;
    // The comparison yields 0 or 1, which is added to the count, so only lines that equal the
    // message exactly are counted.
    for (const auto& line : log.lines()) count += line == "No internet connection!";
    EXPECT_EQ(count, 5u);  // once for the probe, then twice for each read
}

TEST(HelperServerTimeTest, ParsesTheLeadingNumber) {
    // Leading blanks are skipped and anything after the number is ignored. Text without a leading
    // number gives 0, and so does 1e999, which is too large for a double. The row with invalid
    // bytes is written as two literals because the digits 123 would otherwise extend the \xFE
    // escape.
    const std::pair<const char*, double> cases[] = {
        {"1700000000", 1700000000},
        {"  1700000000.75\n", 1700000000.75},
        {"1700000000 extra", 1700000000},
        {"abc", 0},
        {"", 0},
        {"\xFF\xFE"
         "123",
         0},
        {"1e999", 0},
        {"-5", -5},
    };
    for (const auto& [body, seconds] : cases) {
        // A body that cannot be parsed gives the date 1970-01-01 rather than an empty result, so a
        // caller cannot tell it from a real answer of 0.
        EXPECT_EQ(Helper::parseServerTime(body).secondsSince1970(), seconds) << body;
    }
}

TEST(HelperDeviceTest, SupportIdIsTheInstallId) {
    test::TempDocuments docs;
    // The shared keychain is reset before and after, so the id neither comes from an earlier test
    // nor stays behind for a later one.
    platform::Keychain::resetShared();
    const std::string id = Helper::getUUIDWithExtraData();
    // The two calls must agree, which holds only if the id is kept between them rather than made
    // anew each time. 36 characters is the usual UUID text: 32 hex digits and 4 hyphens.
    EXPECT_EQ(id, GameKeyFactory::getGameUUID());
    EXPECT_EQ(id.size(), 36u);
    platform::Keychain::resetShared();
}

TEST(HelperDeviceTest, ScreenSize) {
    const platform::Size size = Helper::getScreenSize();
    EXPECT_EQ(Helper::getScreenRect(), (platform::Rect{{0, 0}, size}));
    // At 480 by 320 both scale functions return their input unchanged, so this is the size that
    // layout values are measured against. The size is global state and is restored at the end of
    // the test.
    platform::Screen::setMainSize({480, 320});
    EXPECT_FLOAT_EQ(Helper::screenScaleHeight(2), 2);
    EXPECT_FLOAT_EQ(Helper::screenScaleWidth(3), 3);
    platform::Screen::setMainSize(platform::Screen::kDefaultSize);
}

TEST(HelperDeviceTest, HapticsAreRecorded) {
    auto recorder = std::make_shared<platform::RecordingHaptics>();
    platform::Haptics::setShared(recorder);
    Helper::vibrateFeedback(platform::ImpactStyle::Heavy);
    Helper::vibrateNotification(platform::NotificationFeedback::Warning);
    const auto events = recorder->events();
    // A fatal check, because the lines below read events 0 and 1. The order matters too: the
    // impact was sent first.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(events[0].isImpact);
    EXPECT_EQ(events[0].impact, platform::ImpactStyle::Heavy);
    EXPECT_FALSE(events[1].isImpact);
    EXPECT_EQ(events[1].notification, platform::NotificationFeedback::Warning);
    // Passing null removes the recorder, which would otherwise stay installed for every later
    // test.
    platform::Haptics::setShared(nullptr);
}

TEST(HelperDeviceTest, BackgroundTaskThenCompletionOnTheMainQueue) {
    platform::RunLoop::resetMain();
    // The flag is atomic because the task may run on another thread. The completion copies it
    // instead of just setting true, so completionRan also proves that the task had finished first.
    std::atomic<bool> taskRan{false};
    bool completionRan = false;
    Helper::doInBackgroundTask([&] { taskRan = true; }, [&] { completionRan = taskRan.load(); });
    // This wait has to cover the completion as well as the task, since the result is read on the
    // very next line.
    platform::RunLoop::main().waitForBackground();
    EXPECT_TRUE(completionRan);
    Helper::doInBackgroundTask(nullptr, nullptr);  // either block may be absent
    platform::RunLoop::main().waitForBackground();
}

struct RecordingTable : platform::RowMoveAnimator {
    std::vector<platform::RowMove> moves;
    double duration = 0;
    double delay = 0;
    void animateRowMoves(const std::vector<platform::RowMove>& m, double d, double de, unsigned,
                         std::function<void()> completion) override {
        moves = m;
        duration = d;
        delay = de;
        completion();
    }
};

TEST(HelperDeviceTest, RowMovesFollowTheNewOrder) {
    RecordingTable table;
    bool done = false;
    Helper::tableAnimateRowMoves(table, std::vector<std::string>{"a", "b", "c"},
                                 std::vector<std::string>{"c", "a", "b"}, 0.3, 0.1, 0, [&] { done = true; });
    // Each move is old row, then new row, listed in the new order: "c" goes from 2 to 0, "a" from
    // 0 to 1 and "b" from 1 to 2.
    EXPECT_EQ(table.moves, (std::vector<platform::RowMove>{{2, 0}, {0, 1}, {1, 2}}));
    EXPECT_EQ(table.duration, 0.3);
    EXPECT_EQ(table.delay, 0.1);
    EXPECT_TRUE(done);
    // An element missing from the old order gets no move instead of a bad row index.
    Helper::tableAnimateRowMoves(table, std::vector<int>{1, 2}, std::vector<int>{3, 1}, 0, 0, 0, [] {});
    // 3 is not in the old list and is skipped, but it still takes up new row 0, so 1 moves from
    // row 0 to row 1.
    EXPECT_EQ(table.moves, (std::vector<platform::RowMove>{{0, 1}}));
}

}  // namespace
}  // namespace velmora
