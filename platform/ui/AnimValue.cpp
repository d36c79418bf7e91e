// Interpolation and arithmetic of animation values.
#include "platform/ui/AnimValue.h"

#include <type_traits>

namespace velmora::platform::ui {

namespace {

double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

struct Lerp {
    double t;
    AnimValue operator()(double a, double b) const { return lerp(a, b, t); }
    AnimValue operator()(Point a, Point b) const { return Point{lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }
    AnimValue operator()(Size a, Size b) const {
        return Size{lerp(a.width, b.width, t), lerp(a.height, b.height, t)};
    }
    AnimValue operator()(const Rect& a, const Rect& b) const {
        return Rect{std::get<Point>((*this)(a.origin, b.origin)), std::get<Size>((*this)(a.size, b.size))};
    }
    AnimValue operator()(const AffineTransform& a, const AffineTransform& b) const {
        // Through scale, rotation and translation, so a spin stays a spin and keeps its size.
        const auto pa = a.decompose(), pb = b.decompose();
        AffineTransform::Parts p{lerp(pa.scaleX, pb.scaleX, t), lerp(pa.scaleY, pb.scaleY, t),
                                 lerp(pa.rotation, pb.rotation, t), lerp(pa.translateX, pb.translateX, t),
                                 lerp(pa.translateY, pb.translateY, t)};
        return AffineTransform::compose(p);
    }
    AnimValue operator()(const Colour& a, const Colour& b) const {
        return Colour{lerp(a.red, b.red, t), lerp(a.green, b.green, t), lerp(a.blue, b.blue, t),
                      lerp(a.alpha, b.alpha, t)};
    }
    template <class A, class B>
    AnimValue operator()(const A&, const B& b) const {
        return b;
    }
};

struct Combine {
    double sign;  // +1 add, -1 subtract
    AnimValue operator()(double a, double b) const { return a + sign * b; }
    AnimValue operator()(Point a, Point b) const { return Point{a.x + sign * b.x, a.y + sign * b.y}; }
    AnimValue operator()(Size a, Size b) const {
        return Size{a.width + sign * b.width, a.height + sign * b.height};
    }
    AnimValue operator()(const Rect& a, const Rect& b) const {
        return Rect{{a.origin.x + sign * b.origin.x, a.origin.y + sign * b.origin.y},
                    {a.size.width + sign * b.size.width, a.size.height + sign * b.size.height}};
    }
    AnimValue operator()(const AffineTransform& a, const AffineTransform& b) const {
        return sign > 0 ? a.concat(b) : b.inverted().concat(a);
    }
    AnimValue operator()(const Colour& a, const Colour& b) const {
        return Colour{a.red + sign * b.red, a.green + sign * b.green, a.blue + sign * b.blue,
                      a.alpha + sign * b.alpha};
    }
    template <class A, class B>
    AnimValue operator()(const A& a, const B&) const {
        return a;
    }
};

}  // namespace

AnimValue interpolate(const AnimValue& a, const AnimValue& b, double t) {
    return std::visit(Lerp{t}, a, b);
}
AnimValue addValues(const AnimValue& a, const AnimValue& b) {
    return std::visit(Combine{1}, a, b);
}
AnimValue subtractValues(const AnimValue& a, const AnimValue& b) {
    return std::visit(Combine{-1}, a, b);
}

AnimValue scaleValue(const AnimValue& a, double s) {
    if (std::holds_alternative<AffineTransform>(a)) return a;
    AnimValue zero = std::visit([](const auto& v) -> AnimValue { return std::decay_t<decltype(v)>{}; }, a);
    if (std::holds_alternative<Colour>(a)) zero = Colour{0, 0, 0, 0};
    return interpolate(zero, a, s);
}

}  // namespace velmora::platform::ui
