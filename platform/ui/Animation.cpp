// Animation timing: where in which repeat a moment falls.
#include "platform/ui/Animation.h"

#include <algorithm>
#include <cmath>

namespace velmora::platform::ui {

namespace {
constexpr double kMinDuration = 1e-9;
}

double Animation::activeDuration() const {
    if (isEndless()) return std::numeric_limits<double>::infinity();
    const double cycle = std::max(duration, kMinDuration) * (autoreverses ? 2 : 1);
    return cycle * (repeatCount > 0 ? repeatCount : 1);
}

void Animation::applyAt(double t, PresentationState& state) const {
    const double d = std::max(duration, kMinDuration);
    const double cycleLength = d * (autoreverses ? 2 : 1);
    const double active = activeDuration();
    double cycle = 0, inCycle = 0;
    if (t < 0) {
        if (fillMode != FillMode::Backwards && fillMode != FillMode::Both) return;
    } else if (t >= active) {
        if (fillMode != FillMode::Forwards && fillMode != FillMode::Both) return;
        const double repeats = repeatCount > 0 ? repeatCount : 1;
        cycle = std::ceil(repeats) - 1;
        inCycle = active - cycle * cycleLength;
    } else {
        cycle = std::floor(t / cycleLength);
        inCycle = t - cycle * cycleLength;
    }
    const double fraction = (autoreverses && inCycle > d) ? (2 * d - inCycle) / d : inCycle / d;
    applyFraction(std::clamp(fraction, 0.0, 1.0), cycle, state);
}

}  // namespace velmora::platform::ui
