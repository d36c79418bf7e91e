// A property animation through a list of values (or along a path, for "position"), at
// even steps or at given key times, each step with an optional pacing of its own.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Animation.h"
#include "platform/ui/BezierPath.h"

namespace velmora::platform::ui {

class KeyframeAnimation : public Animation {
public:
    enum class Mode { Linear, Discrete };

    KeyframeAnimation() = default;
    explicit KeyframeAnimation(std::string keyPath) : keyPath(std::move(keyPath)) {}

    std::string keyPath;
    std::vector<AnimValue> values;
    std::vector<double> keyTimes;                 // fractions 0..1, one per value; empty = even
    std::vector<TimingFunction> timingFunctions;  // one per step; empty = linear steps
    std::optional<BezierPath> path;               // replaces `values` for point properties
    Mode mode = Mode::Linear;
    bool additive = false;
    bool cumulative = false;

    std::shared_ptr<Animation> clone() const override { return std::make_shared<KeyframeAnimation>(*this); }
    void resolve(const PresentationState&, const PresentationState&) override {}
    std::optional<AnimValue> valueAt(double pacedFraction) const;

protected:
    void applyFraction(double fraction, double cycle, PresentationState& state) const override;

private:
    size_t stepCount() const;
    double keyTime(size_t i) const;
    AnimValue stepValue(size_t step, double local) const;
};

}  // namespace velmora::platform::ui
