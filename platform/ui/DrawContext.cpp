// Drawing state: transform, alpha and clip stacks.
#include "platform/ui/DrawContext.h"

#include <algorithm>

#include "platform/ui/GeometryOps.h"
#include "platform/ui/ViewPainter.h"

namespace velmora::platform::ui {

void DrawContext::drawImageWithCaps(const Image& image, const Rect& dest, double capLeft, double capRight) {
    const Size size = image.size();
    capLeft = std::clamp(capLeft, 0.0, size.width);
    capRight = std::clamp(capRight, 0.0, size.width - capLeft);
    const double caps = capLeft + capRight;
    const double shrink = caps > dest.size.width && caps > 0 ? dest.size.width / caps : 1.0;
    const double left = capLeft * shrink, right = capRight * shrink;
    const double middle = dest.size.width - left - right;
    const double y = dest.origin.y, h = dest.size.height;
    const Rect parts[3][2] = {
        {{dest.origin, {left, h}}, {{0, 0}, {capLeft, size.height}}},
        {{{dest.origin.x + left, y}, {middle, h}}, {{capLeft, 0}, {size.width - caps, size.height}}},
        {{{dest.origin.x + left + middle, y}, {right, h}},
         {{size.width - capRight, 0}, {capRight, size.height}}}};
    for (const auto& [to, from] : parts)
        if (to.size.width > 0 && from.size.width > 0) drawImage(image, to, &from);
}

void DrawContext::drawRasterized(const View& view, const PresentationState&) {
    ViewPainter::paintContent(view, *this);
}

bool DrawContext::leavesOut(const View&) {
    return false;
}

void DrawContext::save() {
    state_.clipCount = clips_.size();
    saved_.push_back(state_);
}

void DrawContext::restore() {
    if (saved_.empty()) return;
    state_ = saved_.back();
    saved_.pop_back();
    clips_.resize(state_.clipCount);
}

void DrawContext::concat(const AffineTransform& t) {
    state_.transform = t.concat(state_.transform);
}

void DrawContext::multiplyAlpha(double alpha) {
    state_.alpha *= alpha;
}

void DrawContext::clip(const Rect& rect, double cornerRadius) {
    clips_.push_back({state_.transform, rect, cornerRadius});
    state_.clipCount = clips_.size();
}

bool DrawContext::clipBox(Rect& box) const {
    if (clips_.empty()) return false;
    box = clips_.front().transform.apply(clips_.front().rect);
    for (size_t i = 1; i < clips_.size(); ++i)
        box = intersection(box, clips_[i].transform.apply(clips_[i].rect));
    return true;
}

void DrawContext::setState(const AffineTransform& t, double alpha, const std::vector<ClipRegion>& clips) {
    state_.transform = t;
    state_.alpha = alpha;
    clips_ = clips;
    state_.clipCount = clips_.size();
}

}  // namespace velmora::platform::ui
