// Grouped animations on one clock.
#include "platform/ui/AnimationGroup.h"

namespace velmora::platform::ui {

std::shared_ptr<Animation> AnimationGroup::clone() const {
    auto copy = std::make_shared<AnimationGroup>(*this);
    for (auto& child : copy->animations)
        if (child) child = child->clone();
    return copy;
}

void AnimationGroup::resolve(const PresentationState& shown, const PresentationState& model) {
    for (auto& child : animations)
        if (child) child->resolve(shown, model);
}

void AnimationGroup::applyFraction(double fraction, double, PresentationState& state) const {
    const double groupTime = timing.apply(fraction) * duration;
    for (const auto& child : animations)
        if (child) child->applyAt(groupTime - child->delay, state);
}

}  // namespace velmora::platform::ui
