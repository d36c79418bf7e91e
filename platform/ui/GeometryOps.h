// Small helpers over the shared Point/Size/Rect types, and colours written 0xRRGGBB.
#pragma once
#include <algorithm>
#include <cstdint>

#include "platform/geometry/Geometry.h"
#include "platform/graphics/Colour.h"

namespace velmora::platform::ui {

inline Point operator+(Point p, Point q) {
    return {p.x + q.x, p.y + q.y};
}
inline Point operator-(Point p, Point q) {
    return {p.x - q.x, p.y - q.y};
}
inline Point operator*(Point p, double s) {
    return {p.x * s, p.y * s};
}

inline Rect makeRect(double x, double y, double w, double h) {
    return {{x, y}, {w, h}};
}
inline double minX(const Rect& r) {
    return r.origin.x;
}
inline double minY(const Rect& r) {
    return r.origin.y;
}
inline double maxX(const Rect& r) {
    return r.origin.x + r.size.width;
}
inline double maxY(const Rect& r) {
    return r.origin.y + r.size.height;
}
inline double midX(const Rect& r) {
    return r.origin.x + r.size.width * 0.5;
}
inline double midY(const Rect& r) {
    return r.origin.y + r.size.height * 0.5;
}
inline Point centreOf(const Rect& r) {
    return {midX(r), midY(r)};
}
// Half-open on the far edges, as touches are tested.
inline bool contains(const Rect& r, Point p) {
    return p.x >= minX(r) && p.x < maxX(r) && p.y >= minY(r) && p.y < maxY(r);
}
inline bool intersects(const Rect& a, const Rect& b) {
    return minX(a) < maxX(b) && minX(b) < maxX(a) && minY(a) < maxY(b) && minY(b) < maxY(a);
}
inline Rect intersection(const Rect& a, const Rect& b) {
    const double x0 = std::max(minX(a), minX(b)), y0 = std::max(minY(a), minY(b));
    const double x1 = std::min(maxX(a), maxX(b)), y1 = std::min(maxY(a), maxY(b));
    if (x1 <= x0 || y1 <= y0) return {};
    return {{x0, y0}, {x1 - x0, y1 - y0}};
}
inline Rect insetBy(const Rect& r, double dx, double dy) {
    return {{r.origin.x + dx, r.origin.y + dy}, {r.size.width - 2 * dx, r.size.height - 2 * dy}};
}
inline Rect offsetBy(const Rect& r, double dx, double dy) {
    return {{r.origin.x + dx, r.origin.y + dy}, r.size};
}

// An opaque colour from 0xRRGGBB, with an optional alpha.
inline constexpr Colour colourFromHex(uint32_t rgb, double alpha = 1) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}
// A colour from 0xRRGGBBAA.
inline constexpr Colour colourFromHexRGBA(uint32_t rgba) {
    return colourFromHex(rgba >> 8, (rgba & 0xFF) / 255.0);
}

}  // namespace velmora::platform::ui
