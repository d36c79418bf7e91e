// The main run loop: timers, delayed blocks, the main queue, a background queue whose
// results come back on the main queue, and the application's active/background state.
//
// Time is injected. In Virtual mode (tests, headless tools) time moves only through
// advance(); in Real mode it follows the monotonic clock and runUntilIdle()/runFor()
// are pumped by the app's frame loop.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

namespace velmora::platform {

class Timer;
using TimerPtr = std::shared_ptr<Timer>;

enum class ApplicationState { Active, Inactive, Background };

class RunLoop {
public:
    enum class Mode { Virtual, Real };
    using Block = std::function<void()>;

    // The process-wide main run loop (created on first use, in Virtual mode).
    static RunLoop& main();
    // Drops every timer, queued block and observer and resets virtual time to 0; for tests.
    static void resetMain(Mode mode = Mode::Virtual);

    explicit RunLoop(Mode mode = Mode::Virtual);
    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    Mode mode() const;
    // Seconds on this loop's clock (virtual seconds, or monotonic seconds since the loop began).
    double now() const;

    // A timer firing after `interval` seconds, again every `interval` when repeating,
    // until invalidated. The block is not called after invalidate().
    TimerPtr scheduleTimer(double interval, bool repeats, std::function<void(Timer&)> block);
    // Runs the block once after `seconds` (0 = on the next turn of the loop).
    void dispatchAfter(double seconds, Block block);
    // Queues the block on the main queue. Safe to call from any thread.
    void post(Block block);
    // Runs `work` on the background pool, then `done` on the main queue.
    void runInBackground(Block work, Block done = {});

    // Virtual mode: moves time forward, running every timer and block that falls due,
    // in time order (ties in scheduling order), each at its own virtual time.
    void advance(double seconds);
    // Runs everything already due now (queued blocks, due timers) without moving time.
    void runUntilIdle();
    // Waits until the background pool is empty, then runs what it posted.
    void waitForBackground();
    // Real mode: pumps the loop for `seconds` of wall time (used by the app and tools).
    void runFor(double seconds);

    // Application state and its observers (called on the main thread when the state changes).
    ApplicationState applicationState() const;
    void setApplicationState(ApplicationState state);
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
