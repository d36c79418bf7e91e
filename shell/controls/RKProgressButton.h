// A control with a dark overlay that uncovers it from the top as a fraction grows.
#pragma once
#include <memory>

#include "platform/ui/Control.h"

namespace velmora {

class RKProgressButton : public platform::ui::Control {
public:
    // Where the overlay sits among the control's subviews (after the storyboard's first ten).
    static constexpr size_t kOverlayIndex = 10;

    RKProgressButton();
    explicit RKProgressButton(const platform::Rect& frame);
    const char* typeName() const override { return "RKProgressButton"; }

    // Overlay (0, h x p, width, h - h x p).
    void setPercent(double p);
    View& overlay() { return *overlay_; }
    // The overlay follows the control's width and keeps covering the same fraction.
    void layoutSubviews() override;

protected:
    // Scene subviews arrive after creation: the overlay keeps its place at index 10 among
    // them, over the first ten and under any later ones.
    void didAddSubview(View* subview) override;

private:
    void build();
    std::shared_ptr<View> overlay_;
    double percent_ = 0;
};

// The frame of a cooldown overlay for a charge on a control of `size`: (0, h x c, width,
// h - h x c); a charge above 1 leaves an empty overlay below the control rather than one of
// negative height.
platform::Rect cooldownOverlayFrame(platform::Size size, double overlayWidth, double charge);

// Moves `overlay`, a subview of `parent`, to `index` among its siblings (or last when there
// are fewer).
void keepSubviewAtIndex(platform::ui::View& parent, const std::shared_ptr<platform::ui::View>& overlay,
                        size_t index);

}  // namespace velmora
