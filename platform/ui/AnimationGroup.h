// Several animations run as one: they share the group's clock (each child's delay counts
// from the group's start) and are cut at the group's end.
#pragma once
#include <vector>

#include "platform/ui/Animation.h"

namespace velmora::platform::ui {

class AnimationGroup : public Animation {
public:
    std::vector<std::shared_ptr<Animation>> animations;

    std::shared_ptr<Animation> clone() const override;
    void resolve(const PresentationState& shown, const PresentationState& model) override;

protected:
    void applyFraction(double fraction, double cycle, PresentationState& state) const override;
};

}  // namespace velmora::platform::ui
