// The rimmed progress bar.
#include "shell/controls/RKProgressBar.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Layer.h"
#include "platform/ui/ViewAnimator.h"
#include "shell/controls/ShellColours.h"

namespace velmora {

namespace ui = platform::ui;

namespace {
constexpr uint32_t kRimColour = 0x26AEA6;
constexpr double kCornerRadius = 2;
constexpr double kChevronSweepAlpha = 0.6;
}  // namespace

RKProgressBar::RKProgressBar() {
    build();
}

RKProgressBar::RKProgressBar(const Rect& frame) {
    setFrame(frame);
    build();
}

void RKProgressBar::build() {
    setCornerRadius(kCornerRadius);
    setClipsToBounds(true);
    setBackgroundColour(shellcolours::rgb(kRimColour));

    track_ = std::make_shared<View>();
    track_->setBackgroundColour(platform::colours::black);
    track_->setCornerRadius(kCornerRadius);
    track_->setClipsToBounds(true);
    addSubview(track_);

    fill_ = std::make_shared<View>();
    fill_->setBackgroundColour(shellcolours::rgb(kRimColour));
    fill_->setCornerRadius(kCornerRadius);
    fill_->setClipsToBounds(true);
    track_->addSubview(fill_);

    shine_ = std::make_shared<View>();
    shine_->setBackgroundColour(platform::Colour::grey(1, 0.15));
    addSubview(shine_);

    chevron_ = std::make_shared<ui::ImageView>();
    chevron_->setImageNamed("IconRightChevronWhite");
    chevron_->setHidden(true);
    addSubview(chevron_);

    layoutSubviews();
}

void RKProgressBar::layoutSubviews() {
    const platform::Size s = bounds().size;
    track_->setFrame({{1, 1}, {s.width - 2, s.height - 2}});
    shine_->setFrame({{0, 0}, {s.width, s.height / 2}});
    const double side = std::max(0.0, std::floor(std::min(s.width, s.height)) - 2);
    const Rect chevron = chevron_->frame();
    chevron_->setFrame({chevron.origin, {side, side}});
    fill_->setFrame(fillFrameFor(fraction_));
    // A sweep started at another size would run over the old width with a chevron of the old side.
    if (isSweeping() && sweepSize_ != s)
        ui::ViewAnimator::performWithoutAnimation([this] { startMaxAnimation(sweepSeconds_); });
}

double RKProgressBar::fillWidthFor(double p) const {
    return std::max(0.0, track_->bounds().size.width * p - 2);
}

RKProgressBar::Rect RKProgressBar::fillFrameFor(double p) const {
    return {{1, 1}, {fillWidthFor(p), std::max(0.0, track_->bounds().size.height - 2)}};
}

double RKProgressBar::fillFraction() const {
    const double track = track_->bounds().size.width;
    return track > 0 ? fill_->bounds().size.width / track : 0;
}

void RKProgressBar::setProgressBar(double p) {
    fraction_ = p;
    fill_->setFrame(fillFrameFor(p));
}

void RKProgressBar::setProgressBarWithAnim(double p, double seconds) {
    setProgressBarWithAnim(p, seconds, {});
}

void RKProgressBar::setProgressBarWithAnim(double p, double seconds, std::function<void()> completion) {
    layer().removeAllAnimations();
    fill_->layer().removeAllAnimations();
    ui::ViewAnimator::animate(
        ui::AnimationSpec{seconds, 0, 0, 0}, [this, p] { setProgressBar(p); },
        [completion = std::move(completion)](bool finished) {
            if (finished && completion) completion();
        });
}

void RKProgressBar::removeChevronAnimations() {
    sweepSeconds_ = 0;
    chevron_->layer().removeAllAnimations();
}

RKProgressBar::Point RKProgressBar::animateMaxStartPoint() const {
    const platform::Size c = chevron_->bounds().size;
    return {-c.width, (bounds().size.height - c.height) / 2};
}

RKProgressBar::Point RKProgressBar::animateMaxEndPoint() const {
    const platform::Size c = chevron_->bounds().size;
    return {bounds().size.width + c.width, (bounds().size.height - c.height) / 2};
}

void RKProgressBar::startMaxAnimation(double seconds) {
    removeChevronAnimations();
    layoutIfNeeded();
    const platform::Size c = chevron_->bounds().size;
    const Point start = animateMaxStartPoint();
    const Point end = animateMaxEndPoint();
    chevron_->setCenter({start.x + c.width / 2, start.y + c.height / 2});
    chevron_->setAlpha(0);
    chevron_->setHidden(false);
    ui::ViewAnimator::animate(seconds, 0, ui::kAnimationRepeat | ui::kAnimationCurveEaseOut, [&] {
        chevron_->setCenter({end.x + c.width / 2, end.y + c.height / 2});
        chevron_->setAlpha(kChevronSweepAlpha);
    });
    sweepSeconds_ = seconds;
    sweepSize_ = bounds().size;
}

void RKProgressBar::insertBelowFill(std::shared_ptr<View> view) {
    track_->insertSubviewBelow(std::move(view), fill_.get());
}

void RKProgressBar::insertBelowShine(std::shared_ptr<View> view) {
    insertSubviewBelow(std::move(view), shine_.get());
}

}  // namespace velmora
