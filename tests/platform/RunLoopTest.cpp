// The run loop: virtual-time ordering of timers, delays and posted blocks, invalidation,
// repeating timers over long windows, the background pool and the application state.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/process/ThreadPriority.h"
#include "platform/runloop/LatestReady.h"
#include "platform/runloop/ReadyWaiters.h"
#include "platform/runloop/RunLoop.h"
#include "support/ManualClock.h"
#include "support/TestSupport.h"

using namespace velmora::platform;

namespace {

struct Fired {
    std::string name;
    double at;
    bool operator==(const Fired& o) const { return name == o.name && at == o.at; }
};

std::ostream& operator<<(std::ostream& os, const Fired& f) {
    return os << f.name << "@" << f.at;
}

class RunLoopTest : public ::testing::Test {
protected:
    void SetUp() override { RunLoop::resetMain(); }
    void TearDown() override { RunLoop::resetMain(); }
    RunLoop& loop = RunLoop::main();
    std::vector<Fired> fired;
    RunLoop::Block record(const std::string& name) {
        return [this, name] { fired.push_back({name, loop.now()}); };
    }
};

}  // namespace

TEST_F(RunLoopTest, RunsEverythingInTimeOrderAtItsOwnTime) {
    loop.dispatchAfter(2.0, record("late"));
    loop.scheduleTimer(1.0, false, [this](Timer&) {
        fired.push_back({"timer", loop.now()});
        // Falls due inside the window, so the same advance runs it.
        loop.dispatchAfter(0.5, record("nested"));
        loop.dispatchAfter(5.0, record("beyond"));
    });
    loop.dispatchAfter(1.0, record("tie"));  // same instant as the timer, scheduled after it
    loop.post(record("posted"));
    loop.dispatchAfter(-3.0, record("negative"));

    loop.advance(3.0);
    EXPECT_EQ(fired, (std::vector<Fired>{{"posted", 0.0},
                                         {"negative", 0.0},
                                         {"timer", 1.0},
                                         {"tie", 1.0},
                                         {"nested", 1.5},
                                         {"late", 2.0}}));
    EXPECT_DOUBLE_EQ(loop.now(), 3.0);

    fired.clear();
    loop.advance(2.9);
    EXPECT_TRUE(fired.empty());
    loop.advance(0.1);
    EXPECT_EQ(fired, (std::vector<Fired>{{"beyond", 6.0}}));
}

TEST_F(RunLoopTest, VirtualTimeAddsUpExactly) {
    int fires = 0;
    loop.scheduleTimer(0.1, true, [&](Timer&) { ++fires; });
    loop.dispatchAfter(0.3, record("at 0.3"));
    for (int i = 0; i < 3; ++i) loop.advance(0.1);
    EXPECT_EQ(fires, 3);
    EXPECT_EQ(fired, (std::vector<Fired>{{"at 0.3", 0.3}}));
    EXPECT_EQ(loop.now(), 0.3);
}

TEST_F(RunLoopTest, RunUntilIdleRunsOnlyWhatIsDueNow) {
    loop.dispatchAfter(0.0, [this] {
        fired.push_back({"first", loop.now()});
        loop.post(record("chained"));
    });
    loop.dispatchAfter(0.01, record("later"));
    loop.runUntilIdle();
    EXPECT_EQ(fired, (std::vector<Fired>{{"first", 0.0}, {"chained", 0.0}}));
    EXPECT_EQ(loop.now(), 0.0);
}

TEST_F(RunLoopTest, InvalidatedTimerNeverRunsEvenFromABlockAtTheSameInstant) {
    TimerPtr victim;
    loop.scheduleTimer(1.0, false, [&](Timer&) { victim->invalidate(); });
    victim = loop.scheduleTimer(1.0, false, [this](Timer&) { fired.push_back({"victim", loop.now()}); });
    TimerPtr repeatingVictim = loop.scheduleTimer(0.5, true, [this](Timer&) {
        fired.push_back({"rep", loop.now()});
    });
    loop.dispatchAfter(1.0, [&] { repeatingVictim->invalidate(); });

    loop.advance(5.0);
    // The repeating timer fired at 0.5; at 1.0 it was invalidated by a block scheduled
    // before its reschedule, so its 1.0 fire never happens.
    EXPECT_EQ(fired, (std::vector<Fired>{{"rep", 0.5}}));
    EXPECT_FALSE(victim->isValid());
    EXPECT_FALSE(repeatingVictim->isValid());
}

