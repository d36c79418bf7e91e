// The progress bar with an underlay fill.
#include "shell/controls/RKProgressUnderlayBar.h"

#include <algorithm>

#include "platform/ui/Layer.h"
#include "platform/ui/ViewAnimator.h"
#include "shell/controls/ShellColours.h"

namespace velmora {

namespace ui = platform::ui;

RKProgressUnderlayBar::RKProgressUnderlayBar() {
    build();
}

RKProgressUnderlayBar::RKProgressUnderlayBar(const Rect& frame) : RKProgressBar(frame) {
    build();
}

void RKProgressUnderlayBar::build() {
    // This bar has no max sweep.
    chevron().removeFromSuperview();
    underlay_ = std::make_shared<View>();
    underlay_->setBackgroundColour(fill().backgroundColour());
    underlay_->setCornerRadius(fill().cornerRadius());
    underlay_->setClipsToBounds(true);
    insertBelowFill(underlay_);
    layoutSubviews();
}

void RKProgressUnderlayBar::layoutSubviews() {
    RKProgressBar::layoutSubviews();
    if (!underlay_) return;
    const double trackHeight = track().bounds().size.height;
    underlay_->setFrame({{1, 1}, {underlay_->bounds().size.width, std::max(0.0, trackHeight - 2)}});
    if (!valueSet_) fill().setFrame(fillFrameFor(1));
    if (!underlaySet_) underlay_->setFrame(fillFrameFor(1));
}

void RKProgressUnderlayBar::setProgressBar(double p) {
    valueSet_ = true;
    RKProgressBar::setProgressBar(p);
}

void RKProgressUnderlayBar::setProgressUndelayBar(double p) {
    underlaySet_ = true;
    underlay_->setFrame(fillFrameFor(p));
}

void RKProgressUnderlayBar::setProgressUndelaySync() {
    underlaySet_ = true;
    underlay_->setFrame(fill().frame());
}

double RKProgressUnderlayBar::underlayFraction() const {
    const double w = trackWidth();
    return w > 0 ? underlay_->bounds().size.width / w : 0;
}

void RKProgressUnderlayBar::animateFill(View& fill, const Rect& to, double seconds, double delay,
                                        std::function<void()> completion) {
    ui::ViewAnimator::animate(
        ui::AnimationSpec{seconds, delay, 0, 0}, [&fill, to] { fill.setFrame(to); },
        [completion = std::move(completion)](bool finished) {
            if (finished && completion) completion();
        });
}

void RKProgressUnderlayBar::setProgressBarWithAnim(double p, double seconds,
                                                   std::function<void()> completion) {
    layer().removeAllAnimations();
    fill().layer().removeAllAnimations();
    underlay_->layer().removeAllAnimations();
    const double current = getCurrentPercent();
    const double half = seconds / 2;
    valueSet_ = underlaySet_ = true;
    const Rect target = fillFrameFor(p);
    View& first = p > current ? *underlay_ : fill();
    View& second = p > current ? fill() : *underlay_;
    animateFill(first, target, half, 0, {});
    animateFill(second, target, half, half, std::move(completion));
}

}  // namespace velmora
