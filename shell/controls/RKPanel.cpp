// The panel looks.
#include "shell/controls/RKPanel.h"

namespace velmora {

namespace {
void roundedFrame(platform::ui::View& view, double borderAlpha) {
    view.setClipsToBounds(true);
    view.setCornerRadius(8);
    view.setBorderColour(platform::Colour::grey(1, borderAlpha));
    view.setBorderWidth(1);
}
}  // namespace

void RKPanel::setDefaultProperties(View& view) {
    roundedFrame(view, 0.1);
    view.setBackgroundColour(platform::Colour::grey(1, 0.1));
}

void RKPopupPanel::setDefaultProperties(View& view) {
    roundedFrame(view, 0.3);
}

}  // namespace velmora
