#include "platform/runloop/LatestReady.h"

namespace velmora::platform {

std::shared_ptr<ReadyWaiters> LatestReady::start() {
    latest_ = std::make_shared<ReadyWaiters>();
    return latest_;
}

void LatestReady::whenReady(std::function<void()> block) {
    if (latest_)
        latest_->whenReady(std::move(block));
    else
        block();
}

void LatestReady::forget() {
    latest_.reset();
}

}  // namespace velmora::platform
