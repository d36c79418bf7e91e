// Frame ticks from the run loop's clock.
#include "platform/ui/DisplayLink.h"

#include <algorithm>

#include "platform/runloop/RunLoop.h"

namespace velmora::platform::ui {

struct DisplayLink::State {
    std::weak_ptr<const void> owner;
    bool watchesOwner = false;
    Callback callback;
    TimerPtr timer;
    double previous = 0;
    std::function<double()> clock;

    double now() const { return clock ? clock() : RunLoop::main().now(); }

    void stop() {
        if (timer) timer->invalidate();
        timer.reset();
    }
    void tick() {
        if (watchesOwner && owner.expired()) {
            stop();
            return;
        }
        auto& loop = RunLoop::main();
        const double t = now();
        const double elapsed = std::clamp(t - previous, 0.0, kMaxFrameSeconds);
        previous = t;
        if (loop.applicationState() == ApplicationState::Active && callback) callback(elapsed);
    }
};

DisplayLink::DisplayLink(std::weak_ptr<const void> owner, Callback callback)
    : state_(std::make_shared<State>()) {
    state_->owner = std::move(owner);
    state_->watchesOwner = true;
    state_->callback = std::move(callback);
}

DisplayLink::DisplayLink(Callback callback) : state_(std::make_shared<State>()) {
    state_->callback = std::move(callback);
}

DisplayLink::~DisplayLink() {
    state_->stop();
}

void DisplayLink::start() {
    auto& loop = RunLoop::main();
    state_->previous = state_->now();
    if (isRunning() || (state_->watchesOwner && state_->owner.expired())) return;
    std::weak_ptr<State> weak = state_;
    state_->timer = loop.scheduleTimer(kFrameInterval, true, [weak](Timer&) {
        if (auto s = weak.lock()) s->tick();
    });
}

void DisplayLink::stop() {
    state_->stop();
}

bool DisplayLink::isRunning() const {
    return state_->timer && state_->timer->isValid();
}

void DisplayLink::setTimeSource(std::function<double()> now) {
    state_->clock = std::move(now);
}

}  // namespace velmora::platform::ui
