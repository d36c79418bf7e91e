// From-to animation of one key path.
#include "platform/ui/BasicAnimation.h"

namespace velmora::platform::ui {

void BasicAnimation::resolve(const PresentationState& shown, const PresentationState& model) {
    if (additive) {
        // Additive values are offsets: what is left open is no offset at all.
        const AnimValue base = to ? *to : (from ? *from : (by ? *by : AnimValue{0.0}));
        const AnimValue zero = scaleValue(base, 0);
        if (!from) from = (to && by) ? subtractValues(*to, *by) : zero;
        if (!to) to = by ? addValues(*from, *by) : zero;
        return;
    }
    if (!from) {
        if (to && by)
            from = subtractValues(*to, *by);
        else if (auto v = shown.get(keyPath))
            from = *v;
    }
    if (!to) {
        if (from && by)
            to = addValues(*from, *by);
        else if (auto v = model.get(keyPath))
            to = *v;
    }
}

AnimValue BasicAnimation::valueAt(double paced, double cycle) const {
    if (!from || !to) return from ? *from : (to ? *to : AnimValue{0.0});
    AnimValue v = interpolate(*from, *to, paced);
    if (cumulative && cycle > 0) v = addValues(v, scaleValue(subtractValues(*to, *from), cycle));
    return v;
}

void BasicAnimation::applyFraction(double fraction, double cycle, PresentationState& state) const {
    AnimValue v = valueAt(timing.apply(fraction), cycle);
    if (additive) {
        if (auto current = state.get(keyPath)) v = addValues(*current, v);
    }
    state.set(keyPath, v);
}

}  // namespace velmora::platform::ui
