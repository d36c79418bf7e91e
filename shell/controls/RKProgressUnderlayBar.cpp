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
    setProgressBar(1);  // both fills start full
    layoutSubviews();
}

void RKProgressUnderlayBar::layoutSubviews() {
    RKProgressBar::layoutSubviews();
    if (underlay_) underlay_->setFrame(fillFrameFor(underlayFraction_));
}

void RKProgressUnderlayBar::setProgressUndelayBar(double p) {
    underlayFraction_ = p;
    underlay_->setFrame(fillFrameFor(p));
}

void RKProgressUnderlayBar::setProgressUndelaySync() {
    setProgressUndelayBar(fraction());
}

double RKProgressUnderlayBar::underlayFraction() const {
    const double w = trackWidth();
    return w > 0 ? underlay_->bounds().size.width / w : 0;
}

void RKProgressUnderlayBar::animateFill(std::function<void()> set, double seconds, double delay,
                                        std::function<void()> completion) {
    ui::ViewAnimator::animate(ui::AnimationSpec{seconds, delay, 0, 0}, set,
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
    std::function<void()> value = [this, p] { setProgressBar(p); };
    std::function<void()> underlay = [this, p] { setProgressUndelayBar(p); };
    const bool rising = p > current;
    animateFill(rising ? underlay : value, half, 0, {});
    animateFill(rising ? value : underlay, half, half, std::move(completion));
}

}  // namespace velmora
