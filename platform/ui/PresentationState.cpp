// Key-path access to the animatable properties.
#include "platform/ui/PresentationState.h"

namespace velmora::platform::ui {

namespace {

std::optional<double> number(const AnimValue& v) {
    if (auto d = std::get_if<double>(&v)) return *d;
    return std::nullopt;
}

template <class T>
bool assign(T& target, const AnimValue& v) {
    if (auto p = std::get_if<T>(&v)) {
        target = *p;
        return true;
    }
    return false;
}

// Replaces one part of the transform, keeping the others.
bool setTransformPart(AffineTransform& t, std::string_view part, const AnimValue& v) {
    auto parts = t.decompose();
    if (part == "translation") {
        if (auto s = std::get_if<Size>(&v)) {
            parts.translateX = s->width;
            parts.translateY = s->height;
        } else if (auto p = std::get_if<Point>(&v)) {
            parts.translateX = p->x;
            parts.translateY = p->y;
        } else {
            return false;
        }
        t = AffineTransform::compose(parts);
        return true;
    }
    auto d = number(v);
    if (!d) return false;
    if (part == "rotation" || part == "rotation.z")
        parts.rotation = *d;
    else if (part == "scale")
        parts.scaleX = parts.scaleY = *d;
    else if (part == "scale.x")
        parts.scaleX = *d;
    else if (part == "scale.y")
        parts.scaleY = *d;
    else if (part == "translation.x")
        parts.translateX = *d;
    else if (part == "translation.y")
        parts.translateY = *d;
    else
        return false;
    t = AffineTransform::compose(parts);
    return true;
}

std::optional<AnimValue> transformPart(const AffineTransform& t, std::string_view part) {
    const auto p = t.decompose();
    if (part == "rotation" || part == "rotation.z") return p.rotation;
    if (part == "scale") return p.scaleX;
    if (part == "scale.x") return p.scaleX;
    if (part == "scale.y") return p.scaleY;
    if (part == "translation.x") return p.translateX;
    if (part == "translation.y") return p.translateY;
    if (part == "translation") return Size{p.translateX, p.translateY};
    return std::nullopt;
}

}  // namespace

bool isStandardKeyPath(std::string_view k) {
    static const char* const known[] = {"position",
                                        "position.x",
                                        "position.y",
                                        "bounds",
                                        "bounds.size",
                                        "bounds.origin",
                                        "opacity",
                                        "transform",
                                        "transform.rotation",
                                        "transform.rotation.z",
                                        "transform.scale",
                                        "transform.scale.x",
                                        "transform.scale.y",
                                        "transform.translation",
                                        "transform.translation.x",
                                        "transform.translation.y",
                                        "backgroundColor",
                                        "cornerRadius",
                                        "borderWidth",
                                        "borderColor"};
    for (const char* name : known)
        if (k == name) return true;
    return false;
}

std::optional<AnimValue> PresentationState::get(std::string_view k) const {
    if (k == "position") return position;
    if (k == "position.x") return position.x;
    if (k == "position.y") return position.y;
    if (k == "bounds") return bounds;
    if (k == "bounds.size") return bounds.size;
    if (k == "bounds.origin") return bounds.origin;
    if (k == "opacity") return opacity;
    if (k == "transform") return transform;
    if (k.starts_with("transform.")) return transformPart(transform, k.substr(10));
    if (k == "backgroundColor") return backgroundColour;
    if (k == "cornerRadius") return cornerRadius;
    if (k == "borderWidth") return borderWidth;
    if (k == "borderColor") return borderColour;
    for (const auto& [name, value] : custom)
        if (name == k) return value;
    return std::nullopt;
}

bool PresentationState::set(std::string_view k, const AnimValue& v) {
    if (k == "position") return assign(position, v);
    if (k == "position.x") return assign(position.x, v);
    if (k == "position.y") return assign(position.y, v);
    if (k == "bounds") return assign(bounds, v);
    if (k == "bounds.size") return assign(bounds.size, v);
    if (k == "bounds.origin") return assign(bounds.origin, v);
    if (k == "opacity") return assign(opacity, v);
    if (k == "transform") return assign(transform, v);
    if (k.starts_with("transform.")) return setTransformPart(transform, k.substr(10), v);
    if (k == "backgroundColor") return assign(backgroundColour, v);
    if (k == "cornerRadius") return assign(cornerRadius, v);
    if (k == "borderWidth") return assign(borderWidth, v);
    if (k == "borderColor") return assign(borderColour, v);
    for (auto& [name, value] : custom)
        if (name == k) return assign(value, v);
    return false;
}

double PresentationState::customValue(std::string_view key, double fallback) const {
    for (const auto& [name, value] : custom)
        if (name == key) return value;
    return fallback;
}

void PresentationState::setCustomValue(std::string_view key, double value) {
    for (auto& [name, v] : custom) {
        if (name == key) {
            v = value;
            return;
        }
    }
    custom.emplace_back(std::string(key), value);
}

}  // namespace velmora::platform::ui
