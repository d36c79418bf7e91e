// A Real-mode run loop's clock that moves only when told: by advance(), or by a sleep of the
// loop, which passes at once. Work that takes a while advances it from inside the work.
#pragma once
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>

#include "platform/runloop/RunLoopClock.h"

namespace velmora::test {

class ManualClock : public platform::RunLoopClock {
public:
    std::chrono::nanoseconds now() const override { return now_.load(); }
    void sleepUntil(std::unique_lock<std::mutex>&, std::condition_variable&, std::chrono::nanoseconds until,
                    const std::function<bool()>& woken) override {
        if (!woken()) now_.store(std::max(now_.load(), until));
    }
    void advance(double seconds) {
        now_.store(now_.load() + std::chrono::nanoseconds(std::llround(seconds * 1e9)));
    }

private:
    std::atomic<std::chrono::nanoseconds> now_{std::chrono::nanoseconds(0)};
};

}  // namespace velmora::test
