// Touch tracking and target-action of controls.
#include "platform/ui/Control.h"

#include <algorithm>

#include "platform/ui/GeometryOps.h"

namespace velmora::platform::ui {

int Control::addAction(unsigned events, Action action) {
    targets_.push_back({nextId_, events, std::move(action)});
    return nextId_++;
}

void Control::removeAction(int id) {
    std::erase_if(targets_, [&](const Target& t) { return t.id == id; });
}

void Control::removeActions(unsigned events) {
    for (auto& t : targets_) t.events &= ~events;
    std::erase_if(targets_, [](const Target& t) { return t.events == 0; });
}

bool Control::hasActions(unsigned events) const {
    return std::any_of(targets_.begin(), targets_.end(),
                       [&](const Target& t) { return (t.events & events) != 0; });
}

void Control::sendActions(unsigned events) {
    auto keep = weak_from_this().lock();  // an action may drop the screen that holds us
    const auto targets = targets_;
    for (const Target& t : targets)
        if ((t.events & events) && t.action) t.action(*this);
}

void Control::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!enabled && tracking_) cancelTracking();
    stateDidChange();
}

void Control::setSelected(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    stateDidChange();
}

void Control::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    stateDidChange();
}

unsigned Control::state() const {
    unsigned s = kStateNormal;
    if (highlighted_) s |= kStateHighlighted;
    if (!enabled_) s |= kStateDisabled;
    if (selected_) s |= kStateSelected;
    return s;
}

bool Control::isInside(const Touch& touch) const {
    return contains(insetBy(bounds(), -touchMargin, -touchMargin), touch.locationIn(this));
}

bool Control::beginTracking(const Touch&) {
    return true;
}
bool Control::continueTracking(const Touch&) {
    return true;
}
void Control::endTracking(const Touch&) {}
void Control::cancelTracking() {
    tracking_ = false;
    setHighlighted(false);
}

void Control::touchesBegan(const TouchList& touches) {
    if (!enabled_ || touches.empty() || tracking_) return;
    const Touch& t = *touches.front();
    tracking_ = beginTracking(t);
    if (!tracking_) return;
    wasInside_ = true;
    setHighlighted(true);
    sendActions(kTouchDown);
}

void Control::touchesMoved(const TouchList& touches) {
    if (!tracking_ || touches.empty()) return;
    const Touch& t = *touches.front();
    const bool inside = isInside(t);
    setHighlighted(inside);
    if (inside != wasInside_) sendActions(inside ? kTouchDragEnter : kTouchDragExit);
    wasInside_ = inside;
    sendActions(inside ? kTouchDragInside : kTouchDragOutside);
    if (tracking_ && !continueTracking(t)) cancelTracking();
}

void Control::touchesEnded(const TouchList& touches) {
    if (!tracking_ || touches.empty()) return;
    const Touch& t = *touches.front();
    tracking_ = false;
    const bool inside = isInside(t);
    setHighlighted(false);
    endTracking(t);
    sendActions(inside ? kTouchUpInside : kTouchUpOutside);
}

void Control::touchesCancelled(const TouchList&) {
    if (!tracking_) return;
    cancelTracking();
    sendActions(kTouchCancel);
}

}  // namespace velmora::platform::ui
