// The latest of a series of waits for something to be ready, where a new start replaces the
// one before (a launch's check, which a test's second launch starts again): blocks wait on
// the latest; with none started they run at once. A block waiting on a replaced one still
// runs when that one is ready. Main thread only.
#pragma once
#include <functional>
#include <memory>

#include "platform/runloop/ReadyWaiters.h"

namespace velmora::platform {

class LatestReady {
public:
    // A new wait, the latest from now on; its owner marks it ready.
    std::shared_ptr<ReadyWaiters> start();
    // Runs `block` once the latest is ready: at once when it is, or when none was started.
    void whenReady(std::function<void()> block);
    // As if none had been started (a test's end).
    void forget();

private:
    std::shared_ptr<ReadyWaiters> latest_;
};

}  // namespace velmora::platform
