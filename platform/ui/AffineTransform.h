// A 2-D affine transform in the row-vector convention the view tree uses:
// x' = a*x + c*y + tx, y' = b*x + d*y + ty. concat(t) applies this one first, then t.
#pragma once
#include "platform/geometry/Geometry.h"

namespace velmora::platform::ui {

struct AffineTransform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    bool operator==(const AffineTransform&) const = default;

    static AffineTransform identity() { return {}; }
    static AffineTransform makeScale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static AffineTransform makeRotation(double radians);
    static AffineTransform makeTranslation(double x, double y) { return {1, 0, 0, 1, x, y}; }

    bool isIdentity() const { return *this == AffineTransform{}; }
    // This transform followed by `then`.
    AffineTransform concat(const AffineTransform& then) const;
    AffineTransform scaled(double sx, double sy) const { return makeScale(sx, sy).concat(*this); }
    AffineTransform rotated(double radians) const { return makeRotation(radians).concat(*this); }
    AffineTransform translated(double x, double y) const { return makeTranslation(x, y).concat(*this); }
    // The inverse; a transform that cannot be inverted (zero scale) returns itself unchanged
    // and sets `ok` false when given.
    AffineTransform inverted(bool* ok = nullptr) const;

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The axis-aligned box around the transformed rectangle.
    Rect apply(const Rect& r) const;

    // The parts of a transform without shear: scale, rotation (radians), translation.
    struct Parts {
        double scaleX = 1, scaleY = 1, rotation = 0, translateX = 0, translateY = 0;
    };
    Parts decompose() const;
    static AffineTransform compose(const Parts& parts);
};

}  // namespace velmora::platform::ui