TEST_F(RunLoopTest, TimerInvalidatingItselfStopsAndReleasesItsBlock) {
    auto captured = std::make_shared<int>(0);
    std::weak_ptr<int> watch = captured;
    int fires = 0;
    TimerPtr timer = loop.scheduleTimer(1.0, true, [&fires, captured](Timer& t) {
        if (++fires == 3) t.invalidate();
    });
    captured.reset();
    loop.advance(10.0);
    EXPECT_EQ(fires, 3);
    EXPECT_FALSE(timer->isValid());
    EXPECT_TRUE(watch.expired()) << "the block and what it captured are let go";
}

TEST_F(RunLoopTest, OneShotTimerFiresOnceAndBecomesInvalid) {
    int fires = 0;
    bool validInside = true;
    TimerPtr timer = loop.scheduleTimer(0.2, false, [&](Timer& t) {
        ++fires;
        validInside = t.isValid();
    });
    EXPECT_TRUE(timer->isValid());
    EXPECT_DOUBLE_EQ(timer->interval(), 0.2);
    loop.advance(1.0);
    EXPECT_EQ(fires, 1);
    EXPECT_FALSE(validInside);
    EXPECT_FALSE(timer->isValid());
}

TEST_F(RunLoopTest, RepeatingTimerOverALongWindowFiresOnceAtEachTimeWithoutDrift) {
    std::vector<double> times;
    loop.advance(0.3);  // start off zero so the schedule counts from its own start
    loop.scheduleTimer(1.0 / 60.0, true, [&](Timer&) { times.push_back(loop.now()); });
    loop.advance(600.0);
    ASSERT_EQ(times.size(), 36000u);
    for (size_t i = 0; i < times.size(); ++i) {
        ASSERT_NEAR(times[i], 0.3 + (i + 1) / 60.0, 1e-8) << "fire " << i;
    }
}

TEST_F(RunLoopTest, ZeroOrNegativeRepeatIntervalCannotStallAdvance) {
    for (double interval : {0.0, -1.0}) {
        RunLoop::resetMain();
        int fires = 0;
        loop.scheduleTimer(interval, true, [&](Timer&) { ++fires; });
        loop.advance(0.01);
        EXPECT_EQ(fires, 100) << "interval " << interval;  // raised to 0.1 ms
    }
}

TEST_F(RunLoopTest, BackgroundWorkRunsOffTheMainThreadAndReportsBackOnIt) {
    const auto mainThread = std::this_thread::get_id();
    std::vector<int> results;
    std::atomic<bool> workOnMain{false};
    bool doneOnWorker = false;
    for (int i = 0; i < 8; ++i) {
        auto value = std::make_shared<int>(0);
        loop.runInBackground(
            [&, value, i] {
                if (std::this_thread::get_id() == mainThread) workOnMain = true;
                *value = i * i;
            },
            [&, value] {
                if (std::this_thread::get_id() != mainThread) doneOnWorker = true;
                results.push_back(*value);
                if (*value == 49) loop.runInBackground([] {}, [&] { results.push_back(-1); });
            });
    }
    loop.advance(2.0);
    loop.waitForBackground();
    EXPECT_FALSE(workOnMain);
    EXPECT_FALSE(doneOnWorker);
    std::sort(results.begin(), results.end());
    EXPECT_EQ(results, (std::vector<int>{-1, 0, 1, 4, 9, 16, 25, 36, 49}));
}

TEST_F(RunLoopTest, BackgroundWorkYieldsToTheMainThread) {
    const int mainNiceness = ThreadPriority::callingThreadNiceness();
    if (mainNiceness >= ThreadPriority::kLeastPriority)
        GTEST_SKIP() << "the tests already run at the lowest priority";
    std::atomic<int> workerNiceness{mainNiceness};
    loop.runInBackground([&] { workerNiceness = ThreadPriority::callingThreadNiceness(); }, [] {});
    loop.waitForBackground();
    EXPECT_GT(workerNiceness.load(), mainNiceness);
}

