// Pending local notifications shown through a notification service as they fall due: once,
// with their texts, at the wall-clock moment of their trigger, without drawing a frame, and
// quietly when the desktop has no service.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "foundation/ScopedTimeZone.h"
#include "platform/log/Log.h"
#include "platform/notify/LocalNotifications.h"
#include "platform/runloop/RunLoop.h"
#include "support/RecordingNotificationService.h"

namespace velmora::platform {
namespace {

using test::RecordingNotificationService;

// Two clocks meet here: the run loop's virtual time, moved by advance(), and a wall clock computed
// from it as kStart plus wallOffset_ plus the loop's now(). Requests added to centre_ fall due by
// the wall clock, and the recording service installed by deliverThrough() keeps what it was asked
// to show. Tests add requests, move time and then compare that record with what is still pending.
// service_ is null until deliverThrough() has run, so shownIds() and asked() may be used only
// after it.
constexpr double kStart = 1718020800;  // 2024-06-10 12:00:00 UTC, a Monday

// Sets the interval alone and leaves the calendar fields at their defaults, so the due time counts
// from the moment of adding.
NotificationRequest inSeconds(const std::string& id, double seconds, const std::string& body = "Spin it") {
    NotificationRequest request;
    request.identifier = id;
    request.title = "The wheel is ready";
    request.body = body;
    request.trigger.interval = seconds;
    return request;
}

NotificationRequest atLocal(const std::string& id, int year, int month, int day, int hour) {
    NotificationRequest request;
    request.identifier = id;
    request.title = "Event day";
    request.body = "The event fight is open";
    request.trigger.year = year;
    request.trigger.month = month;
    request.trigger.day = day;
    request.trigger.hour = hour;
    request.trigger.minute = 0;
    request.trigger.second = 0;
    return request;
}

// Every log line with its level, for telling debug lines from errors.
class LevelledLog {
public:
    LevelledLog() {
        // The sink captures this and may be called from the background pool, hence the mutex. The
        // destructor puts the previous sink back before the members it writes to are destroyed.
        previous_ = setLogSink([this](LogLevel level, std::string_view line) {
            std::lock_guard lock(mutex_);
            lines_.emplace_back(level, std::string(line));
        });
    }
    ~LevelledLog() { setLogSink(std::move(previous_)); }
    int atLeast(LogLevel level) const {
        std::lock_guard lock(mutex_);
        int count = 0;
        // The comparison takes graver levels to have lower values, so the count covers the given
        // level and those graver than it.
        for (const auto& [lineLevel, line] : lines_) count += lineLevel <= level;
        return count;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<LogLevel, std::string>> lines_;
    LogSink previous_;
};

class LocalNotificationsTest : public ::testing::Test {
protected:
    LocalNotificationsTest() {
        RunLoop::resetMain();
        // The lambda reads wallOffset_ at each call, so a test can shift the wall clock halfway
        // through without installing a new one.
        centre_.setWallClock([this] { return kStart + wallOffset_ + RunLoop::main().now(); });
    }
    ~LocalNotificationsTest() override { RunLoop::resetMain(); }

    void deliverThrough(bool available) {
        service_ = std::make_shared<RecordingNotificationService>(available);
        centre_.deliverThrough(service_);
    }
    // Moves virtual time on and lets the shows on the background pool finish.
    static void advance(double seconds) {
        // Time moves first, since that is what starts the shows; waiting before it would let a
        // test read the record too early.
        RunLoop::main().advance(seconds);
        RunLoop::main().waitForBackground();
    }
    std::vector<std::string> shownIds() const {
        std::vector<std::string> ids;
        for (const auto& request : service_->asked()) ids.push_back(request.identifier);
        return ids;
    }

    // Declared before centre_, so the London zone is in force for as long as the centre exists.
    test::ScopedTimeZone zone_{test::kLondon};
    double wallOffset_ = 0;  // how far the wall clock was set on
    LocalNotifications centre_;
    std::shared_ptr<RecordingNotificationService> service_;
};

TEST_F(LocalNotificationsTest, AnIntervalReminderIsShownOnceWhenDueWithItsTexts) {
    deliverThrough(true);
    centre_.add(inSeconds("Velmo_Daily", 3610));
    EXPECT_EQ(centre_.dueTime("Velmo_Daily"), kStart + 3610);
    advance(3609.5);
    EXPECT_TRUE(service_->asked().empty());
    ASSERT_EQ(centre_.pending().size(), 1u);

    // Lands exactly on 3610 seconds, so a request is due at its moment and not only after it.
    advance(0.5);
    const auto asked = service_->asked();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].identifier, "Velmo_Daily");
    EXPECT_EQ(asked[0].title, "The wheel is ready");
    EXPECT_EQ(asked[0].body, "Spin it");
    EXPECT_TRUE(centre_.pending().empty());
    EXPECT_FALSE(centre_.dueTime("Velmo_Daily"));

