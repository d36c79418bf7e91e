// A tile of the grid.
#include "shell/effects/RKTile.h"

#include "platform/ui/ViewAnimator.h"

namespace velmora {

namespace ui = platform::ui;

void RKTile::initDefaultValues() {
    setAlpha(0);
    setBackgroundColour(platform::colours::white);
}

void RKTile::animateInScale(double seconds) {
    ui::ViewAnimator::performWithoutAnimation([&] { setTransform(ui::AffineTransform::makeScale(0, 0)); });
    ui::ViewAnimator::animate(seconds, [&] {
        setTransform(ui::AffineTransform::identity());
        setAlpha(1);
    });
}

void RKTile::animateOutScale(double seconds) {
    ui::ViewAnimator::animate(seconds, [&] {
        setTransform(ui::AffineTransform::makeScale(0.1, 0.1));
        setAlpha(0);
    });
}

}  // namespace velmora
