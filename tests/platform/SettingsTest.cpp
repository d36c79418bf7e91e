// Settings: the defaults, the VELMORA_* overrides, refusal of unusable values, and reads
// that stay safe while the settings are replaced.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/settings/Settings.h"
#include "support/TestSupport.h"

using namespace velmora::platform;

namespace {

const char* const kVariables[] = {
    "VELMORA_SERVER",         "VELMORA_CA_FILE",          "VELMORA_STORE_PASSPHRASE",
    "VELMORA_SUPPORT_MAIL",   "VELMORA_OWN_STORE_URL",    "VELMORA_REVIEW_URL",
    "VELMORA_OTHER_GAME_URL", "VELMORA_ARCHIVE_PASSWORD", "VELMORA_LOG",
};

// Clears the variables for the test and restores what the environment held before.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
        Settings::reload();
    }
    void TearDown() override {
        for (size_t i = 0; i < std::size(kVariables); ++i) {
            if (saved_[i])
                ::setenv(kVariables[i], saved_[i]->c_str(), 1);
            else
                ::unsetenv(kVariables[i]);
        }
        Settings::reload();
    }
    std::vector<std::optional<std::string>> saved_;
};

bool upperCaseAndDigits(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c));
    });
}

}  // namespace

TEST_F(SettingsTest, DefaultsRunOfflineWithUsableValues) {
    const Settings& s = Settings::current();
    EXPECT_EQ(s.serverBaseUrl, "");
    EXPECT_EQ(s.storePassPhrase.size(), 20u);
    EXPECT_TRUE(upperCaseAndDigits(s.storePassPhrase));
    EXPECT_EQ(s.archivePassword.size(), 54u);
    EXPECT_TRUE(upperCaseAndDigits(s.archivePassword));
    EXPECT_EQ(s.supportMail, "support@velmora.example");
    for (const std::string& url : {s.ownStoreUrl, s.reviewUrl, s.otherGameStoreUrl})
        EXPECT_EQ(url.rfind("https://", 0), 0u) << url;

    ASSERT_EQ(s.otherGames.size(), 10u);
    std::vector<std::string> titles;
    for (size_t i = 0; i < s.otherGames.size(); ++i) {
        EXPECT_EQ(s.otherGames[i].icon, "OtherGame" + std::to_string(i + 1));
        EXPECT_EQ(s.otherGames[i].storeUrl.rfind("https://", 0), 0u);
        EXPECT_FALSE(s.otherGames[i].title.empty());
        titles.push_back(s.otherGames[i].title);
    }
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(std::unique(titles.begin(), titles.end()), titles.end()) << "titles are distinct";
}

TEST_F(SettingsTest, EnvironmentOverridesEachSetting) {
    ::setenv("VELMORA_SERVER", "https://127.0.0.1:8443/", 1);
    ::setenv("VELMORA_CA_FILE", "/tmp/test-ca.pem", 1);
    ::setenv("VELMORA_STORE_PASSPHRASE", "ABCDEFGHIJ0123456789", 1);
    ::setenv("VELMORA_SUPPORT_MAIL", "help@boxing.example", 1);
    ::setenv("VELMORA_OWN_STORE_URL", "https://shop.example/velmora", 1);
    ::setenv("VELMORA_REVIEW_URL", "https://shop.example/velmora/review", 1);
    ::setenv("VELMORA_OTHER_GAME_URL", "https://shop.example/other", 1);
    ::setenv("VELMORA_ARCHIVE_PASSWORD", "PW", 1);
    ::setenv("VELMORA_LOG", "Debug", 1);
    EXPECT_EQ(Settings::current().serverBaseUrl, "") << "the environment is read only on reload";

    Settings::reload();
    const Settings& s = Settings::current();
    EXPECT_EQ(s.serverBaseUrl, "https://127.0.0.1:8443");  // trailing "/" dropped
    EXPECT_EQ(s.caFile, "/tmp/test-ca.pem");
    EXPECT_EQ(s.storePassPhrase, "ABCDEFGHIJ0123456789");
    EXPECT_EQ(s.supportMail, "help@boxing.example");
    EXPECT_EQ(s.ownStoreUrl, "https://shop.example/velmora");
    EXPECT_EQ(s.reviewUrl, "https://shop.example/velmora/review");
    EXPECT_EQ(s.otherGameStoreUrl, "https://shop.example/other");
    EXPECT_EQ(s.archivePassword, "PW");
    EXPECT_EQ(s.logLevel, LogLevel::Debug);

    for (const char* name : kVariables) ::setenv(name, "", 1);  // empty means "use the default"
    Settings::reload();
    EXPECT_EQ(Settings::current().serverBaseUrl, "");
    EXPECT_EQ(Settings::current().storePassPhrase, Settings::defaults().storePassPhrase);
    EXPECT_EQ(Settings::current().supportMail, "support@velmora.example");
    EXPECT_EQ(Settings::current().logLevel, LogLevel::Info);
}

