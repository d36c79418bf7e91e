// The energy bar and its per-frame easing.
#include "shell/controls/RKEnergyBar.h"

#include <cmath>

#include "platform/ui/Layer.h"
#include "platform/ui/ViewAnimator.h"

namespace velmora {

namespace ui = platform::ui;
using platform::Colour;

RKEnergyBar::RKEnergyBar() {
    build();
}

RKEnergyBar::RKEnergyBar(const platform::Rect& frame) : View(frame) {
    build();
}

void RKEnergyBar::build() {
    setCornerRadius(4);
    setClipsToBounds(true);
    setBackgroundColour(Colour::grey(0.8));
    underlayFill_ = std::make_shared<View>();
    underlayFill_->setBackgroundColour(Colour::rgba(1, 0, 0, 0.2));
    underlayFill_->setUserInteractionEnabled(false);
    addSubview(underlayFill_);
    valueFill_ = std::make_shared<View>();
    valueFill_->setBackgroundColour(platform::colours::red);
    valueFill_->setUserInteractionEnabled(false);
    addSubview(valueFill_);
    layoutSubviews();
}

void RKEnergyBar::layoutSubviews() {
    valueFill_->setFrame(fillFrame(value_, leftToRight_));
    underlayFill_->setFrame(fillFrame(underlay_, leftToRight_));
}

platform::Rect RKEnergyBar::fillFrame(double p, bool leftToRight) const {
    const double w = bounds().size.width;
    const double h = bounds().size.height;
    return {{leftToRight ? 0 : w * (1 - p), 0}, {w * p, h}};
}

void RKEnergyBar::place(View& fill, double p, bool leftToRight) {
    leftToRight_ = leftToRight;
    fill.setFrame(fillFrame(p, leftToRight));
}

void RKEnergyBar::setPercent(double p, bool leftToRight) {
    value_ = p;
    place(*valueFill_, p, leftToRight);
}

void RKEnergyBar::setUnderlayPercent(double p, bool leftToRight) {
    underlay_ = p;
    place(*underlayFill_, p, leftToRight);
}

void RKEnergyBar::setPercentWithUnderlay(double p, bool leftToRight) {
    setPercent(p, leftToRight);
    setUnderlayPercent(p, leftToRight);
}

void RKEnergyBar::animate(View& fill, double& fraction, double p, bool leftToRight, double seconds,
                          double delay) {
    fill.layer().removeAllAnimations();
    fraction = p;
    ui::ViewAnimator::animate(seconds, delay, ui::kAnimationCurveEaseOut,
                              [&] { place(fill, p, leftToRight); });
}

void RKEnergyBar::setPercentAnimated(double p, bool leftToRight, double seconds, double delay) {
    animate(*valueFill_, value_, p, leftToRight, seconds, delay);
}

void RKEnergyBar::setUnderlayPercentAnimated(double p, bool leftToRight, double seconds, double delay) {
    animate(*underlayFill_, underlay_, p, leftToRight, seconds, delay);
}

void RKEnergyBar::setPercentWithUnderlayAnimated(double p, bool leftToRight, double seconds, double delay) {
    setPercentAnimated(p, leftToRight, seconds / 2, delay);
    setUnderlayPercentAnimated(p, leftToRight, seconds, delay);
}

bool RKEnergyBar::isFloatWithinCutoff(double a, double b) {
    return std::fabs(b - a) <= kCutoff;
}

double RKEnergyBar::easeStep(double fraction, double target, double ease) {
    // A fraction that is not a number (never set from a real value) starts again from the target.
    if (std::isnan(fraction)) return target;
    const double next = fraction + (target - fraction) / ease;
    return isFloatWithinCutoff(next, target) ? target : next;
}

void RKEnergyBar::setDesiredPercent(double target, bool leftToRight) {
    if (!std::isfinite(target) || isFloatWithinCutoff(value_, target)) return;
    setPercent(easeStep(value_, target, kValueEase), leftToRight);
}

void RKEnergyBar::setDesiredUnderlayPercent(double target, bool leftToRight) {
    if (!std::isfinite(target) || isFloatWithinCutoff(underlay_, target)) return;
    setUnderlayPercent(easeStep(underlay_, target, kUnderlayEase), leftToRight);
}

void RKEnergyBar::setDisplayLinkPercent(double target, bool leftToRight) {
    setDesiredPercent(target, leftToRight);
    setDesiredUnderlayPercent(target, leftToRight);
}

}  // namespace velmora
