// The shard bar.
#include "shell/controls/RKShardProgressBar.h"

#include <cmath>
#include <cstdio>

#include "foundation/LanguageHelper.h"
#include "platform/ui/Layer.h"
#include "shell/controls/ShellColours.h"

namespace velmora {

namespace ui = platform::ui;

RKShardProgressBar::RKShardProgressBar() {
    build();
}

RKShardProgressBar::RKShardProgressBar(const Rect& frame) : RKProgressBar(frame) {
    build();
}

void RKShardProgressBar::build() {
    label_ = std::make_shared<ui::CountingLabel>();
    label_->setNumberOfLines(1);
    label_->setFont({"AvenirNextCondensed-DemiBold", 14});
    label_->setTextColour(platform::colours::white);
    label_->setShadowColour(platform::colours::black);
    label_->setShadowOffset({1, 1});
    label_->setAlignment(ui::TextAlignment::Center);
    label_->setBackgroundColour(platform::colours::clear);
    label_->setAlpha(1);
    label_->setText("");
    insertBelowShine(label_);
    setProgressBar(0);
    layoutSubviews();
}

void RKShardProgressBar::layoutSubviews() {
    RKProgressBar::layoutSubviews();
    const platform::Size s = bounds().size;
    label_->setFrame({{1, 1}, {s.width - 2, s.height - 2}});
}

double RKShardProgressBar::getShardsAsPercentage(int current, int max) {
    const double p = static_cast<double>(current) / static_cast<double>(max);
    if (std::isnan(p) || p < 0) return 0;
    return p > 1 ? 1 : p;
}

std::string RKShardProgressBar::getShardString(int value, int max, bool fullyMaxed) {
    if (fullyMaxed) return LanguageHelper::get("MiscMaxShort");
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d/%d", value, max);
    return buf;
}

void RKShardProgressBar::setLabelFormat(int max, bool fullyMaxed) {
    label_->format = [max, fullyMaxed](double value) {
        return getShardString(static_cast<int>(std::trunc(value)), max, fullyMaxed);
    };
}

void RKShardProgressBar::setShardsCurrent(int current, int max, bool fullyMaxed) {
    setProgressBar(getShardsAsPercentage(current, max));
    setLabelFormat(max, fullyMaxed);
    label_->countFrom(current, current, 0);
    handleMax(current >= max);
}

void RKShardProgressBar::setShardsCurrentWithAnim(int current, int max, bool fullyMaxed, double seconds) {
    setProgressBarWithAnim(getShardsAsPercentage(current, max), seconds);
    setLabelFormat(max, fullyMaxed);
    label_->countFromCurrentValueTo(current, seconds);
    handleMax(current >= max);
}

void RKShardProgressBar::maxAndResetWithAnim(int current, int max, bool fullyMaxed, double seconds) {
    const double half = seconds / 2;
    setLabelFormat(max, fullyMaxed);
    label_->countFromCurrentValueTo(current, half);
    std::weak_ptr<View> weak = weak_from_this();
    setProgressBarWithAnim(getShardsAsPercentage(current, max), half, [weak, half] {
        if (auto self = std::dynamic_pointer_cast<RKShardProgressBar>(weak.lock()))
            self->setProgressBarWithAnim(0, half);
    });
}

void RKShardProgressBar::handleMax(bool maxed) {
    maxed_ = maxed;
    if (maxed) {
        startMaxAnimation(kMaxSweepSeconds);
        setBarColour(shellcolours::rgb(kMaxedFill));
    } else {
        stopMaxAnimation();
        setBarColour(shellcolours::rgb(kNormalFill));
    }
    setRimColour(shellcolours::rgb(kStateRim));
}

void RKShardProgressBar::stopMaxAnimation() {
    removeChevronAnimations();
    chevron().setHidden(true);
}

}  // namespace velmora
