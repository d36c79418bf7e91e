// The confetti view.
#include "shell/effects/KRConfettiView.h"

#include <numbers>

namespace velmora {

namespace ui = platform::ui;

KRConfettiView::KRConfettiView(const platform::Rect& frame) : View(frame) {
    setup();
}

void KRConfettiView::setup() {
    setBackgroundColour(platform::colours::clear);
    intensity = 0.5;
    type = Confetti;
    colours = {platform::Colour::rgba(0.95, 0.40, 0.27), platform::Colour::rgba(1.00, 0.78, 0.36),
               platform::Colour::rgba(0.48, 0.78, 0.64), platform::Colour::rgba(0.30, 0.76, 0.85),
               platform::Colour::rgba(0.58, 0.39, 0.55)};
}

ui::ImagePtr KRConfettiView::imageForType() const {
    switch (type) {
        case Confetti:
            return ui::Image::named("confetti_confetti");
        case Triangle:
            return ui::Image::named("confetti_triangle");
        case Star:
            return ui::Image::named("confetti_star");
        case Diamond:
            return ui::Image::named("confetti_diamond");
        case Image:
            return customImage;
        default:
            return nullptr;
    }
}

ConfettiCell KRConfettiView::confettiWithColor(const platform::Colour& colour) const {
    const double i = intensity;
    ConfettiCell cell;
    cell.birthRate = 6 * i;
    cell.lifetime = 14 * i;
    cell.lifetimeRange = 0;
    cell.colour = colour;
    cell.velocity = 350 * i;
    cell.velocityRange = 80 * i;
    cell.emissionLongitude = std::numbers::pi;
    cell.emissionRange = std::numbers::pi / 4;
    cell.spin = 3.5 * i;
    cell.spinRange = 4 * i;
    cell.scaleRange = i;
    cell.scaleSpeed = -0.1 * i;
    cell.contents = imageForType();
    return cell;
}

void KRConfettiView::startConfetti() {
    // The line spans the view's own top edge, wherever the view sits in its superview.
    emitter_ = std::make_unique<ConfettiEmitter>(*this, platform::Point{bounds().size.width / 2, 0},
                                                 platform::Size{bounds().size.width, 1});
    for (const platform::Colour& c : colours) emitter_->cells.push_back(confettiWithColor(c));
    emitter_->start();
}

void KRConfettiView::stopConfetti() {
    if (emitter_) emitter_->birthRate = 0;
}

}  // namespace velmora