TEST_F(RunLoopTest, DoneArrivesAtTheVirtualTimeItWasPostedAndAfterFailedWork) {
    velmora::test::CapturedLog log;
    loop.advance(4.0);
    bool done = false;
    loop.runInBackground([] { throw std::runtime_error("disk gone"); },
                         [&] {
                             done = true;
                             fired.push_back({"done", loop.now()});
                         });
    loop.waitForBackground();
    EXPECT_TRUE(done);
    EXPECT_EQ(fired, (std::vector<Fired>{{"done", 4.0}}));
    EXPECT_TRUE(log.contains("Background work failed: disk gone"));
}

TEST_F(RunLoopTest, PostIsSafeFromManyThreads) {
    std::atomic<int> posted{0};
    int ran = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 500; ++i) {
                loop.post([&] { ++ran; });
                ++posted;
            }
        });
    }
    // The main thread keeps running the loop while the others post.
    while (posted.load() < 2000) loop.runUntilIdle();
    for (auto& t : threads) t.join();
    loop.runUntilIdle();
    EXPECT_EQ(ran, 2000);
}

TEST_F(RunLoopTest, StateObserversHearChangesAndMayBeRemovedMidNotification) {
    std::vector<std::string> heard;
    int second = 0;
    int first = loop.addStateObserver([&](ApplicationState s) {
        heard.push_back(s == ApplicationState::Background ? "first:bg" : "first:other");
        loop.removeStateObserver(second);  // the second must then not be called
    });
    second = loop.addStateObserver([&](ApplicationState) { heard.push_back("second"); });
    int selfRemoving = 0;
    selfRemoving = loop.addStateObserver([&](ApplicationState) {
        heard.push_back("self");
        loop.removeStateObserver(selfRemoving);
    });

    EXPECT_EQ(loop.applicationState(), ApplicationState::Active);
    loop.setApplicationState(ApplicationState::Background);
    EXPECT_EQ(heard, (std::vector<std::string>{"first:bg", "self"}));

    heard.clear();
    loop.setApplicationState(ApplicationState::Background);  // no change, no notification
    EXPECT_TRUE(heard.empty());

    loop.removeStateObserver(first);
    loop.removeStateObserver(12345);  // unknown ids are ignored
    loop.setApplicationState(ApplicationState::Inactive);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(loop.applicationState(), ApplicationState::Inactive);
}

TEST_F(RunLoopTest, ResetDropsTimersObserversAndTime) {
    int fires = 0;
    TimerPtr timer = loop.scheduleTimer(1.0, true, [&](Timer&) { ++fires; });
    loop.addStateObserver([&](ApplicationState) { ++fires; });
    loop.setApplicationState(ApplicationState::Background);
    fires = 0;
    loop.advance(0.5);

    RunLoop::resetMain();
    EXPECT_EQ(loop.now(), 0.0);
    EXPECT_EQ(loop.applicationState(), ApplicationState::Active);
    EXPECT_FALSE(timer->isValid());
    loop.setApplicationState(ApplicationState::Background);
    loop.advance(5.0);
    EXPECT_EQ(fires, 0);
}

TEST_F(RunLoopTest, ActiveTimeStandsStillAwayFromTheForeground) {
    std::vector<double> heardAt;
    loop.addStateObserver([&](ApplicationState) { heardAt.push_back(loop.activeTime()); });
    loop.advance(2.0);
    loop.setApplicationState(ApplicationState::Inactive);
    loop.advance(5.0);
    loop.setApplicationState(ApplicationState::Background);  // from one kind of away to another
    loop.advance(100.0);
    EXPECT_DOUBLE_EQ(loop.activeTime(), 2.0);
    loop.setApplicationState(ApplicationState::Active);
    loop.advance(0.5);
    EXPECT_DOUBLE_EQ(loop.activeTime(), 2.5);
    EXPECT_DOUBLE_EQ(loop.now(), 107.5);
    // Observers already see the stretch closed or opened.
    EXPECT_EQ(heardAt, (std::vector<double>{2.0, 2.0, 2.0}));

    loop.setApplicationState(ApplicationState::Background);
    RunLoop::resetMain();
    loop.advance(1.0);
    EXPECT_DOUBLE_EQ(loop.activeTime(), 1.0);
}

