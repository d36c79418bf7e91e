#include "platform/runloop/ReadyWaiters.h"

namespace velmora::platform {

void ReadyWaiters::whenReady(std::function<void()> block) {
    if (ready_)
        block();
    else
        waiting_.push_back(std::move(block));
}

void ReadyWaiters::markReady() {
    ready_ = true;
    std::vector<std::function<void()>> waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& block : waiting) block();
}

}  // namespace velmora::platform
