// One square of a tile grid: white and invisible until animated in.
#pragma once
#include "platform/ui/View.h"

namespace velmora {

class RKTile : public platform::ui::View {
public:
    RKTile() { initDefaultValues(); }
    explicit RKTile(const platform::Rect& frame) : View(frame) { initDefaultValues(); }
    const char* typeName() const override { return "RKTile"; }

    void initDefaultValues();
    void setColour(const platform::Colour& colour) { setBackgroundColour(colour); }
    // From nothing to full size and alpha 1 about the centre.
    void animateInScale(double seconds);
    // To a tenth of the size and alpha 0 about the centre.
    void animateOutScale(double seconds);
};

}  // namespace velmora
