// A property animation between two values: from `from` (or the value shown when added)
// to `to` (or the model value), or by `by`. Additive animations add their value to the
// property; cumulative ones build each repeat on the end of the one before (a spin that
// keeps turning).
#pragma once
#include <optional>
#include <string>

#include "platform/ui/Animation.h"

namespace velmora::platform::ui {

class BasicAnimation : public Animation {
public:
    BasicAnimation() = default;
    explicit BasicAnimation(std::string keyPath) : keyPath(std::move(keyPath)) {}

    std::string keyPath;
    std::optional<AnimValue> from;
    std::optional<AnimValue> to;
    std::optional<AnimValue> by;
    bool additive = false;
    bool cumulative = false;

    std::shared_ptr<Animation> clone() const override { return std::make_shared<BasicAnimation>(*this); }
    void resolve(const PresentationState& shown, const PresentationState& model) override;
    // The value at a paced fraction of a run.
    AnimValue valueAt(double pacedFraction, double cycle) const;

protected:
    void applyFraction(double fraction, double cycle, PresentationState& state) const override;
};

}  // namespace velmora::platform::ui
