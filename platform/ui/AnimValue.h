// The values an animation moves between: numbers, points, sizes, rectangles, transforms and
// colours, with the interpolation and arithmetic the animations need.
#pragma once
#include <variant>

#include "platform/geometry/Geometry.h"
#include "platform/graphics/Colour.h"
#include "platform/ui/AffineTransform.h"

namespace velmora::platform::ui {

using AnimValue = std::variant<double, Point, Size, Rect, AffineTransform, Colour>;

// a + (b - a) * t, component by component; values of different kinds give `b`.
AnimValue interpolate(const AnimValue& a, const AnimValue& b, double t);
// a + b (a transform: a followed by b); different kinds give `a`.
AnimValue addValues(const AnimValue& a, const AnimValue& b);
// a - b (a transform: b's inverse followed by a); different kinds give `a`.
AnimValue subtractValues(const AnimValue& a, const AnimValue& b);
// a * s, component by component (a transform keeps itself).
AnimValue scaleValue(const AnimValue& a, double s);

}  // namespace velmora::platform::ui
