// Long-press timing on the run loop.
#include "platform/ui/LongPressGestureRecognizer.h"

#include <cmath>

namespace velmora::platform::ui {

LongPressGestureRecognizer::~LongPressGestureRecognizer() {
    stopTimer();
}

void LongPressGestureRecognizer::stopTimer() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}

void LongPressGestureRecognizer::began(Touch&) {
    if (state() != GestureState::Possible || timer_) return;
    std::weak_ptr<GestureRecognizer> weak = weak_from_this();
    timer_ = RunLoop::main().scheduleTimer(minimumPressDuration, false, [this, weak](Timer&) {
        if (weak.expired()) return;
        timer_.reset();
        if (state() == GestureState::Possible && !touches().empty()) setState(GestureState::Began);
    });
}

void LongPressGestureRecognizer::moved(Touch& touch) {
    if (state() == GestureState::Possible) {
        const double d = std::hypot(touch.windowLocation.x - touch.startWindowLocation.x,
                                    touch.windowLocation.y - touch.startWindowLocation.y);
        if (d > allowableMovement) {
            stopTimer();
            setState(GestureState::Failed);
        }
    } else {
        setState(GestureState::Changed);
    }
}

void LongPressGestureRecognizer::ended(Touch&) {
    stopTimer();
    setState(state() == GestureState::Possible ? GestureState::Failed : GestureState::Ended);
}

void LongPressGestureRecognizer::cancelled(Touch&) {
    const bool active = state() != GestureState::Possible;
    stopTimer();
    setState(active ? GestureState::Cancelled : GestureState::Failed);
}

void LongPressGestureRecognizer::resetGesture() {
    stopTimer();
}

}  // namespace velmora::platform::ui
