// The server clock in virtual time: the accepted years, the quarter-second steps, one
// clock moving at a time, no time counted while inactive, forgetting on entering the
// background, and the computer's clock standing in when no server is configured.
#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <limits>
#include <mutex>

#include "ScopedTimeZone.h"
#include "foundation/ServerDateSession.h"
#include "foundation/TimeHelper.h"
#include "platform/runloop/RunLoop.h"
#include "platform/settings/Settings.h"
#include "support/TestSupport.h"

namespace velmora {
namespace {

using platform::ApplicationState;
using platform::RunLoop;

// Drives the clock with a replaceable time source and the main run loop, so neither a network nor
// real waiting is needed. syncWithServer takes an answer on the background queue,
// waitForBackground lets the result reach the clock, and advance then moves virtual time, which
// shows in getServerDate. Some tests skip the fetch and call acceptServerDate and refresh
// directly. The time source, wall clock, settings and run loop are process-wide, so the fixtures
// install their own and restore them afterwards.
const Date kNoon2024 = Date::fromSecondsSince1970(1718020800);  // 2024-06-10 12:00 UTC

class ServerDateSessionTest : public ::testing::Test {
protected:
    ServerDateSessionTest() {
        RunLoop::resetMain();
        // The function captures this fixture, so it must not stay installed once the fixture is
        // gone.
        ServerDateSession::setTimeSource([this] { return nextAnswer(); });
    }
    ~ServerDateSessionTest() override {
        // Removes the source while the mutex and the queue it uses still exist; members are
        // destroyed after this body.
        ServerDateSession::setTimeSource({});
        RunLoop::resetMain();
    }

