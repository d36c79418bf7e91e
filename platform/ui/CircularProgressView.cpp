// Ring drawing and the animated progress.
#include "platform/ui/CircularProgressView.h"

#include <algorithm>
#include <numbers>

#include "platform/ui/DrawContext.h"
#include "platform/ui/GeometryOps.h"
#include "platform/ui/ViewAnimator.h"

namespace velmora::platform::ui {

CircularProgressView::CircularProgressView() {
    setAnimatableValue("progress", 0);
}

CircularProgressView::CircularProgressView(const Rect& frame) : CircularProgressView() {
    setFrame(frame);
}

void CircularProgressView::setProgress(double p) {
    setAnimatableValue("progress", std::clamp(p, 0.0, 1.0));
}

void CircularProgressView::setProgress(double p, bool animated, double duration,
                                       std::function<void(bool)> completion) {
    if (!animated) {
        ViewAnimator::performWithoutAnimation([&] { setProgress(p); });
        if (completion) completion(true);
        return;
    }
    ViewAnimator::animate(
        duration, 0, kAnimationCurveEaseInOut | kAnimationAllowUserInteraction, [&] { setProgress(p); },
        std::move(completion));
}

double CircularProgressView::shownProgress() const {
    return presentation().customValue("progress");
}

void CircularProgressView::draw(DrawContext& ctx, const PresentationState& shown) const {
    const Rect& b = shown.bounds;
    const double radius = std::min(b.size.width, b.size.height) / 2 - lineWidth / 2;
    if (radius <= 0) return;
    const Point c = centreOf(b);
    const double full = 2 * std::numbers::pi;
    ctx.strokeArc(c, radius, lineWidth, 0, full, trackColour, false);
    const double p = std::clamp(shown.customValue("progress"), 0.0, 1.0);
    if (p <= 0) return;
    const double sweep = full * p * (clockwise ? 1 : -1);
    ctx.strokeArc(c, radius, lineWidth, startAngle, startAngle + sweep, progressColour, roundCaps);
}

}  // namespace velmora::platform::ui
