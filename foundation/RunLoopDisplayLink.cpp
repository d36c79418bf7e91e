// The run-loop frame driver.
#include "foundation/RunLoopDisplayLink.h"

namespace velmora {

RunLoopDisplayLink::RunLoopDisplayLink(DisplayLinkProtocol& target) : target_(target) {}

RunLoopDisplayLink::~RunLoopDisplayLink() {
    stopDisplayLink();
}

void RunLoopDisplayLink::startDisplayLink() {
    auto& loop = platform::RunLoop::main();
    if (!timer_) timer_ = loop.scheduleTimer(kFrameInterval, true, [this](platform::Timer&) { frame(); });
    previous_ = loop.now();
}

void RunLoopDisplayLink::stopDisplayLink() {
    if (!timer_) return;
    timer_->invalidate();
    timer_.reset();
}

void RunLoopDisplayLink::frame() {
    auto& loop = platform::RunLoop::main();
    const double now = loop.now();
    const double elapsed = now - previous_;
    previous_ = now;
    if (loop.applicationState() == platform::ApplicationState::Active) target_.refresh(elapsed);
}

}  // namespace velmora
