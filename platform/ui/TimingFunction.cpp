// Cubic Bézier pacing solved for x by Newton steps with a bisection fallback.
#include "platform/ui/TimingFunction.h"

#include <cmath>

namespace velmora::platform::ui {

namespace {
double bezier(double p1, double p2, double t) {
    const double u = 1 - t;
    return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
}
double bezierSlope(double p1, double p2, double t) {
    const double u = 1 - t;
    return 3 * u * u * p1 + 6 * u * t * (p2 - p1) + 3 * t * t * (1 - p2);
}
}  // namespace

TimingFunction TimingFunction::named(const std::string& name) {
    if (name == "easeIn") return easeIn();
    if (name == "easeOut") return easeOut();
    if (name == "easeInEaseOut") return easeInEaseOut();
    if (name == "default") return standard();
    return linear();
}

double TimingFunction::apply(double x) const {
    if (x <= 0) return 0;
    if (x >= 1) return 1;
    if (x1_ == y1_ && x2_ == y2_) return x;
    double t = x;
    for (int i = 0; i < 8; ++i) {
        const double err = bezier(x1_, x2_, t) - x;
        if (std::fabs(err) < 1e-9) return bezier(y1_, y2_, t);
        const double slope = bezierSlope(x1_, x2_, t);
        if (std::fabs(slope) < 1e-9) break;
        t -= err / slope;
    }
    double lo = 0, hi = 1;
    t = x;
    for (int i = 0; i < 60; ++i) {
        const double v = bezier(x1_, x2_, t);
        if (std::fabs(v - x) < 1e-10) break;
        (v < x ? lo : hi) = t;
        t = (lo + hi) / 2;
    }
    return bezier(y1_, y2_, t);
}

}  // namespace velmora::platform::ui