TEST_F(RunLoopTest, HousekeepingTimersWakeTheLoopWithoutCountingAsWork) {
    int checks = 0;
    loop.scheduleHousekeepingTimer(1.0, true, [&](Timer&) { ++checks; });
    EXPECT_DOUBLE_EQ(loop.nextDueTime(), 1.0);
    const uint64_t before = loop.itemsRun();
    loop.advance(3.0);
    EXPECT_EQ(checks, 3);
    EXPECT_EQ(loop.itemsRun(), before);
    loop.scheduleTimer(1.0, false, [](Timer&) {});
    loop.advance(1.0);
    EXPECT_EQ(checks, 4);
    EXPECT_EQ(loop.itemsRun(), before + 1);
}

// On the monotonic clock: runFor lasts its whole window and runs nothing before it is due.
TEST(RunLoopReal, RunForLastsItsWindowAndRunsNothingEarly) {
    RunLoop loop(RunLoop::Mode::Real);
    EXPECT_EQ(loop.mode(), RunLoop::Mode::Real);
    const double start = loop.now();
    double delayedAt = -1;
    loop.dispatchAfter(0.03, [&] { delayedAt = loop.now(); });
    int ticks = 0;
    loop.scheduleTimer(0.01, true, [&](Timer&) { ++ticks; });
    loop.runFor(0.1);
    const double elapsed = loop.now() - start;
    EXPECT_GE(elapsed, 0.1);
    EXPECT_GE(delayedAt - start, 0.03);
    EXPECT_GE(ticks, 1);
    EXPECT_LE(ticks, 1 + static_cast<int>(elapsed / 0.01));
}

// The monotonic clock's sleep ends once it is woken, long before the time it was asked for.
TEST(MonotonicClock, ASleepEndsWhenWoken) {
    auto clock = RunLoopClock::monotonic();
    std::mutex mutex;
    std::condition_variable wake;
    bool woken = false;
    std::thread waker([&] {
        {
            std::lock_guard lock(mutex);
            woken = true;
        }
        wake.notify_all();
    });
    const auto until = clock->now() + std::chrono::seconds(60);
    {
        std::unique_lock lock(mutex);
        clock->sleepUntil(lock, wake, until, [&] { return woken; });
    }
    waker.join();
    EXPECT_TRUE(woken);
    EXPECT_LT(clock->now(), until);
}

namespace {

// A Real-mode clock that stands still, so a sleep of the loop ends only when the loop is
// woken. A loop that is never woken sleeps through a long guard, and time then moves to the
// sleep's end.
class StillClock : public RunLoopClock {
public:
    std::chrono::nanoseconds now() const override { return now_.load(); }
    void sleepUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& wake,
                    std::chrono::nanoseconds until, const std::function<bool()>& woken) override {
        setAsleep(true);
        if (!wake.wait_for(lock, std::chrono::seconds(30), woken)) {
            sleptThrough = true;
            now_.store(until);
        }
        setAsleep(false);
    }
    void waitUntilAsleep() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return asleep_; });
    }
    void moveTo(double seconds) { now_.store(std::chrono::nanoseconds(std::llround(seconds * 1e9))); }
    std::atomic<bool> sleptThrough{false};

private:
    void setAsleep(bool asleep) {
        {
            std::lock_guard lock(mutex_);
            asleep_ = asleep;
        }
        changed_.notify_all();
    }
    std::atomic<std::chrono::nanoseconds> now_{std::chrono::nanoseconds(0)};
    std::mutex mutex_;
    std::condition_variable changed_;
    bool asleep_ = false;
};

}  // namespace

// A block posted from another thread while the loop sleeps with nothing due wakes it: on a
// clock that stands still nothing else could.
TEST(RunLoopReal, APostFromAnotherThreadEndsTheSleep) {
    auto clock = std::make_shared<StillClock>();
    RunLoop loop(clock);
    bool ran = false;
    std::thread poster([&] {
        clock->waitUntilAsleep();
        loop.post([&] {
            ran = true;
            clock->moveTo(1.0);  // the end of the pump below
        });
    });
    loop.runFor(1.0);
    poster.join();
    EXPECT_TRUE(ran);
    EXPECT_FALSE(clock->sleptThrough) << "the post did not wake the loop";
}

