// Path segments and their evaluation.
#include "platform/ui/BezierPath.h"

namespace velmora::platform::ui {

void BezierPath::moveTo(Point p) {
    if (segments_.empty()) start_ = p;
    current_ = p;
}

void BezierPath::lineTo(Point p) {
    // A straight segment is a cubic with its controls on the line.
    const Point c1{current_.x + (p.x - current_.x) / 3, current_.y + (p.y - current_.y) / 3};
    const Point c2{current_.x + 2 * (p.x - current_.x) / 3, current_.y + 2 * (p.y - current_.y) / 3};
    if (segments_.empty()) start_ = current_;
    segments_.push_back({current_, c1, c2, p});
    current_ = p;
}

void BezierPath::curveTo(Point end, Point control1, Point control2) {
    if (segments_.empty()) start_ = current_;
    segments_.push_back({current_, control1, control2, end});
    current_ = end;
}

Point BezierPath::pointAt(size_t i, double t) const {
    if (segments_.empty()) return current_;
    if (i >= segments_.size()) return segments_.back().to;
    const Segment& s = segments_[i];
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {a * s.from.x + b * s.control1.x + c * s.control2.x + d * s.to.x,
            a * s.from.y + b * s.control1.y + c * s.control2.y + d * s.to.y};
}

Point BezierPath::end() const {
    return segments_.empty() ? current_ : segments_.back().to;
}

}  // namespace velmora::platform::ui
