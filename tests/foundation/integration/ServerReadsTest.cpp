// The server clock, the remote configuration and the file download against a loopback
// HTTPS server with a certificate authority made for the test.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>

#include "../ScopedTimeZone.h"
#include "foundation/FileDownloadTask.h"
#include "foundation/RemoteConfigFactory.h"
#include "foundation/ServerDateSession.h"
#include "platform/files/AtomicFile.h"
#include "platform/runloop/RunLoop.h"
#include "platform/settings/Settings.h"
#include "support/TestHttpsServer.h"
#include "support/TestSupport.h"

namespace velmora {
namespace {

using platform::RunLoop;
using test::TestHttpsServer;

// Runs the clock, the configuration and the download over real HTTPS and checks both their results
// and how often the server was asked. Background work is started by a call and then completed by
// waitForBackground(), so results are checked only after that wait. Several replies are lambdas
// that read a body or status when the request arrives, which lets one server give different
// answers in turn. The run loop, the settings and the wall clock are shared between tests, so the
// fixture puts them back.
constexpr const char* kTimePath = "/utils/datetime.php";
constexpr const char* kConfigPath = "/gamedata/Velmora/cfg-1.0.24.txt";

class ServerReadsTest : public ::testing::Test {
protected:
    ServerReadsTest() { RunLoop::resetMain(); }
    ~ServerReadsTest() override {
        // Drops any clock function a test installed. One of them refers to a counter local to its
        // test body, which no longer exists when this destructor runs.
        ServerDateSession::setWallClock({});
        platform::Settings::reload();
        RunLoop::resetMain();
    }
    void startServer() {
        server_.start();
        server_.useAsGameServer();
    }
    void serveTime(const std::string& body) {
        // The body is copied into the reply, but the status is read through the fixture on each
        // request, so a later change to timeStatus_ takes effect.
        server_.serve(kTimePath, [this, body] { return TestHttpsServer::Reply{timeStatus_, body}; });
    }

    test::ScopedTimeZone zone_{test::kUtc};
    TestHttpsServer server_;
    int timeStatus_ = 200;
};

TEST_F(ServerReadsTest, ClockTakesAPlausibleServerTime) {
    serveTime("1718020800.5\n");
    startServer();
    ServerDateSession clock;
    int completions = 0;
    clock.syncWithServer([&] { ++completions; });
    RunLoop::main().waitForBackground();
    ASSERT_TRUE(clock.isSynced());
    EXPECT_EQ(clock.getServerDate(), Date::fromSecondsSince1970(1718020800.5));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(server_.hits(kTimePath), 1);
    // The held time runs on with the loop: two seconds turn 1718020800.5 into 1718020802.5, with a
    // quarter of a second allowed for real time passing.
    RunLoop::main().advance(2.0);
    EXPECT_NEAR(clock.getServerDate()->secondsSince1970(), 1718020802.5, 0.25);
}

TEST_F(ServerReadsTest, ClockRefusesImplausibleOrUnreadableAnswers) {
    struct Case {
        const char* body;
        int status;
    };
    // The first three arrive with status 200 and are refused for their content; the last two carry
    // a good time and are refused for their status.
    const Case cases[] = {
        {"1420070400", 200},    // 2015
        {"4133980800", 200},    // 2101
        {"not a number", 200},  // reads as 1970
        {"1718020800", 404},   {"1718020800", 500},
    };
    startServer();
    std::string body;
    server_.serve(kTimePath, [&] { return TestHttpsServer::Reply{timeStatus_, body}; });
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.body) + " / " + std::to_string(c.status));
        body = c.body;
        timeStatus_ = c.status;
        // A new clock for each case, so nothing held from an earlier one can hide a failure. The
        // callback stays silent on a refusal, so a caller cannot take it as a sign that the
        // attempt has ended.
        ServerDateSession clock;
        int completions = 0;
        clock.syncWithServer([&] { ++completions; });
        RunLoop::main().waitForBackground();
        EXPECT_FALSE(clock.isSynced());
        EXPECT_FALSE(clock.isRunning());
        EXPECT_EQ(completions, 0);
    }
}

TEST_F(ServerReadsTest, OfflineTheComputersClockStandsInAndNoServerIsAsked) {
    serveTime("1718020800");
    startServer();
    // A copy of the settings made after startServer(), so that blanking the address has the last
    // word. An empty address is what makes the clock work offline.
    platform::Settings offline = platform::Settings::current();
    offline.serverBaseUrl.clear();
    platform::Settings::override(offline);
    const Date wall = Date::fromSecondsSince1970(1900000000);
    ServerDateSession::setWallClock([wall] { return wall; });
    ServerDateSession clock;
    clock.syncWithServer();
    RunLoop::main().waitForBackground();
    EXPECT_EQ(clock.getServerDate(), wall);
    EXPECT_EQ(server_.hits(kTimePath), 0);
}

TEST_F(ServerReadsTest, WithAServerTheComputersClockIsNeverRead) {
    const struct {
        const char* body;
        int status;
        std::optional<Date> held;
    } cases[] = {
        {"1718020800", 200, Date::fromSecondsSince1970(1718020800)},
        {"1718020800", 503, std::nullopt},
        {"1420070400", 200, std::nullopt},  // 2015
    };
    std::string body;
    server_.serve(kTimePath, [&] { return TestHttpsServer::Reply{timeStatus_, body}; });
    startServer();
    // Atomic because the function counting the reads may be called from a background thread.
    std::atomic<int> wallReads = 0;
    ServerDateSession::setWallClock([&wallReads] {
        ++wallReads;
        return Date::fromSecondsSince1970(1900000000);
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.body) + " / " + std::to_string(c.status));
        body = c.body;
        timeStatus_ = c.status;
        ServerDateSession clock;
        clock.syncWithServer();
        RunLoop::main().waitForBackground();
        EXPECT_EQ(clock.getServerDate(), c.held);
    }
    // Three cases, one request each: a refused answer is not asked for again.
    EXPECT_EQ(server_.hits(kTimePath), 3);
    EXPECT_EQ(wallReads.load(), 0);
}