    // Answers handed out by the fake server, in order; none once they run out.
    std::optional<Date> nextAnswer() {
        // The clock asks for answers from the background queue while the test thread may be adding
        // more, so both sides take the lock.
        std::lock_guard lock(mutex_);
        if (answers_.empty()) return std::nullopt;
        auto answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    // An empty answer can be queued too. It stands for a request that brought no time, the same
    // result as an exhausted queue.
    void serve(std::optional<Date> answer) {
        std::lock_guard lock(mutex_);
        answers_.push_back(answer);
    }
    // Dereferences without testing, so the clock must hold a time when this is called.
    double heldSeconds() const { return clock_.getServerDate()->secondsSince1970(); }

    test::ScopedTimeZone zone_{test::kUtc};
    std::mutex mutex_;
    std::deque<std::optional<Date>> answers_;
    // Declared last and therefore destroyed first, while the answers and their mutex are still
    // there.
    ServerDateSession clock_;
};

TEST_F(ServerDateSessionTest, AcceptsOnlyYears2016To2100) {
    struct Case {
        const char* when;
        std::optional<Date> date;
        bool accepted;
    };
    // The limits are tried one second to either side: 1451606399 is the last second of 2015 and
    // 1451606400 the first of 2016, and likewise at the end of 2100.
    const Case cases[] = {
        {"2015-12-31 23:59:59", Date::fromSecondsSince1970(1451606399), false},
        {"2016-01-01 00:00:00", Date::fromSecondsSince1970(1451606400), true},
        {"2100-12-31 23:59:59", Date::fromSecondsSince1970(4133980799), true},
        {"2101-01-01 00:00:00", Date::fromSecondsSince1970(4133980800), false},
        {"1970 (an unreadable body)", Date::fromSecondsSince1970(0), false},
        {"no answer", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        ServerDateSession clock;
        int completions = 0;
        // The completion runs once for an accepted date and not at all for a refused one, which
        // also leaves the clock without a time.
        EXPECT_EQ(clock.acceptServerDate(c.date, [&] { ++completions; }), c.accepted);
        EXPECT_EQ(clock.isSynced(), c.accepted);
        EXPECT_EQ(completions, c.accepted ? 1 : 0);
        EXPECT_EQ(clock.getServerDate(), c.accepted ? c.date : std::nullopt);
    }
}

// Ticks gather until they amount to at least a quarter second, and then the whole sum is added,
// not just 0.25. After 0.1 + 0.1 the time stands still; the third tick makes 0.3 and moves it by
// 0.3. A tick of 2.0 goes in at once.
TEST_F(ServerDateSessionTest, TicksMoveTheTimeInQuarterSecondSteps) {
    clock_.acceptServerDate(kNoon2024, {});
    clock_.refresh(0.1);
    clock_.refresh(0.1);
    EXPECT_EQ(clock_.getServerDate(), kNoon2024);
    clock_.refresh(0.1);
    EXPECT_NEAR(clock_.getServerDate()->secondsSince(kNoon2024), 0.3, 1e-6);
    clock_.refresh(2.0);
    EXPECT_NEAR(clock_.getServerDate()->secondsSince(kNoon2024), 2.3, 1e-6);
}

TEST_F(ServerDateSessionTest, TicksWithoutATimeDoNotPileUp) {
    // Two seconds of ticks arrive before there is a time to move. If they were saved up, the first
    // tick after the sync would make the clock jump ahead.
    for (int i = 0; i < 10; ++i) clock_.refresh(0.2);
    EXPECT_FALSE(clock_.isSynced());
    clock_.acceptServerDate(kNoon2024, {});
    clock_.refresh(0.1);  // at most one earlier step's remainder is left over
    EXPECT_EQ(clock_.getServerDate(), kNoon2024);
}

TEST_F(ServerDateSessionTest, SyncFetchesInTheBackgroundAndAdvancesWithTheRunLoop) {
    serve(kNoon2024);
    int completions = 0;
    clock_.syncWithServer([&] { ++completions; });
    // The call returns before the result is applied; the clock receives it during
    // waitForBackground.
    EXPECT_FALSE(clock_.isSynced());
    RunLoop::main().waitForBackground();
    ASSERT_TRUE(clock_.isSynced());
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(clock_.isRunning());
    RunLoop::main().advance(10.0);
    EXPECT_NEAR(heldSeconds() - kNoon2024.secondsSince1970(), 10.0, 0.25);
}

TEST_F(ServerDateSessionTest, ReadsMoveTheTimeByTheActiveSecondsInQuarterSecondSteps) {
    serve(kNoon2024);
    clock_.syncWithServer();
    RunLoop::main().waitForBackground();
    // Each move needs a quarter second since the last one. At 0.3 the clock moves by 0.3, at 0.6
    // by another 0.3, at 0.7 just 0.1 has gathered so it stays at 0.6, and at 0.95 the 0.35 since
    // then is added.
    const struct {
        double after;  // seconds since the sync
        double held;   // the held time then, in seconds past the fetched one
    } reads[] = {{0.1, 0.0}, {0.2, 0.0}, {0.3, 0.3}, {0.6, 0.6}, {0.7, 0.6}, {0.95, 0.95}, {5.0, 5.0}};
    double now = 0;
    for (const auto& read : reads) {
        // The table counts from the sync while advance takes a difference, so the previous moment
        // is subtracted.
        RunLoop::main().advance(read.after - now);
        now = read.after;
        EXPECT_NEAR(heldSeconds() - kNoon2024.secondsSince1970(), read.held, 1e-6) << read.after;
    }
}

// The clock keeps no timer in the run loop: nothing is due and no item runs during a minute, yet
// the time is 60 seconds on when read. Elapsed time is worked out at the read.
TEST_F(ServerDateSessionTest, ARunningClockLeavesTheRunLoopWithNothingToDo) {
    serve(kNoon2024);
    clock_.syncWithServer();
    RunLoop::main().waitForBackground();
    ASSERT_TRUE(clock_.isRunning());
    // Counted after the fetch has been delivered, so the sync's own work does not enter the
    // comparison.
    const uint64_t before = RunLoop::main().itemsRun();
    EXPECT_EQ(RunLoop::main().nextDueTime(), std::numeric_limits<double>::infinity());
    RunLoop::main().advance(60.0);
    EXPECT_EQ(RunLoop::main().itemsRun(), before);
    EXPECT_NEAR(heldSeconds() - kNoon2024.secondsSince1970(), 60.0, 1e-6);
}

// The first pass gets a date in 1970 and the second gets none. Both must end alike: no time, not
// running, and no call of the completion.
TEST_F(ServerDateSessionTest, RefusedOrMissingTimeLeavesTheClockUnsyncedWithoutCompletion) {
    serve(Date::fromSecondsSince1970(0));
    serve(std::nullopt);
    int completions = 0;
    for (int i = 0; i < 2; ++i) {
        clock_.syncWithServer([&] { ++completions; });
        RunLoop::main().waitForBackground();
        EXPECT_FALSE(clock_.isSynced());
        EXPECT_FALSE(clock_.isRunning());
    }
    EXPECT_EQ(completions, 0);
}

// Both fetches start before either result arrives, and one answer is queued for each. The second
// result must not set a further clock in motion.
TEST_F(ServerDateSessionTest, OverlappingSyncsLeaveOneDriver) {
    serve(kNoon2024);
    serve(kNoon2024);
    clock_.syncWithServer();
    clock_.syncWithServer();
    RunLoop::main().waitForBackground();
    ASSERT_TRUE(clock_.isSynced());
    RunLoop::main().advance(10.0);
    // Two drivers would have moved it twice as fast.
    EXPECT_NEAR(heldSeconds() - kNoon2024.secondsSince1970(), 10.0, 0.25);
}

// Of the 31 virtual seconds, the 30 spent inactive are left out and just the last one counts.
TEST_F(ServerDateSessionTest, TimeWhileInactiveIsNotCounted) {
    serve(kNoon2024);
    clock_.syncWithServer();
    RunLoop::main().waitForBackground();
    RunLoop::main().setApplicationState(ApplicationState::Inactive);
    RunLoop::main().advance(30.0);
    RunLoop::main().setApplicationState(ApplicationState::Active);
    RunLoop::main().advance(1.0);
    EXPECT_NEAR(heldSeconds() - kNoon2024.secondsSince1970(), 1.0, 0.25);
}

TEST_F(ServerDateSessionTest, BackgroundForgetsAndForegroundFetchesAnew) {
    serve(kNoon2024);
    clock_.syncWithServer();
    RunLoop::main().waitForBackground();
    ASSERT_TRUE(clock_.isSynced());
    // Capturing starts after the first sync, so the "starting" line expected at the end has to
    // come from the return to the foreground.
    test::CapturedLog log;
    clock_.applicationDidEnterBackground();
    EXPECT_FALSE(clock_.getServerDate());
    EXPECT_FALSE(clock_.isRunning());
    EXPECT_TRUE(log.contains("stopping server date session..."));

    const Date later = kNoon2024.addingSeconds(3600);
    serve(later);
    clock_.applicationWillEnterForeground();
    RunLoop::main().waitForBackground();
    // Exact equality holds because no virtual time has passed since the fetch. The hour between
    // the two answers tells a new time from a kept one.
    EXPECT_EQ(clock_.getServerDate(), later);
    EXPECT_TRUE(log.contains("starting server date session..."));
}

// The clock is destroyed at the end of the inner block while its fetch is still undelivered. There
// is no value left to compare, so the test passes by getting through the delivery.
TEST_F(ServerDateSessionTest, ResultArrivingAfterTheClockIsGoneIsDropped) {
    serve(kNoon2024);
    {
        ServerDateSession shortLived;
        shortLived.syncWithServer();
    }
    RunLoop::main().waitForBackground();  // must not touch the destroyed clock
    SUCCEED();
}

// No server configured: the computer's clock answers in the server's place.
class ComputerClockTest : public ServerDateSessionTest {
protected:
    // The base constructor has already installed the queue of answers. Clearing that source and
    // overriding the settings with the defaults, which name no server, leaves the wall clock as
    // the one place to ask.
    ComputerClockTest() {
        platform::Settings::override(platform::Settings::defaults());
        ServerDateSession::setTimeSource({});
        ServerDateSession::setWallClock([this] {
            ++wallReads_;
            return Date::fromSecondsSince1970(wallSeconds_.load());
        });
    }
    // Runs before the base destructor and before the counters are destroyed, so the wall clock
    // function is removed while the members it uses still exist.
    ~ComputerClockTest() override {
        ServerDateSession::setWallClock({});
        platform::Settings::reload();
    }
    // Atomic because the wall clock function runs on the background queue while the test thread
    // reads and sets these values.
    std::atomic<int> wallReads_{0};
    std::atomic<double> wallSeconds_{kNoon2024.secondsSince1970()};
};

TEST_F(ComputerClockTest, SyncsFromTheWallClockAndThenMovesOnByItself) {
    ASSERT_TRUE(platform::Settings::current().serverBaseUrl.empty());
    int completions = 0;
    clock_.syncWithServer([&] { ++completions; });
    EXPECT_FALSE(clock_.isSynced());  // read on the background queue, as a server would be
    RunLoop::main().waitForBackground();
    ASSERT_TRUE(clock_.isSynced());
    EXPECT_EQ(clock_.getServerDate(), kNoon2024);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(wallReads_.load(), 1);

    wallSeconds_ = kNoon2024.secondsSince1970() + 3600;  // set on meanwhile: not looked at again
    // Under a quarter second, so the held time does not move yet. The 0.1 is not lost: with the
    // 9.9 that follow it makes the full 10.0.
    RunLoop::main().advance(0.1);
    EXPECT_EQ(clock_.getServerDate(), kNoon2024);
    RunLoop::main().advance(9.9);
    EXPECT_NEAR(heldSeconds() - kNoon2024.secondsSince1970(), 10.0, 1e-6);
    EXPECT_EQ(wallReads_.load(), 1);

    clock_.applicationDidEnterBackground();
    EXPECT_FALSE(clock_.getServerDate());
    clock_.applicationWillEnterForeground();
    RunLoop::main().waitForBackground();
    // Returning to the foreground reads the wall clock a second time, and now the hour it was set
    // forward shows.
    EXPECT_EQ(wallReads_.load(), 2);
    EXPECT_EQ(clock_.getServerDate(), kNoon2024.addingSeconds(3600));
}

TEST_F(ComputerClockTest, AWallClockOutsideTheYearsIsRefusedAsAServerTimeWouldBe) {
    const struct {
        double seconds;
        bool accepted;
    } cases[] = {{1451606399, false}, {1451606400, true}, {4133980800, false}, {0, false}};
    // One clock serves all rows. The third row expects it unsynced right after the second has
    // synced it, so a refused reading must also remove the time held before.
    for (const auto& c : cases) {
        wallSeconds_ = c.seconds;
        int completions = 0;
        clock_.syncWithServer([&] { ++completions; });
        RunLoop::main().waitForBackground();
        EXPECT_EQ(clock_.isSynced(), c.accepted) << c.seconds;
        EXPECT_EQ(clock_.isRunning(), c.accepted) << c.seconds;
        EXPECT_EQ(completions, c.accepted ? 1 : 0) << c.seconds;
    }
}

// The expected text includes the padding after the label, so a change to the log layout fails here
// too.
TEST_F(ServerDateSessionTest, DebugShowsTheHeldTime) {
    clock_.acceptServerDate(kNoon2024, {});
    test::CapturedLog log;
    clock_.debug();
    EXPECT_TRUE(log.contains("Server time         : " + TimeHelper::dateTimeToShortString(kNoon2024)));
}

}  // namespace
}  // namespace velmora
