// The image-filled progress bar.
#include "shell/controls/RKImageProgressBar.h"

namespace velmora {

RKImageProgressBar::RKImageProgressBar() {
    build();
}

RKImageProgressBar::RKImageProgressBar(const Rect& frame) : RKProgressBar(frame) {
    build();
}

void RKImageProgressBar::build() {
    fill().setBackgroundColour(platform::colours::clear);
    image_ = std::make_shared<platform::ui::ImageView>();
    image_->setImageNamed("ProgressBar");
    fill().addSubview(image_);
    layoutSubviews();
}

void RKImageProgressBar::layoutSubviews() {
    RKProgressBar::layoutSubviews();
    // The image keeps the track's size whatever the fill's width, so the fill reveals it.
    image_->setFrame({{0, 0}, track().bounds().size});
}

}  // namespace velmora
