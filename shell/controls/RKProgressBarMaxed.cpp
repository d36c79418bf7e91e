// The two-bar progress view.
#include "shell/controls/RKProgressBarMaxed.h"

namespace velmora {

using platform::Colour;

RKProgressBarMaxed::RKProgressBarMaxed() {
    build();
}

RKProgressBarMaxed::RKProgressBarMaxed(const platform::Rect& frame) : View(frame) {
    build();
}

void RKProgressBarMaxed::build() {
    background_ = std::make_shared<RKProgressBar>();
    background_->setRimColour(Colour::grey(1, 0.2));
    background_->setBarColour(Colour::grey(1, 0.2));
    addSubview(background_);
    foreground_ = std::make_shared<RKProgressBar>();
    foreground_->setRimColour(platform::colours::clear);
    foreground_->setUnderlayColor(platform::colours::clear);
    foreground_->setBarColour(Colour::grey(1, 0.7));
    addSubview(foreground_);
    layoutSubviews();
}

void RKProgressBarMaxed::layoutSubviews() {
    background_->setFrame({{0, 0}, bounds().size});
    foreground_->setFrame({{0, 0}, bounds().size});
}

}  // namespace velmora
