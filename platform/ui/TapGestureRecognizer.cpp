// Tap counting.
#include "platform/ui/TapGestureRecognizer.h"

#include <cmath>

namespace velmora::platform::ui {

void TapGestureRecognizer::began(Touch& touch) {
    if (taps_ > 0 && touch.startTimestamp - lastTapTime_ > kMaxTapGap) taps_ = 0;
}

void TapGestureRecognizer::moved(Touch& touch) {
    const double dx = touch.windowLocation.x - touch.startWindowLocation.x;
    const double dy = touch.windowLocation.y - touch.startWindowLocation.y;
    if (std::hypot(dx, dy) > kAllowableMovement) {
        taps_ = 0;
        setState(GestureState::Failed);
    }
}

void TapGestureRecognizer::ended(Touch& touch) {
    ++taps_;
    lastTapTime_ = touch.timestamp;
    if (taps_ >= numberOfTapsRequired) {
        taps_ = 0;
        setState(GestureState::Ended);
    }
}

void TapGestureRecognizer::resetGesture() {}

}  // namespace velmora::platform::ui