    advance(2 * 86400);
    EXPECT_EQ(service_->asked().size(), 1u);
}

TEST_F(LocalNotificationsTest, ACalendarReminderFallsDueAtItsLocalMomentAndOneAlreadyPastNever) {
    deliverThrough(true);
    // 11 June 00:00 in London's summer time is 10 June 23:00 UTC, eleven hours on.
    centre_.add(atLocal("Velmo_EventShard", 2024, 6, 11, 0));
    centre_.add(atLocal("Velmo_EventMoney", 2024, 6, 10, 0));  // this morning
    EXPECT_EQ(centre_.dueTime("Velmo_EventShard"), kStart + 11 * 3600);
    // Local midnight on 10 June is 23:00 UTC the day before, thirteen hours before kStart, so
    // there is no due time to report.
    EXPECT_FALSE(centre_.dueTime("Velmo_EventMoney"));
    advance(11 * 3600 - 1);
    EXPECT_TRUE(service_->asked().empty());
    advance(1);
    EXPECT_EQ(shownIds(), std::vector<std::string>{"Velmo_EventShard"});
    advance(7 * 86400);
    EXPECT_EQ(shownIds(), std::vector<std::string>{"Velmo_EventShard"});
    EXPECT_EQ(centre_.pending().size(), 1u);  // the past one stays, as it would on a phone
}

TEST_F(LocalNotificationsTest, OnlyWhatIsStillPendingIsShown) {
    deliverThrough(true);
    centre_.add(inSeconds("Velmo_Daily", 100, "first"));
    centre_.add(inSeconds("Velmo_Hourly", 50));
    // The same identifier replaces the earlier request, time and text alike, so nothing may appear
    // at 100 seconds.
    centre_.add(inSeconds("Velmo_Daily", 300, "replacement"));
    centre_.removePending({"Velmo_Hourly"});
    advance(299);
    EXPECT_TRUE(service_->asked().empty());
    advance(1);
    const auto asked = service_->asked();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].body, "replacement");

    centre_.add(inSeconds("Velmo_Hourly", 10));
    centre_.removeAllPending();
    advance(60);
    EXPECT_EQ(service_->asked().size(), 1u);
}

TEST_F(LocalNotificationsTest, AWallClockSetOnIsFollowedWithinAMinute) {
    deliverThrough(true);
    centre_.add(inSeconds("Velmo_Daily", 3600));
    advance(10);
    wallOffset_ = 7200;  // the computer slept for two hours; the run loop's clock did not move
    // The wall clock now reads kStart + 7210, past the due time of kStart + 3600, while the loop
    // has moved only 10 seconds. A single timer for the full hour would still have 3590 to run, so
    // the clock has to be read again at least once per longest wait.
    advance(LocalNotifications::kLongestWaitSeconds);
    EXPECT_EQ(shownIds(), std::vector<std::string>{"Velmo_Daily"});
}

TEST_F(LocalNotificationsTest, ShowingDrawsNoFrame) {
    deliverThrough(true);
    centre_.add(inSeconds("Velmo_Daily", 5));
    // Taken after the request is added, so the comparison covers only the waiting and the showing.
    const uint64_t before = RunLoop::main().itemsRun();
    advance(600);
    EXPECT_EQ(service_->asked().size(), 1u);
    EXPECT_EQ(RunLoop::main().itemsRun(), before);
}

TEST_F(LocalNotificationsTest, ADesktopWithoutAServiceIsNotAnErrorAndIsNotAskedAgain) {
    deliverThrough(false);
    LevelledLog log;
    centre_.add(inSeconds("Velmo_Daily", 5));
    advance(5);
    EXPECT_EQ(service_->asked().size(), 1u);
    advance(600);
    EXPECT_EQ(service_->asked().size(), 1u);
    // The request leaves the pending list although nothing could be shown, so it is not tried
    // again.
    EXPECT_TRUE(centre_.pending().empty());
    EXPECT_EQ(log.atLeast(LogLevel::Warning), 0);
}

TEST_F(LocalNotificationsTest, WithoutAServiceRequestsAreKeptUntilOneIsGiven) {
    centre_.add(inSeconds("Velmo_Daily", 5));
    // With no service the centre schedules no wake-up at all, even though a request is waiting.
    EXPECT_EQ(RunLoop::main().nextDueTime(), std::numeric_limits<double>::infinity());
    advance(10);
    deliverThrough(true);
    // Moves no time and only runs what is due now. The request fell due five seconds earlier and
    // is still shown, unlike a calendar date already past when it was added.
    advance(0);
    EXPECT_EQ(shownIds(), std::vector<std::string>{"Velmo_Daily"});
}

}  // namespace
}  // namespace velmora::platform
