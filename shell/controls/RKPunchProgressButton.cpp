// The punch button.
#include "shell/controls/RKPunchProgressButton.h"

#include <algorithm>

#include "platform/ui/Layer.h"
#include "platform/ui/ViewAnimator.h"
#include "shell/controls/RKProgressButton.h"
#include "shell/controls/ShellColours.h"

namespace velmora {

namespace ui = platform::ui;
using platform::Colour;

namespace {
constexpr Colour kOverlayColour = Colour::grey(0, 0.5);
const Colour kRefusedColour = shellcolours::rgba(0xFF000088);
}  // namespace

RKPunchProgressButton::RKPunchProgressButton() {
    buildButton();
}

RKPunchProgressButton::RKPunchProgressButton(const platform::Rect& frame) : Control(frame) {
    buildButton();
}

void RKPunchProgressButton::buildButton() {
    overlay_ = std::make_shared<View>(platform::Rect{{0, 0}, bounds().size});
    overlay_->setBackgroundColour(kOverlayColour);
    overlay_->setUserInteractionEnabled(false);
    insertSubview(overlay_, kOverlayIndex);
}

void RKPunchProgressButton::didAddSubview(View* subview) {
    if (overlay_ && !addingOwnView_ && subview != overlay_.get())
        keepSubviewAtIndex(*this, overlay_, kOverlayIndex);
}

void RKPunchProgressButton::layoutSubviews() {
    overlay_->setFrame(cooldownOverlayFrame(bounds().size, bounds().size.width, charge_));
}

void RKPunchProgressButton::setLabel(int tag, const std::string& text, const Colour& colour) {
    if (auto* label = viewWithTag<ui::Label>(tag)) {
        label->setText(text);
        label->setTextColour(colour);
    }
}

void RKPunchProgressButton::setTitle(const Details& d) {
    setBackgroundColour(shellcolours::rgb(d.user ? 0xFEFFFF : 0xEEEEEE));
    if (View* header = viewWithTag(kHeaderTag))
        header->setBackgroundColour(shellcolours::rgb(d.user ? 0x5856D6 : 0xD3D3D3));
    setLabel(kTitleTag, d.title, d.user ? platform::colours::white : shellcolours::darkGrey);
    setPercent(d.percent);
    const auto highlighted = [](bool on) { return on ? shellcolours::orange : shellcolours::darkGrey; };
    setLabel(kDamageTag, d.damage, highlighted(d.highlightDamage));
    setLabel(kEnergyTag, d.energy, d.enoughEnergy ? highlighted(d.highlightEnergy) : platform::colours::red);
    setLabel(kAccuracyTag, d.accuracy, highlighted(d.highlightAccuracy));
}

void RKPunchProgressButton::setPercent(double charge) {
    charge_ = std::max(0.0, charge);
    overlay_->setFrame(cooldownOverlayFrame(bounds().size, overlay_->bounds().size.width, charge_));
    setDetailAlpha(charge_ >= 1 ? 1.0 : 0.5);
}

void RKPunchProgressButton::setPercentAnimated(double charge, double seconds, double delay) {
    ui::ViewAnimator::animate(seconds, delay, ui::kAnimationCurveEaseOut, [&] { setPercent(charge); });
}

void RKPunchProgressButton::setDetailAlpha(double alpha) {
    for (int tag = kHeaderTag; tag <= kAccuracyTag; ++tag)
        if (View* v = viewWithTag(tag)) v->setAlpha(alpha);
}

void RKPunchProgressButton::animFlash() {
    layer().removeAnimation("backgroundColor");
    setBackgroundColour(platform::colours::yellow);
    ui::ViewAnimator::animate(kFlashSeconds, [&] { setBackgroundColour(platform::colours::clear); });
}

void RKPunchProgressButton::unavailableAnim() {
    overlay_->layer().removeAnimation("backgroundColor");
    overlay_->setBackgroundColour(kRefusedColour);
    ui::ViewAnimator::animate(kFlashSeconds, [&] { overlay_->setBackgroundColour(kOverlayColour); });
}

void RKPunchProgressButton::showPunchResult(const Colour& background, const Colour& textColour,
                                            const std::string& text, bool fullSize, double seconds) {
    platform::Size size = bounds().size;
    if (!fullSize) {
        View* header = viewWithTag(kHeaderTag);
        size = header ? header->bounds().size : platform::Size{};
    }
    auto label = std::make_shared<ui::Label>(platform::Rect{{0, 0}, size});
    label->setNumberOfLines(1);
    if (auto* title = viewWithTag<ui::Label>(kTitleTag)) label->setFont(title->font());
    label->setBackgroundColour(background);
    label->setTextColour(textColour);
    label->setAlignment(ui::TextAlignment::Center);
    label->setText(text);
    label->setAlpha(1);
    addingOwnView_ = true;
    addSubview(label);
    addingOwnView_ = false;
    std::weak_ptr<View> weak = label;
    ui::ViewAnimator::animate(
        seconds, [&] { label->setAlpha(0); },
        [weak](bool) {
            if (auto l = weak.lock()) l->removeFromSuperview();
        });
}

}  // namespace velmora
