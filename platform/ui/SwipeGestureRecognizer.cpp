// Swipe direction and distance checks.
#include "platform/ui/SwipeGestureRecognizer.h"

#include <cmath>

namespace velmora::platform::ui {

void SwipeGestureRecognizer::moved(Touch& touch) {
    if (touch.timestamp - touch.startTimestamp > kMaximumDuration) {
        setState(GestureState::Failed);
        return;
    }
    const double dx = touch.windowLocation.x - touch.startWindowLocation.x;
    const double dy = touch.windowLocation.y - touch.startWindowLocation.y;
    unsigned dir = 0;
    if (std::fabs(dx) >= kMinimumDistance && std::fabs(dy) <= std::fabs(dx) * 0.5)
        dir = dx > 0 ? kSwipeRight : kSwipeLeft;
    if (std::fabs(dy) >= kMinimumDistance && std::fabs(dx) <= std::fabs(dy) * 0.5)
        dir = dy > 0 ? kSwipeDown : kSwipeUp;
    if (dir == 0) return;
    if (direction & dir) {
        recognized_ = dir;
        setState(GestureState::Ended);
    } else {
        setState(GestureState::Failed);
    }
}

void SwipeGestureRecognizer::ended(Touch& touch) {
    moved(touch);
    if (state() == GestureState::Possible) setState(GestureState::Failed);
}

}  // namespace velmora::platform::ui
