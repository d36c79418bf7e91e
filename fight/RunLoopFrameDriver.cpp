// Frames from a repeating timer of the main run loop.
#include "fight/RunLoopFrameDriver.h"

#include "platform/runloop/RunLoop.h"

namespace velmora {

// Turns a repeating run-loop timer into frames: each tick measures the time since the previous one
// and hands it to the target. The state shared between driver and tick owns the timer, while the
// timer's callback holds that state only weakly, so the two do not keep each other alive and a
// tick arriving after the driver is gone cancels its timer.
struct RunLoopFrameDriver::State {
    std::weak_ptr<DisplayLinkProtocol> target;
    platform::TimerPtr timer;
    double previous = 0;
};

RunLoopFrameDriver::RunLoopFrameDriver(double frameSeconds)
    : frameSeconds_(frameSeconds > 0 ? frameSeconds : kDefaultFrameSeconds),
      state_(std::make_shared<State>()) {}

RunLoopFrameDriver::~RunLoopFrameDriver() {
    stop();
}

void RunLoopFrameDriver::start(std::weak_ptr<DisplayLinkProtocol> target) {
    if (isRunning()) return;
    auto& loop = platform::RunLoop::main();
    state_->target = std::move(target);
    state_->previous = loop.now();
    std::weak_ptr<State> weakState = state_;
    state_->timer = loop.scheduleTimer(frameSeconds_, true, [weakState](platform::Timer& timer) {
        auto state = weakState.lock();
        if (!state) return timer.invalidate();
        auto& runLoop = platform::RunLoop::main();
        const double now = runLoop.now();
        const double seconds = now - state->previous;
        // Moved on before the activity check, so time spent inactive is dropped instead of
        // arriving as one long frame on return.
        state->previous = now;
        if (runLoop.applicationState() != platform::ApplicationState::Active) return;
        if (auto target = state->target.lock())
            target->refresh(seconds);
        else
            timer.invalidate();
    });
}

void RunLoopFrameDriver::stop() {
    if (state_->timer) state_->timer->invalidate();
    state_->timer.reset();
}

bool RunLoopFrameDriver::isRunning() const {
    return state_->timer && state_->timer->isValid();
}

}  // namespace velmora
