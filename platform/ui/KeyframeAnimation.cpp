// Key-frame evaluation.
#include "platform/ui/KeyframeAnimation.h"

namespace velmora::platform::ui {

size_t KeyframeAnimation::stepCount() const {
    if (path) return path->segmentCount();
    return values.size() < 2 ? 0 : values.size() - 1;
}

double KeyframeAnimation::keyTime(size_t i) const {
    const size_t steps = stepCount();
    if (keyTimes.size() == steps + 1) return keyTimes[i];
    return steps == 0 ? 0 : static_cast<double>(i) / static_cast<double>(steps);
}

AnimValue KeyframeAnimation::stepValue(size_t step, double local) const {
    if (path) return path->pointAt(step, local);
    if (mode == Mode::Discrete) return values[step];
    return interpolate(values[step], values[step + 1], local);
}

std::optional<AnimValue> KeyframeAnimation::valueAt(double f) const {
    const size_t steps = stepCount();
    if (steps == 0) {
        if (path) return path->start();
        if (values.empty()) return std::nullopt;
        return values.front();
    }
    if (f >= keyTime(steps)) return path ? AnimValue{path->end()} : values.back();
    size_t step = 0;
    while (step + 1 < steps && f >= keyTime(step + 1)) ++step;
    const double t0 = keyTime(step), t1 = keyTime(step + 1);
    double local = t1 > t0 ? (f - t0) / (t1 - t0) : 1;
    if (local < 0) local = 0;
    if (step < timingFunctions.size()) local = timingFunctions[step].apply(local);
    return stepValue(step, local);
}

void KeyframeAnimation::applyFraction(double fraction, double cycle, PresentationState& state) const {
    auto v = valueAt(timing.apply(fraction));
    if (!v) return;
    if (cumulative && cycle > 0) {
        auto first = valueAt(0), last = valueAt(1);
        if (first && last) v = addValues(*v, scaleValue(subtractValues(*last, *first), cycle));
    }
    if (additive) {
        if (auto current = state.get(keyPath)) v = addValues(*current, *v);
    }
    state.set(keyPath, *v);
}

}  // namespace velmora::platform::ui