TEST_F(SettingsTest, UnusableValuesAreIgnoredAndLogged) {
    struct Case {
        const char* variable;
        const char* value;
    };
    const Case cases[] = {
        {"VELMORA_SERVER", "http://plain.example"},
        {"VELMORA_SERVER", "https://"},
        {"VELMORA_SERVER", "https://host.example/a b"},
        {"VELMORA_SERVER", "file:///etc/passwd"},
        {"VELMORA_SUPPORT_MAIL", "-oProxy=evil@x.example"},
        {"VELMORA_SUPPORT_MAIL", "no-at-sign"},
        {"VELMORA_SUPPORT_MAIL", "a@b@c"},
        {"VELMORA_SUPPORT_MAIL", "a@b.example\nBcc: x@y"},
        {"VELMORA_REVIEW_URL", "javascript:alert(1)"},
        {"VELMORA_OWN_STORE_URL", "https://shop.example/$(reboot)\""},
        {"VELMORA_OTHER_GAME_URL", "ftp://shop.example"},
        {"VELMORA_LOG", "verbose"},
    };
    const Settings defaults = Settings::defaults();
    for (const auto& c : cases) {
        velmora::test::CapturedLog log;
        ::setenv(c.variable, c.value, 1);
        Settings::reload();
        const Settings& s = Settings::current();
        EXPECT_EQ(s.serverBaseUrl, defaults.serverBaseUrl) << c.value;
        EXPECT_EQ(s.supportMail, defaults.supportMail) << c.value;
        EXPECT_EQ(s.reviewUrl, defaults.reviewUrl) << c.value;
        EXPECT_EQ(s.ownStoreUrl, defaults.ownStoreUrl) << c.value;
        EXPECT_EQ(s.otherGameStoreUrl, defaults.otherGameStoreUrl) << c.value;
        EXPECT_EQ(s.logLevel, defaults.logLevel) << c.value;
        EXPECT_TRUE(log.contains(std::string("Ignoring ") + c.variable)) << c.value;
        ::unsetenv(c.variable);
    }
}

TEST_F(SettingsTest, OverrideReplacesAndEarlierReferencesStayReadable) {
    const Settings& before = Settings::current();
    Settings custom = Settings::defaults();
    custom.serverBaseUrl = "https://localhost:9999";
    custom.otherGames.clear();
    Settings::override(custom);
    EXPECT_EQ(Settings::current().serverBaseUrl, "https://localhost:9999");
    EXPECT_TRUE(Settings::current().otherGames.empty());
    EXPECT_EQ(before.otherGames.size(), 10u) << "the copy handed out earlier is unchanged";
}

TEST_F(SettingsTest, ReadingWhileReloadingIsSafe) {
    std::atomic<bool> stop{false};
    std::atomic<long> reads{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 3; ++t) {
        readers.emplace_back([&] {
            while (!stop) {
                const Settings& s = Settings::current();
                if (s.supportMail.find('@') != std::string::npos && s.otherGames.size() == 10) ++reads;
            }
        });
    }
    // At least 200 reloads, and on until the readers have had their turns: on a busy machine
    // the reloads can otherwise all be over before a reader thread first runs.
    for (int i = 0; i < 200 || (reads.load() < 100 && i < 2'000'000); ++i) {
        ::setenv("VELMORA_SUPPORT_MAIL", i % 2 ? "even@x.example" : "odd@x.example", 1);
        Settings::reload();
    }
    ::setenv("VELMORA_SUPPORT_MAIL", "odd@x.example", 1);
    Settings::reload();
    stop = true;
    for (auto& t : readers) t.join();
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(Settings::current().supportMail, "odd@x.example");
}
