// Only https addresses reach the opener, and they reach it unchanged.
#include <gtest/gtest.h>

#include <optional>

#include "platform/runloop/RunLoop.h"
#include "platform/url/UrlOpener.h"
#include "support/RecordingProgram.h"

namespace velmora::platform {
namespace {

struct OpenerFixture : ::testing::Test {
    test::RecordingProgram program;
    void SetUp() override { UrlOpener::setProgram(program.path().string()); }
    void TearDown() override { UrlOpener::setProgram(""); }
};

TEST(UrlOpenerTest, AcceptsOnlyPlainHttpsAddresses) {
    struct Case {
        const char* url;
        bool openable;
    };
    const Case cases[] = {
        {"https://example.com/app/id123", true},
        {"HTTPS://Example.com", true},
        {"https://h", true},
        {"http://example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-https://example.com", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
        {"https://@evil", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(UrlOpener::isOpenable(c.url), c.openable) << c.url;
}

TEST_F(OpenerFixture, OpensAnHttpsAddressAsOneArgument) {
    const std::string url = "https://example.com/app?id=1&x=$(id);y";
    EXPECT_TRUE(UrlOpener::open(url));
    EXPECT_EQ(program.lastArgs(), std::vector<std::string>{url});
}

TEST_F(OpenerFixture, RefusedAddressesNeverStartTheProgram) {
    EXPECT_FALSE(UrlOpener::open("http://example.com"));
    EXPECT_FALSE(UrlOpener::open("--version"));
    EXPECT_EQ(program.calls(), 0);
}

TEST(UrlOpenerTest, AMissingOrFailingOpenerReportsFalse) {
    UrlOpener::setProgram("/nonexistent/xdg-open");
    EXPECT_FALSE(UrlOpener::open("https://example.com"));
    test::RecordingProgram failing(3);
    UrlOpener::setProgram(failing.path().string());
    EXPECT_FALSE(UrlOpener::open("https://example.com"));
    EXPECT_EQ(failing.calls(), 1);
    UrlOpener::setProgram("");
    EXPECT_EQ(UrlOpener::program(), "xdg-open");
}

TEST_F(OpenerFixture, OpenAsyncAnswersOnTheMainLoop) {
    RunLoop::resetMain();
    std::optional<bool> answer;
    UrlOpener::openAsync("https://example.com/x", [&](bool opened) { answer = opened; });
    EXPECT_FALSE(answer.has_value());
    RunLoop::main().waitForBackground();
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(*answer);
    EXPECT_EQ(program.lastArgs(), std::vector<std::string>{"https://example.com/x"});
}

}  // namespace
}  // namespace velmora::platform
