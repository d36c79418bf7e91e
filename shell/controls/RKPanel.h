// The rounded translucent panels: RKPanel (a plain view), RKPanelControl (the same look,
// tappable) and RKPopupPanel (a popup's frame, its background left to the scene).
#pragma once
#include "platform/ui/Control.h"

namespace velmora {

class RKPanel : public platform::ui::View {
public:
    RKPanel() { setDefaultProperties(*this); }
    explicit RKPanel(const platform::Rect& frame) : View(frame) { setDefaultProperties(*this); }
    const char* typeName() const override { return "RKPanel"; }
    // Clips, corner radius 8, a white border at alpha 0.1, a white background at alpha 0.1.
    static void setDefaultProperties(View& view);
};

class RKPanelControl : public platform::ui::Control {
public:
    RKPanelControl() { RKPanel::setDefaultProperties(*this); }
    explicit RKPanelControl(const platform::Rect& frame) : Control(frame) {
        RKPanel::setDefaultProperties(*this);
    }
    const char* typeName() const override { return "RKPanelControl"; }
};

class RKPopupPanel : public platform::ui::View {
public:
    RKPopupPanel() { setDefaultProperties(*this); }
    explicit RKPopupPanel(const platform::Rect& frame) : View(frame) { setDefaultProperties(*this); }
    const char* typeName() const override { return "RKPopupPanel"; }
    // Clips, corner radius 8, a white border at alpha 0.3.
    static void setDefaultProperties(View& view);
};

}  // namespace velmora
