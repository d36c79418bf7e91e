// Where a Real-mode run loop reads the time and sleeps. The loop's own clock is the
// monotonic one; a test hands in a clock it moves itself, so a loop that falls behind, or
// work that takes a while, needs no real waiting.
#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace velmora::platform {

class RunLoopClock {
public:
    virtual ~RunLoopClock() = default;
    // Time since the clock began.
    virtual std::chrono::nanoseconds now() const = 0;
    // Returns once now() has reached `until` or `woken()` holds; `wake` (whose mutex `lock`
    // holds) is notified whenever `woken()` may have changed.
    virtual void sleepUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& wake,
                            std::chrono::nanoseconds until, const std::function<bool()>& woken) = 0;

    // The monotonic clock, beginning now.
    static std::shared_ptr<RunLoopClock> monotonic();
};

}  // namespace velmora::platform