TEST_F(ServerReadsTest, RemoteConfigurationOverridesTheDefaults) {
    // Lines starting with # or // are skipped, CRLF endings are accepted, a key without a value
    // changes nothing, and the field after the value is ignored. Both values are the opposite of
    // the defaults checked in the next test, so each must really have been read.
    server_.serve(kConfigPath,
                  "# Velmora remote flags\r\n// currency\r\nKEY_SHOW_CURRENCY|0\r\n"
                  "KEY_REVIEW_REWARD\r\nKEY_REVIEW_REWARD|1|later\r\n");
    startServer();
    auto config = std::make_shared<RemoteConfigFactory>();
    config->readConfigInBackgroundThread();
    RunLoop::main().waitForBackground();
    EXPECT_FALSE(config->showCurrency());
    EXPECT_TRUE(config->reviewReward());
    EXPECT_EQ(server_.hits(kConfigPath), 1);
}

TEST_F(ServerReadsTest, UnreadableConfigurationLeavesTheDefaults) {
    // The first two lines are readable, but the bytes at the end are not UTF-8. The whole body is
    // dropped, so no half-read configuration is applied.
    std::string body = "KEY_SHOW_CURRENCY|0\nKEY_REVIEW_REWARD|1\n\xff\xfe";
    int status = 200;
    server_.serve(kConfigPath, [&] { return TestHttpsServer::Reply{status, body}; });
    startServer();
    for (int s : {200, 404}) {
        status = s;
        RemoteConfigFactory config;
        config.readConfig();
        EXPECT_TRUE(config.showCurrency()) << s;
        EXPECT_FALSE(config.reviewReward()) << s;
    }
}

TEST_F(ServerReadsTest, UntrustedServerIsNotRead) {
    server_.serve(kConfigPath, "KEY_SHOW_CURRENCY|0");
    serveTime("1718020800");
    startServer();
    platform::Settings untrusting = platform::Settings::current();
    // Without this file the authority made for the test is unknown, so the connection is refused
    // although the server would answer both requests properly.
    untrusting.caFile.clear();
    platform::Settings::override(untrusting);
    RemoteConfigFactory config;
    config.readConfig();
    EXPECT_TRUE(config.showCurrency());
    ServerDateSession clock;
    clock.syncWithServer();
    RunLoop::main().waitForBackground();
    EXPECT_FALSE(clock.isSynced());
}

TEST_F(ServerReadsTest, DownloadWritesTheFileOnceAndCallsBack) {
    server_.serve("/files/names.txt", "Ann\nBob\n");
    startServer();
    test::TempDir dir;
    const auto dest = dir.path() / "names.txt";
    int progress = 0, completed = 0;
    FileDownloadTask task(
        server_.baseUrl() + "/files/names.txt", dest.string(), [&] { ++progress; }, [&] { ++completed; });
    EXPECT_FALSE(task.isRunning());
    test::CapturedLog log;
    task.downloadFile();
    // The first call marks the task as running before any background work is waited for. The
    // second therefore only logs, which is why the request, the progress call and the completion
    // are each counted once below.
    task.downloadFile();
    EXPECT_TRUE(task.isRunning());
    EXPECT_TRUE(log.contains("Download already running"));
    RunLoop::main().waitForBackground();
    EXPECT_FALSE(task.isRunning());
    EXPECT_TRUE(task.success());
    EXPECT_EQ(task.percentage(), 1.0f);
    EXPECT_FALSE(task.errorDesc());
    EXPECT_EQ(platform::readTextFile(dest), "Ann\nBob\n");
    EXPECT_EQ(progress, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(server_.hits("/files/names.txt"), 1);
    // A finished task does not fetch again; the hit count stays at 1.
    task.downloadFile();
    EXPECT_TRUE(log.contains("Download already completed"));
    EXPECT_EQ(server_.hits("/files/names.txt"), 1);
}

TEST_F(ServerReadsTest, FailedOrCancelledDownloadWritesNothing) {
    server_.serve("/files/late.txt", "late");
    startServer();
    test::TempDir dir;
    const auto dest = dir.path() / "missing.txt";
    int completed = 0;
    // No reply is registered for this path, so the download fails and leaves an error text, no
    // completion call and no file.
    FileDownloadTask failing(server_.baseUrl() + "/files/missing.txt", dest.string(), {},
                             [&] { ++completed; });
    failing.downloadFile();
    RunLoop::main().waitForBackground();
    EXPECT_FALSE(failing.success());
    EXPECT_TRUE(failing.errorDesc());
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(std::filesystem::exists(dest));

    FileDownloadTask cancelled(server_.baseUrl() + "/files/late.txt", dest.string(), {},
                               [&] { ++completed; });
    cancelled.downloadFile();
    // The server does have this file, so only the cancelling keeps it from being written. The task
    // stops counting as running at once, before the loop has dealt with the background work.
    cancelled.cancelDownload();
    EXPECT_FALSE(cancelled.isRunning());
    RunLoop::main().waitForBackground();
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(std::filesystem::exists(dest));
}

}  // namespace
}  // namespace velmora
