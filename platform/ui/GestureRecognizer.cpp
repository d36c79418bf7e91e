// Touch bookkeeping and state changes shared by every recognizer.
#include "platform/ui/GestureRecognizer.h"

#include <algorithm>

#include "platform/ui/View.h"

namespace velmora::platform::ui {

GestureRecognizer::GestureRecognizer(Action action) {
    if (action) actions_.push_back(std::move(action));
}

void GestureRecognizer::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled && (state_ == GestureState::Began || state_ == GestureState::Changed))
        setState(GestureState::Cancelled);
}

Point GestureRecognizer::locationInView(const View* v) const {
    return v ? v->convertPointFromView(lastWindowLocation_, nullptr) : lastWindowLocation_;
}

void GestureRecognizer::touchBegan(Touch& touch) {
    if (!enabled_) return;
    if (state_ != GestureState::Possible && touches_.empty()) {
        state_ = GestureState::Possible;
        resetGesture();
    }
    touches_.push_back(&touch);
    lastWindowLocation_ = touch.windowLocation;
    if (state_ == GestureState::Possible || state_ == GestureState::Began || state_ == GestureState::Changed)
        began(touch);
}

void GestureRecognizer::touchMoved(Touch& touch) {
    if (std::find(touches_.begin(), touches_.end(), &touch) == touches_.end()) return;
    lastWindowLocation_ = touch.windowLocation;
    if (state_ == GestureState::Possible || state_ == GestureState::Began || state_ == GestureState::Changed)
        moved(touch);
}

void GestureRecognizer::touchEnded(Touch& touch) {
    if (std::find(touches_.begin(), touches_.end(), &touch) == touches_.end()) return;
    lastWindowLocation_ = touch.windowLocation;
    if (state_ == GestureState::Possible || state_ == GestureState::Began || state_ == GestureState::Changed)
        ended(touch);
    forget(touch);
}

void GestureRecognizer::touchCancelled(Touch& touch) {
    if (std::find(touches_.begin(), touches_.end(), &touch) == touches_.end()) return;
    if (state_ == GestureState::Possible || state_ == GestureState::Began || state_ == GestureState::Changed)
        cancelled(touch);
    forget(touch);
}

void GestureRecognizer::forget(Touch& touch) {
    std::erase(touches_, &touch);
    if (touches_.empty() && state_ != GestureState::Possible) {
        // A multi-tap may still be waiting for its next tap; the subclass decides by resetGesture.
        if (state_ != GestureState::Possible) {
            state_ = GestureState::Possible;
            resetGesture();
        }
    }
}

void GestureRecognizer::setState(GestureState s) {
    state_ = s;
    if (s == GestureState::Began || s == GestureState::Ended) cancelTouchesInView();
    if (s == GestureState::Began || s == GestureState::Changed || s == GestureState::Ended ||
        s == GestureState::Cancelled) {
        auto keep = shared_from_this();
        auto actions = actions_;
        for (auto& a : actions)
            if (a) a(*this);
    }
}

void GestureRecognizer::cancelTouchesInView() {
    if (!cancelsTouchesInView) return;
    for (Touch* t : touches_) {
        if (t->cancelledForView) continue;
        t->cancelledForView = true;
        if (auto v = t->view.lock()) v->touchesCancelled({t});
    }
}

}  // namespace velmora::platform::ui
