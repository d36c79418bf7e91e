// The main run loop: timers, delayed blocks, the main queue, a background queue whose
// results come back on the main queue, and the application's active/background state.
//
// Time is injected. In Virtual mode (tests, headless tools) time moves only through
// advance(); in Real mode it follows the monotonic clock (or a clock a test moves) and
// runUntilIdle()/runFor() are pumped by the app's frame loop.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/runloop/RunLoopClock.h"

namespace velmora::platform {

class Timer;
using TimerPtr = std::shared_ptr<Timer>;

enum class ApplicationState { Active, Inactive, Background };

class RunLoop {
public:
    enum class Mode { Virtual, Real };
    using Block = std::function<void()>;

    // The process-wide main run loop (created on first use, in Virtual mode).
    // One per process: the main thread's loop.
    static RunLoop& main();
    // Drops every timer, queued block and observer and resets virtual time to 0; for tests.
    // Background work already running is waited for (its `done` is dropped); queued
    // background work is dropped. The state returns to Active.
    static void resetMain(Mode mode = Mode::Virtual);
    // The same, leaving the main loop in Real mode on `clock`.
    static void resetMain(std::shared_ptr<RunLoopClock> clock);

    explicit RunLoop(Mode mode = Mode::Virtual);
    // A Real-mode loop on `clock` instead of the monotonic clock.
    explicit RunLoop(std::shared_ptr<RunLoopClock> clock);
    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    Mode mode() const;
    // Seconds on this loop's clock (virtual seconds, or the Real-mode clock's seconds since
    // the loop began).
    double now() const;

    // A timer firing after `interval` seconds, again every `interval` when repeating,
    // until invalidated. The block is not called after invalidate(), also when another
    // block due at the same instant invalidates it. Repeats keep to the first schedule
    // (fire n is due at start + n * interval), so they never drift; a repeating interval
    // below 0.1 ms (zero or negative included) is raised to 0.1 ms. A one-shot timer is
    // invalid once it has fired. The loop holds the timer until it is invalidated or
    // fired, so callers need not keep the pointer.
    TimerPtr scheduleTimer(double interval, bool repeats, std::function<void(Timer&)> block);
    // A timer like the above whose block changes nothing on screen (a check, a hand-off to
    // another thread): it wakes the loop when due but is not counted in itemsRun(), so a
    // frame loop draws no frame for it.
    TimerPtr scheduleHousekeepingTimer(double interval, bool repeats, std::function<void(Timer&)> block);
    // Runs the block once after `seconds` (0 or less = on the next turn of the loop).
    void dispatchAfter(double seconds, Block block);
    // Queues the block on the main queue. Safe to call from any thread.
    void post(Block block);
    // Runs `work` on the background pool, then `done` on the main queue (also when `work`
    // threw; the exception is logged).
    void runInBackground(Block work, Block done = {});

    // Virtual mode: moves time forward, running every timer and block that falls due,
    // in time order (ties in scheduling order), each at its own virtual time (now() inside
    // a block is its due time). Blocks scheduled meanwhile that fall due in the window run
    // too. Time is kept in whole nanoseconds, so advance(0.1) three times is exactly 0.3.
    // In Real mode it is runFor(seconds).
    void advance(double seconds);
    // Runs everything already due now (queued blocks, due timers) without moving time,
    // and what those blocks schedule for the same instant. (In Real mode a block posted
    // meanwhile is later than "now" and runs on the next pump.)
    void runUntilIdle();
    // Waits until the background pool is empty, then runs what it posted.
    void waitForBackground();
    // Real mode: pumps the loop for `seconds` of wall time (used by the app and tools),
    // sleeping until the next item falls due or a block is posted. A repeating timer that
    // fell behind skips its missed fires. In Virtual mode it is advance(seconds).
    void runFor(double seconds);

    // What a frame loop that sleeps outside this loop needs: the time the earliest scheduled
    // item falls due (infinity when nothing is scheduled), how many timers and blocks have
    // run so far, and a handler called whenever something is scheduled, from the thread that
    // scheduled it (so a sleeping frame loop can be woken; keep it quick).
    double nextDueTime() const;
    uint64_t itemsRun() const;
    void setWakeHandler(Block handler);

    // Application state and its observers (called on the main thread when the state changes,
    // in the order they were added; an observer removed during a notification is not called
    // afterwards). Setting the state it already has notifies nobody.
    ApplicationState applicationState() const;
    void setApplicationState(ApplicationState state);
    // Seconds on this loop's clock spent while the application was active: it stands still
    // while the application is inactive or in the background (and restarts at 0 on reset).
    double activeTime() const;
    using StateObserver = std::function<void(ApplicationState)>;
    int addStateObserver(StateObserver observer);  // returns an id for removeStateObserver
    void removeStateObserver(int id);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    friend class Timer;
};

class Timer {
public:
    void invalidate();
    bool isValid() const;
    double interval() const;
    // Opaque to callers; the run loop keeps the schedule.
    struct State;
    explicit Timer(std::shared_ptr<State> state);
    ~Timer();

private:
    std::shared_ptr<State> state_;
};

}  // namespace velmora::platform
