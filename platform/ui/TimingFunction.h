// Animation pacing: a cubic Bézier from (0,0) to (1,1) with two control points, as the
// named curves of the view toolkit (linear, ease-in, ease-out, ease-in-out, default).
#pragma once
#include <string>

namespace velmora::platform::ui {

class TimingFunction {
public:
    constexpr TimingFunction() = default;
    constexpr TimingFunction(double x1, double y1, double x2, double y2)
        : x1_(x1), y1_(y1), x2_(x2), y2_(y2) {}

    static constexpr TimingFunction linear() { return {0, 0, 1, 1}; }
    static constexpr TimingFunction easeIn() { return {0.42, 0, 1, 1}; }
    static constexpr TimingFunction easeOut() { return {0, 0, 0.58, 1}; }
    static constexpr TimingFunction easeInEaseOut() { return {0.42, 0, 0.58, 1}; }
    // The layer animations' default pacing.
    static constexpr TimingFunction standard() { return {0.25, 0.1, 0.25, 1}; }
    // "linear", "easeIn", "easeOut", "easeInEaseOut", "default"; anything else is linear.
    static TimingFunction named(const std::string& name);

    // The eased fraction for a time fraction in [0, 1] (clamped).
    double apply(double t) const;
    bool operator==(const TimingFunction&) const = default;

private:
    double x1_ = 0, y1_ = 0, x2_ = 1, y2_ = 1;
};

}  // namespace velmora::platform::ui
