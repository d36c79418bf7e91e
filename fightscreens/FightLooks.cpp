// Shared looks of the screens around a bout.
#include "fightscreens/FightLooks.h"

#include "foundation/Helper.h"
#include "platform/ui/View.h"

namespace velmora {

void FightLooks::framePanel(platform::ui::View* view) {
    if (!view) return;
    view->setCornerRadius(kPanelCornerRadius);
    view->setClipsToBounds(true);
    view->setBorderWidth(kPanelBorderWidth);
    view->setBorderColour(Helper::colourFromRGB(kPanelBorderColour));
}

void FightLooks::roundPortrait(platform::ui::View* view) {
    if (!view) return;
    view->setCornerRadius(view->bounds().size.height / 2);
    view->setClipsToBounds(true);
    view->setBorderWidth(1);
    view->setBorderColour({1, 1, 1, 0.2});
}

std::string FightLooks::countOrDash(int64_t value, const std::string& zeroText) {
    return value == 0 ? zeroText : Helper::commasToLongLongNumber(value);
}

}  // namespace velmora
