// The standard button.
#include "shell/controls/RKButton.h"

#include "platform/ui/Layer.h"
#include "platform/ui/ViewAnimator.h"
#include "shell/controls/ShellColours.h"
#include "shell/effects/CosmeticRandom.h"

namespace velmora {

namespace ui = platform::ui;

RKButton::RKButton() {
    addOverlay();
    setDefaultProperties();
}

RKButton::RKButton(const platform::Rect& frame) : Control(frame) {
    addOverlay();
    setDefaultProperties();
}

const std::vector<platform::Colour>& RKButton::randomColours() {
    static const std::vector<platform::Colour> colours = {
        shellcolours::rgb(0x5856D6), shellcolours::rgb(0x2A92A5), shellcolours::rgb(0xC14B69),
        shellcolours::rgb(0xFD5F2C), shellcolours::rgb(0xFF8F2C), shellcolours::rgb(0x3398FC),
        shellcolours::rgb(0xAD69D4)};
    return colours;
}

platform::Colour RKButton::getRandomColour() {
    return CosmeticRandom::pick(randomColours());
}

void RKButton::addOverlay() {
    overlay_ = std::make_shared<ui::ImageView>(platform::Rect{{0, 0}, bounds().size});
    overlay_->setImageNamed("ButtonOverlay");
    overlay_->setContentMode(ui::ContentMode::ScaleToFill);
    overlay_->setUserInteractionEnabled(false);
    overlay_->setAlpha(kRestingOverlayAlpha);
    addSubview(overlay_);
    pressShade_ = std::make_shared<View>(platform::Rect{{0, 0}, bounds().size});
    pressShade_->setBackgroundColour(platform::Colour::grey(0));
    pressShade_->setUserInteractionEnabled(false);
    pressShade_->setAlpha(0);
    addSubview(pressShade_);
    keepOverlaysOnTop();
}

void RKButton::pressed() {
    overlay_->setAlpha(kPressedOverlayAlpha);
    pressShade_->setAlpha(kPressedShadeAlpha);
}

void RKButton::released() {
    overlay_->setAlpha(kRestingOverlayAlpha);
    pressShade_->setAlpha(0);
}

bool RKButton::isShowingPressed() const {
    return pressShade_->alpha() > 0;
}

void RKButton::keepOverlaysOnTop() {
    // the press shade over the scene's subviews, the overlay over everything
    if (pressShade_) bringSubviewToFront(pressShade_.get());
    if (overlay_) bringSubviewToFront(overlay_.get());
}

void RKButton::setDefaultProperties() {
    setClipsToBounds(true);
    setCornerRadius(4);
    setBorderColour(shellcolours::darkGrey);
    setBorderWidth(1);
    released();
    addAction(ui::kTouchDown, [](Control& c) { static_cast<RKButton&>(c).pressed(); });
    addAction(ui::kTouchUpInside | ui::kTouchUpOutside | ui::kTouchDragExit | ui::kTouchDragOutside |
                  ui::kTouchCancel,
              [](Control& c) { static_cast<RKButton&>(c).released(); });
}

void RKButton::colourIconOnce() {
    if (iconColoured_ || !getLabel()) return;
    if (View* backing = getIconView()) {
        backing->setBackgroundColour(getRandomColour());
        iconColoured_ = true;
    }
}

void RKButton::didAddSubview(View*) {
    // Scene subviews arrive after creation: keep the overlays over all of them.
    keepOverlaysOnTop();
    colourIconOnce();
}

void RKButton::fillWithIconWhenCaptionless() {
    if (getLabel()) return;
    View* backing = getIconView();
    if (!backing) return;
    const platform::Size size = bounds().size;
    backing->setFrame({{0, 0}, size});
    if (ui::ImageView* icon = getIcon()) {
        const platform::Rect f = icon->frame();
        icon->setFrame({{(size.width - f.size.width) * 0.5, (size.height - f.size.height) * 0.5}, f.size});
    }
}

void RKButton::layoutSubviews() {
    overlay_->setFrame({{0, 0}, bounds().size});
    pressShade_->setFrame({{0, 0}, bounds().size});
    fillWithIconWhenCaptionless();
    keepOverlaysOnTop();
    colourIconOnce();
}

void RKButton::animateViewToColour(const platform::Colour& colour, double seconds) {
    View* backing = getIconView();
    if (!backing) return;
    backing->layer().removeAllAnimations();
    ui::ViewAnimator::animate(seconds, [&] { backing->setBackgroundColour(colour); });
}

}  // namespace velmora
