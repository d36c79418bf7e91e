// The libnotify backend on a desktop with no session bus (as in CI): nothing is shown, the
// reason goes to one debug line, and nothing is printed or logged as a warning or error.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/log/Log.h"
#include "platform/notify/DesktopNotificationService.h"
#include "support/TestSupport.h"

namespace velmora::platform {
namespace {

// Points the session bus at a socket that does not exist, for the life of the object, so no
// notification reaches the desktop of whoever runs the tests.
class NoSessionBus {
public:
    explicit NoSessionBus(const std::filesystem::path& folder) {
        if (const char* old = std::getenv(kVariable)) previous_ = old;
        setenv(kVariable, ("unix:path=" + (folder / "no-bus").string()).c_str(), 1);
    }
    ~NoSessionBus() {
        if (previous_)
            setenv(kVariable, previous_->c_str(), 1);
        else
            unsetenv(kVariable);
    }
    NoSessionBus(const NoSessionBus&) = delete;
    NoSessionBus& operator=(const NoSessionBus&) = delete;

private:
    static constexpr const char* kVariable = "DBUS_SESSION_BUS_ADDRESS";
    std::optional<std::string> previous_;
};

TEST(DesktopNotificationServiceTest, WithoutASessionBusNothingIsShownAndOnlyADebugLineSaysSo) {
    test::TempDir folder;
    NoSessionBus noBus(folder.path());
    std::vector<std::pair<LogLevel, std::string>> lines;
    LogSink previous =
        setLogSink([&](LogLevel level, std::string_view line) { lines.emplace_back(level, line); });
    ::testing::internal::CaptureStderr();

    DesktopNotificationService service;
    NotificationRequest request;
    request.identifier = "Velmo_Daily";
    request.title = "The daily wheel is ready";
    request.body = "Spin it";
    const bool first = service.show(request);
    const bool second = service.show(request);  // libnotify already started

    const std::string printed = ::testing::internal::GetCapturedStderr();
    setLogSink(std::move(previous));
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(printed, "");
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& [level, line] : lines) {
        EXPECT_EQ(level, LogLevel::Debug) << line;
        EXPECT_NE(line.find("\"Velmo_Daily\" not shown"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace velmora::platform