// The same pump on a clock the test moves: each sleep ends when the next item falls due, so
// every fire of a repeating timer runs at its own time and nothing more.
TEST(RunLoopReal, RunForRunsEachItemWhenItFallsDue) {
    auto clock = std::make_shared<velmora::test::ManualClock>();
    RunLoop loop(clock);
    EXPECT_EQ(loop.mode(), RunLoop::Mode::Real);
    std::vector<double> ticks;
    double delayedAt = -1;
    loop.scheduleTimer(0.01, true, [&](Timer&) { ticks.push_back(loop.now()); });
    loop.dispatchAfter(0.035, [&] { delayedAt = loop.now(); });
    loop.runFor(0.1);
    EXPECT_DOUBLE_EQ(loop.now(), 0.1);
    EXPECT_DOUBLE_EQ(delayedAt, 0.035);
    ASSERT_EQ(ticks.size(), 10u);
    for (size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i], 0.01 * double(i + 1), 1e-9) << i;
}

TEST(RunLoopReal, RepeatingTimerThatFellBehindSkipsMissedFires) {
    auto clock = std::make_shared<velmora::test::ManualClock>();
    RunLoop loop(clock);
    std::vector<double> ticks;
    loop.scheduleTimer(0.01, true, [&](Timer&) { ticks.push_back(loop.now()); });
    clock->advance(0.105);  // nobody pumps the loop: ten fires are missed
    loop.runUntilIdle();
    EXPECT_EQ(ticks.size(), 1u) << "missed fires must not burst through at once";
    // The beat is kept: the next fire is the one after now, not 10 ms after the late one.
    EXPECT_NEAR(loop.nextDueTime(), 0.11, 1e-9);
    loop.runFor(0.02);
    ASSERT_EQ(ticks.size(), 3u);
    EXPECT_NEAR(ticks[1], 0.11, 1e-9);
    EXPECT_NEAR(ticks[2], 0.12, 1e-9);
}

TEST(ReadyWaitersTest, BlocksWaitUntilReadyThenRunInOrderAndLaterOnesAtOnce) {
    ReadyWaiters ready;
    std::vector<std::string> ran;
    ready.whenReady([&] {
        ran.push_back("first");
        // Added while the waiting ones run: already ready, so it runs now, before "second".
        ready.whenReady([&] { ran.push_back("added by first"); });
    });
    ready.whenReady([&] { ran.push_back("second"); });
    EXPECT_TRUE(ran.empty());
    EXPECT_FALSE(ready.isReady());

    ready.markReady();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "added by first", "second"}));
    ready.whenReady([&] { ran.push_back("late"); });
    EXPECT_EQ(ran.back(), "late");
    ready.markReady();  // nothing waits any more: nothing runs twice
    EXPECT_EQ(ran.size(), 4u);
}

TEST(LatestReadyTest, BlocksWaitOnTheLatestStartAndRunAtOnceWithNone) {
    LatestReady latest;
    std::vector<std::string> ran;
    latest.whenReady([&] { ran.push_back("none started"); });
    EXPECT_EQ(ran, std::vector<std::string>{"none started"});

    const auto first = latest.start();
    latest.whenReady([&] { ran.push_back("on first"); });
    const auto second = latest.start();
    latest.whenReady([&] { ran.push_back("on second"); });
    // The first being ready runs its own blocks only; the latest is still waited for.
    first->markReady();
    EXPECT_EQ(ran.back(), "on first");
    latest.whenReady([&] { ran.push_back("after first"); });
    EXPECT_EQ(ran.size(), 2u);
    second->markReady();
    EXPECT_EQ(ran, (std::vector<std::string>{"none started", "on first", "on second", "after first"}));

    latest.start();
    latest.forget();
    latest.whenReady([&] { ran.push_back("forgotten"); });
    EXPECT_EQ(ran.back(), "forgotten");
}
