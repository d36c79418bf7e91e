// Affine transform arithmetic.
#include "platform/ui/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace velmora::platform::ui {

AffineTransform AffineTransform::makeRotation(double radians) {
    const double s = std::sin(radians), co = std::cos(radians);
    return {co, s, -s, co, 0, 0};
}

AffineTransform AffineTransform::concat(const AffineTransform& t) const {
    return {a * t.a + b * t.c, a * t.b + b * t.d,          c * t.a + d * t.c,
            c * t.b + d * t.d, tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty};
}

AffineTransform AffineTransform::inverted(bool* ok) const {
    const double det = a * d - b * c;
    if (std::fabs(det) < 1e-12 || !std::isfinite(det)) {
        if (ok) *ok = false;
        return *this;
    }
    if (ok) *ok = true;
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

Rect AffineTransform::apply(const Rect& r) const {
    const Point corners[4] = {apply(r.origin), apply(Point{r.origin.x + r.size.width, r.origin.y}),
                              apply(Point{r.origin.x, r.origin.y + r.size.height}),
                              apply(Point{r.origin.x + r.size.width, r.origin.y + r.size.height})};
    double minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Point& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {{minX, minY}, {maxX - minX, maxY - minY}};
}

AffineTransform::Parts AffineTransform::decompose() const {
    Parts p;
    p.scaleX = std::hypot(a, b);
    p.rotation = std::atan2(b, a);
    p.scaleY = p.scaleX > 0 ? (a * d - b * c) / p.scaleX : std::hypot(c, d);
    p.translateX = tx;
    p.translateY = ty;
    return p;
}

AffineTransform AffineTransform::compose(const Parts& p) {
    return makeScale(p.scaleX, p.scaleY)
        .concat(makeRotation(p.rotation))
        .concat(makeTranslation(p.translateX, p.translateY));
}

}  // namespace velmora::platform::ui
