// The progress button.
#include "shell/controls/RKProgressButton.h"

#include <algorithm>

namespace velmora {

platform::Rect cooldownOverlayFrame(platform::Size size, double overlayWidth, double charge) {
    const double h = size.height;
    return {{0, h * charge}, {overlayWidth, std::max(0.0, h - h * charge)}};
}

void keepSubviewAtIndex(platform::ui::View& parent, const std::shared_ptr<platform::ui::View>& overlay,
                        size_t index) {
    const auto& siblings = parent.subviews();
    const auto it = std::find(siblings.begin(), siblings.end(), overlay);
    if (it == siblings.end()) return;
    const size_t from = static_cast<size_t>(it - siblings.begin());
    const size_t want = std::min(index, siblings.size() - 1);
    // Moving within a parent counts the index before the view is taken out.
    if (from != want) parent.insertSubview(overlay, want > from ? want + 1 : want);
}

RKProgressButton::RKProgressButton() {
    build();
}

RKProgressButton::RKProgressButton(const platform::Rect& frame) : Control(frame) {
    build();
}

void RKProgressButton::build() {
    overlay_ = std::make_shared<View>(platform::Rect{{0, 0}, bounds().size});
    overlay_->setBackgroundColour(platform::Colour::grey(0, 0.5));
    overlay_->setUserInteractionEnabled(false);
    insertSubview(overlay_, kOverlayIndex);
}

void RKProgressButton::didAddSubview(View* subview) {
    if (overlay_ && subview != overlay_.get()) keepSubviewAtIndex(*this, overlay_, kOverlayIndex);
}

void RKProgressButton::layoutSubviews() {
    overlay_->setFrame(cooldownOverlayFrame(bounds().size, bounds().size.width, percent_));
}

void RKProgressButton::setPercent(double p) {
    percent_ = p;
    overlay_->setFrame(cooldownOverlayFrame(bounds().size, overlay_->bounds().size.width, p));
}

}  // namespace velmora
