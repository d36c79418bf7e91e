// Steps every game screen shares.
#include "shell/ScreenParts.h"

#include "foundation/Helper.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/SoundEffectFactory.h"

namespace velmora {

using namespace platform::ui;

void ScreenParts::play(SoundEffectId effect) {
    SoundEffectFactory::sharedInstance().playEffect(effect);
}

platform::Colour ScreenParts::rgb(uint32_t value) {
    return Helper::colourFromRGB(value);
}

platform::Colour ScreenParts::valueColour(int64_t amount) {
    if (amount > 0) return rgb(kGreen);
    if (amount < 0) return rgb(kRed);
    return rgb(0xFFFFFF);
}

void ScreenParts::setText(Label* label, const std::string& text) {
    if (label) label->setText(text);
}

void ScreenParts::setLabel(View* parent, int tag, const std::string& text) {
    if (!parent) return;
    if (auto* label = parent->viewWithTag<Label>(tag)) label->setText(text);
}

void ScreenParts::setLabel(View* parent, int tag, const std::string& text, platform::Colour colour) {
    if (!parent) return;
    if (auto* label = parent->viewWithTag<Label>(tag)) {
        label->setText(text);
        label->setTextColour(colour);
    }
}

void ScreenParts::setImage(View* parent, int tag, const std::string& name) {
    if (!parent) return;
    if (auto* image = parent->viewWithTag<ImageView>(tag)) image->setImageNamed(name);
}

}  // namespace velmora
