// Helper's blocking reads against a loopback HTTPS server: text files, the server time and
// its log line.
#include <gtest/gtest.h>

#include "foundation/Helper.h"
#include "platform/settings/Settings.h"
#include "support/TestHttpsServer.h"
#include "support/TestSupport.h"

namespace velmora {
namespace {

// Reads text and the server time through Helper from a real HTTPS server on this machine, then
// checks the results and the log. start() brings the server up and makes it the game server, which
// the time read depends on because it is given no address. The destructor reloads the settings so
// that this redirection does not reach later tests.
class HelperNetworkTest : public ::testing::Test {
protected:
    ~HelperNetworkTest() override { platform::Settings::reload(); }
    void start() {
        server_.start();
        server_.useAsGameServer();
    }
    test::TestHttpsServer server_;
};

TEST_F(HelperNetworkTest, ReadsUtf8TextFilesOnly) {
    server_.serve("/list.txt", "one|two\n\xC3\xA9");
    // The byte FF cannot occur in UTF-8, so the read must give no text. The explicit length keeps
    // the zero byte, which would otherwise end the string.
    server_.serve("/binary.bin", std::string("\xFF\xFE\x00", 3));
    server_.serve("/missing.txt", [] { return test::TestHttpsServer::Reply{404, "nope"}; });
    start();
    EXPECT_EQ(Helper::getFielAtURL(server_.baseUrl() + "/list.txt"), "one|two\n\xC3\xA9");
    EXPECT_FALSE(Helper::getFielAtURL(server_.baseUrl() + "/binary.bin").has_value());
    EXPECT_FALSE(Helper::getFielAtURL(server_.baseUrl() + "/missing.txt").has_value());
    // Only https is fetched.
    EXPECT_FALSE(
        Helper::getFielAtURL("http://127.0.0.1:" + std::to_string(server_.port()) + "/list.txt").has_value());
}

TEST_F(HelperNetworkTest, ServerTimeIsReadAndLogged) {
    // The line break after the number must not spoil the parsing.
    server_.serve("/utils/datetime.php", "1718020800\n");
    start();
    test::CapturedLog log;
    const auto date = Helper::getCurrentDateTimeFromTolvaneServer();
    ASSERT_TRUE(date.has_value());
    EXPECT_EQ(date->secondsSince1970(), 1718020800);
    // The server's text is logged with its control characters escaped.
    EXPECT_TRUE(log.contains(
        "String returned from the site is: 1718020800\\n and date is:2024-06-10 12:00:00 +0000"));
    EXPECT_EQ(server_.hits("/utils/datetime.php"), 1);
}

TEST_F(HelperNetworkTest, FailedTimeReadIsLogged) {
    server_.serve("/utils/datetime.php", [] { return test::TestHttpsServer::Reply{500, ""}; });
    start();
    test::CapturedLog log;
    EXPECT_FALSE(Helper::getCurrentDateTimeFromTolvaneServer().has_value());
    EXPECT_TRUE(log.contains("nsdata download failed"));
}

}  // namespace
}  // namespace velmora
