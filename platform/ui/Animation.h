// The base of layer animations: timing (duration, delay, repeats, autoreverse, fill mode,
// pacing) and the start and stop callbacks. A subclass says what it does to the view's
// drawn state at a moment. Added to a view's layer, an animation is copied, so the
// object the caller keeps may be reused.
#pragma once
#include <functional>
#include <limits>
#include <memory>

#include "platform/ui/PresentationState.h"
#include "platform/ui/TimingFunction.h"

namespace velmora::platform::ui {

enum class FillMode { Removed, Forwards, Backwards, Both };

class Animation {
public:
    virtual ~Animation() = default;

    // A repeat count at or above this (or infinity) repeats without end.
    static constexpr double kEndless = 1e9;

    double duration = 0.25;
    double delay = 0;           // seconds after being added (in a group: after the group starts)
    double repeatCount = 0;     // 0 plays once; fractions allowed
    bool autoreverses = false;  // each repeat runs forward then back
    FillMode fillMode = FillMode::Removed;
    bool removedOnCompletion = true;
    TimingFunction timing = TimingFunction::linear();
    std::function<void()> onStart;
    std::function<void(bool finished)> onStop;

    bool isEndless() const { return repeatCount >= kEndless; }
    // From the start to the end of the last repeat; infinity when endless.
    double activeDuration() const;

    virtual std::shared_ptr<Animation> clone() const = 0;
    // Fills the start and end values the animation leaves open from the state shown when it
    // is added (`shown`) and the model state.
    virtual void resolve(const PresentationState& shown, const PresentationState& model) = 0;
    // Applies the animation `t` seconds after its start (negative: before it) to `state`.
    void applyAt(double t, PresentationState& state) const;

protected:
    // `fraction` is the un-paced position within one forward run (0..1), `cycle` the number
    // of whole repeats before it.
    virtual void applyFraction(double fraction, double cycle, PresentationState& state) const = 0;
};

}  // namespace velmora::platform::ui
