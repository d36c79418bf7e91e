// Drawing state: transform, alpha and clip stacks.
#include "platform/ui/DrawContext.h"

#include "platform/ui/GeometryOps.h"

namespace velmora::platform::ui {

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

void DrawContext::concat(const AffineTransform& t) { state_.transform = t.concat(state_.transform); }

void DrawContext::multiplyAlpha(double alpha) { state_.alpha *= alpha; }

void DrawContext::clip(const Rect& rect, double cornerRadius) {
    clips_.push_back({state_.transform, rect, cornerRadius});
    state_.clipCount = clips_.size();
}

bool DrawContext::clipBox(Rect& box) const {
    if (clips_.empty()) return false;
    box = clips_.front().transform.apply(clips_.front().rect);
    for (size_t i = 1; i < clips_.size(); ++i) box = intersection(box, clips_[i].transform.apply(clips_[i].rect));
    return true;
}

void DrawContext::setState(const AffineTransform& t, double alpha, const std::vector<ClipRegion>& clips) {
    state_.transform = t;
    state_.alpha = alpha;
    clips_ = clips;
    state_.clipCount = clips_.size();
}

}  // namespace velmora::platform::ui
