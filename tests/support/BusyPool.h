// Keeps every worker of the background pool busy until it goes, so work queued meanwhile
// waits behind it: a test sees what the main thread does before background work is done.
#pragma once
#include <future>

#include "platform/runloop/RunLoop.h"

namespace velmora::test {

class BusyPool {
public:
    BusyPool() {
        const std::shared_future<void> gate = release_.get_future().share();
        for (int i = 0; i < kMostWorkers; ++i)
            platform::RunLoop::main().runInBackground([gate] { gate.wait(); });
    }
    ~BusyPool() { release_.set_value(); }
    BusyPool(const BusyPool&) = delete;
    BusyPool& operator=(const BusyPool&) = delete;

private:
    static constexpr int kMostWorkers = 4;
    std::promise<void> release_;
};

}  // namespace velmora::test
