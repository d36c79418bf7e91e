// View property animations in the block style: the changes made inside `changes` take
// effect at once in the model (hit testing sees them), while each changed property is
// animated on screen from the value shown before to the new value. The completion gets
// true when every animation of the block ran to its end, false when one was removed or
// replaced by a later animation of the same property. A block that changes nothing
// completes (true) on the next turn of the run loop.
#pragma once
#include <functional>
#include <string_view>

#include "platform/ui/TimingFunction.h"

namespace velmora::platform::ui {

class View;

// Option bits, numbered as the platform's view-animation options.
enum AnimationOption : unsigned {
    kAnimationLayoutSubviews = 1u << 0,
    kAnimationAllowUserInteraction = 1u << 1,
    kAnimationBeginFromCurrentState = 1u << 2,
    kAnimationRepeat = 1u << 3,
    kAnimationAutoreverse = 1u << 4,
    kAnimationCurveEaseInOut = 0u << 16,
    kAnimationCurveEaseIn = 1u << 16,
    kAnimationCurveEaseOut = 2u << 16,
    kAnimationCurveLinear = 3u << 16,
    kAnimationTransitionCrossDissolve = 5u << 20,
};

struct AnimationSpec {
    double duration = 0.2;
    double delay = 0;
    unsigned options = 0;
    // Repeats; 0 plays once (or without end with kAnimationRepeat).
    double repeatCount = 0;
};

class ViewAnimator {
public:
    using Completion = std::function<void(bool finished)>;

    static void animate(const AnimationSpec& spec, const std::function<void()>& changes,
                        Completion completion = {});
    static void animate(double duration, const std::function<void()>& changes, Completion completion = {});
    static void animate(double duration, double delay, unsigned options, const std::function<void()>& changes,
                        Completion completion = {});
    // Runs `changes` with no animation, also inside another animation block.
    static void performWithoutAnimation(const std::function<void()>& changes);
    // A cross-dissolve of the view from its look before `changes` to its look after.
    static void transition(View& view, double duration, unsigned options,
                           const std::function<void()>& changes, Completion completion = {});

    static TimingFunction curveFor(unsigned options);

    // Used by the view setters.
    static bool isRecording();
    static void record(View& view, std::string_view keyPath);
};

}  // namespace velmora::platform::ui
