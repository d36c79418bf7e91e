// Shared looks of the screens around a bout.
#include "fightscreens/FightLooks.h"

#include "foundation/Helper.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "shell/controls/RKButton.h"

namespace velmora {

// Gives views the frames and round shapes shared by the fight screens, sets button captions and
// formats counts. The helpers are static and keep no state; those that style a view do nothing
// when given null.
void FightLooks::framePanel(platform::ui::View* view) {
    if (!view) return;
    view->setCornerRadius(kPanelCornerRadius);
    view->setClipsToBounds(true);
    view->setBorderWidth(kPanelBorderWidth);
    view->setBorderColour(Helper::colourFromRGB(kPanelBorderColour));
}

void FightLooks::roundPortrait(platform::ui::View* view) {
    if (!view) return;
    // Uses the height at the moment of the call, so the view needs its final size first: 60 by 60
    // gets radius 30. Only a square view becomes a circle.
    view->setCornerRadius(view->bounds().size.height / 2);
    view->setClipsToBounds(true);
    view->setBorderWidth(1);
    view->setBorderColour({1, 1, 1, 0.2});
}

void FightLooks::setButtonCaption(platform::ui::View& root, const char* outlet, const std::string& text) {
    // The cast yields null both for a missing outlet and for a view of another class, so one check
    // covers the two.
    auto* button = dynamic_cast<RKButton*>(root.viewWithOutlet(outlet));
    if (button && button->getLabel()) button->getLabel()->setText(text);
}

std::string FightLooks::countOrDash(int64_t value, const std::string& zeroText) {
    return value == 0 ? zeroText : Helper::commasToLongLongNumber(value);
}

}  // namespace velmora
