// Drag tracking.
#include "platform/ui/PanGestureRecognizer.h"

#include <cmath>

namespace velmora::platform::ui {

void PanGestureRecognizer::began(Touch&) {
    translation_ = {};
    delta_ = {};
}

void PanGestureRecognizer::moved(Touch& touch) {
    const Point t{touch.windowLocation.x - touch.startWindowLocation.x,
                  touch.windowLocation.y - touch.startWindowLocation.y};
    delta_ = {t.x - translation_.x, t.y - translation_.y};
    translation_ = t;
    if (state() == GestureState::Possible) {
        if (std::hypot(t.x, t.y) < kHysteresis) return;
        delta_ = t;
        setState(GestureState::Began);
    } else {
        setState(GestureState::Changed);
    }
}

void PanGestureRecognizer::ended(Touch&) {
    delta_ = {};
    setState(state() == GestureState::Possible ? GestureState::Failed : GestureState::Ended);
}

}  // namespace velmora::platform::ui
