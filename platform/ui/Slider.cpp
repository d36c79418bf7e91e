// Slider geometry and dragging.
#include "platform/ui/Slider.h"

#include <algorithm>

#include "platform/ui/DrawContext.h"
#include "platform/ui/GeometryOps.h"

namespace velmora::platform::ui {

namespace {
constexpr double kThumbSlop = 10;
}

Slider::Slider() = default;
Slider::Slider(const Rect& frame) : Slider() {
    setFrame(frame);
}

void Slider::setRange(double min, double max) {
    min_ = std::min(min, max);
    max_ = std::max(min, max);
    value_ = std::clamp(value_, min_, max_);
}

void Slider::setValue(double value, bool) {
    value_ = std::clamp(value, min_, max_);
}

Size Slider::thumbSize() const {
    if (thumbImage) return thumbImage->size();
    const double side = std::min(28.0, bounds().size.height);
    return {side, side};
}

Rect Slider::trackRect() const {
    const Rect& b = bounds();
    const double h = std::min(trackHeight, b.size.height);
    return {{b.origin.x, midY(b) - h / 2}, {b.size.width, h}};
}

Rect Slider::thumbRect() const {
    const Rect& b = bounds();
    const Size t = thumbSize();
    const double span = std::max(0.0, b.size.width - t.width);
    const double f = max_ > min_ ? (value_ - min_) / (max_ - min_) : 0;
    return {{b.origin.x + span * f, midY(b) - t.height / 2}, t};
}

double Slider::valueAtX(double x) const {
    const Size t = thumbSize();
    const double span = bounds().size.width - t.width;
    if (span <= 0) return min_;
    const double f = std::clamp((x - bounds().origin.x - t.width / 2) / span, 0.0, 1.0);
    return min_ + f * (max_ - min_);
}

bool Slider::beginTracking(const Touch& touch) {
    const Point p = touch.locationIn(this);
    const Rect grab = insetBy(thumbRect(), -kThumbSlop, -kThumbSlop);
    if (!contains(grab, p)) return false;
    grabOffset_ = p.x - midX(thumbRect());
    changedWhileTracking_ = false;
    return true;
}

bool Slider::continueTracking(const Touch& touch) {
    const double v = valueAtX(touch.locationIn(this).x - grabOffset_);
    if (v != value_) {
        value_ = v;
        changedWhileTracking_ = true;
        if (continuous) sendActions(kValueChanged);
    }
    return true;
}

void Slider::endTracking(const Touch&) {
    if (!continuous && changedWhileTracking_) sendActions(kValueChanged);
}

void Slider::draw(DrawContext& ctx, const PresentationState&) const {
    const Rect track = trackRect();
    const Rect thumb = thumbRect();
    const double split = midX(thumb);
    const Rect before{track.origin, {split - track.origin.x, track.size.height}};
    const Rect after{{split, track.origin.y}, {maxX(track) - split, track.size.height}};
    if (minimumTrackImage)
        ctx.drawImageWithCaps(*minimumTrackImage, before, minimumTrackCapLeft, minimumTrackCapRight);
    else
        ctx.fillRoundedRect(before, track.size.height / 2, minimumTrackColour);
    if (maximumTrackImage)
        ctx.drawImage(*maximumTrackImage, after);
    else
        ctx.fillRoundedRect(after, track.size.height / 2, maximumTrackColour);
    if (thumbImage)
        ctx.drawImage(*thumbImage, thumb);
    else
        ctx.fillRoundedRect(thumb, thumb.size.height / 2, thumbColour);
}

}  // namespace velmora::platform::ui
