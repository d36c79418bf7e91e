// A path of straight and cubic segments, for moving a view along a curve.
#pragma once
#include <cstddef>
#include <vector>

#include "platform/geometry/Geometry.h"

namespace velmora::platform::ui {

class BezierPath {
public:
    void moveTo(Point p);
    void lineTo(Point p);
    void curveTo(Point end, Point control1, Point control2);

    size_t segmentCount() const { return segments_.size(); }
    // The point at parameter t (0..1) of segment i.
    Point pointAt(size_t segment, double t) const;
    Point start() const { return start_; }
    Point end() const;

private:
    struct Segment {
        Point from, control1, control2, to;
    };
    Point start_{};
    Point current_{};
    std::vector<Segment> segments_;
};

}  // namespace velmora::platform::ui
