// The monotonic clock behind a Real-mode run loop.
#include "platform/runloop/RunLoopClock.h"

namespace velmora::platform {

namespace {

class MonotonicClock : public RunLoopClock {
public:
    std::chrono::nanoseconds now() const override {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start_);
    }
    void sleepUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& wake,
                    std::chrono::nanoseconds until, const std::function<bool()>& woken) override {
        // Adding start_ turns time since this clock began back into a steady_clock deadline. The
        // predicate is checked with the lock held, so a spurious wakeup sleeps again and an
        // already true condition returns at once.
        wake.wait_until(lock, start_ + until, woken);
    }

private:
    using Clock = std::chrono::steady_clock;
    // Fixed at construction, so each clock counts from its own zero.
    const Clock::time_point start_ = Clock::now();
};

}  // namespace

std::shared_ptr<RunLoopClock> RunLoopClock::monotonic() {
    return std::make_shared<MonotonicClock>();
}

}  // namespace velmora::platform
