// Digest and bounds of a drawing.
#include "platform/ui/DrawingSummary.h"

#include <bit>

#include "platform/ui/FontMetrics.h"
#include "platform/ui/GeometryOps.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewPainter.h"

namespace velmora::platform::ui {
namespace {

enum Kind : uint64_t { kFill = 1, kRounded, kStroke, kImage, kText, kArc, kPie };

constexpr uint64_t kSeed = 0x243F6A8885A308D3ULL;

Rect unite(const Rect& a, const Rect& b) {
    const double x0 = std::min(minX(a), minX(b)), y0 = std::min(minY(a), minY(b));
    const double x1 = std::max(maxX(a), maxX(b)), y1 = std::max(maxY(a), maxY(b));
    return {{x0, y0}, {x1 - x0, y1 - y0}};
}

Rect around(Point centre, double radius) {
    return {{centre.x - radius, centre.y - radius}, {2 * radius, 2 * radius}};
}

}  // namespace

void DrawingSummary::begin(const AffineTransform& transform, bool leaveOutAnimated, bool measureText) {
    setState(transform, 1, {});
    digest_ = kSeed;
    drewAnything_ = false;
    leaveOutAnimated_ = leaveOutAnimated;
    measureText_ = measureText;
    bounds_ = {};
    leftOut_.clear();
}

void DrawingSummary::mix(uint64_t value) {
    digest_ = (std::rotl(digest_, 23) ^ value) * 0x9E3779B97F4A7C15ULL;
}

void DrawingSummary::mix(double value) {
    mix(std::bit_cast<uint64_t>(value));
}

void DrawingSummary::mix(const Rect& r) {
    for (const double v : {r.origin.x, r.origin.y, r.size.width, r.size.height}) mix(v);
}

void DrawingSummary::mix(const Colour& c) {
    for (const double v : {c.red, c.green, c.blue, c.alpha}) mix(v);
}

void DrawingSummary::mix(const AffineTransform& t) {
    for (const double v : {t.a, t.b, t.c, t.d, t.tx, t.ty}) mix(v);
}

void DrawingSummary::primitive(uint64_t kind, const Rect& local) {
    mix(kind);
    mix(local);
    mix(transform());
    mix(alpha());
    mix(static_cast<uint64_t>(clips().size()));
    for (const ClipRegion& clip : clips()) {
        mix(clip.transform);
        mix(clip.rect);
        mix(clip.cornerRadius);
    }
    Rect box = transform().apply(local);
    Rect clipped;
    if (clipBox(clipped)) box = intersection(box, clipped);
    if (box.size.width <= 0 || box.size.height <= 0) return;
    bounds_ = drewAnything_ ? unite(bounds_, box) : box;
    drewAnything_ = true;
}

void DrawingSummary::fillRect(const Rect& rect, const Colour& colour) {
    mix(colour);
    primitive(kFill, rect);
}

void DrawingSummary::fillRoundedRect(const Rect& rect, double radius, const Colour& colour) {
    mix(colour);
    mix(radius);
    primitive(kRounded, rect);
}

void DrawingSummary::strokeRoundedRect(const Rect& rect, double radius, double lineWidth,
                                       const Colour& colour) {
    mix(colour);
    mix(radius);
    mix(lineWidth);
    primitive(kStroke, rect);
}

void DrawingSummary::drawImage(const Image& image, const Rect& dest, const Rect* source) {
    // The address tells images apart while they live; the name and size a later image that
    // happens to take the same address.
    mix(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&image)));
    mix(static_cast<uint64_t>(std::hash<std::string>{}(image.name())));
    mix(Rect{{0, 0}, image.size()});
    mix(source ? *source : Rect{});
    primitive(kImage, dest);
}

void DrawingSummary::drawText(std::string_view utf8, const Font& font, const Colour& colour, Point origin) {
    mix(static_cast<uint64_t>(std::hash<std::string_view>{}(utf8)));
    mix(static_cast<uint64_t>(std::hash<std::string>{}(font.name)));
    mix(font.size);
    mix(colour);
    mix(origin.x);
    mix(origin.y);
    if (!measureText_) {
        primitive(kText, {origin, {}});
        return;
    }
    const FontMetrics& metrics = FontMetrics::current();
    const double top = origin.y - metrics.ascent(font);
    // A pixel of slack each way: glyphs are hinted and may reach a little past their advance.
    primitive(kText,
              {{origin.x - 1, top - 1},
               {metrics.textWidth(utf8, font) + 2, std::max(metrics.lineHeight(font), font.size) + 2}});
}

void DrawingSummary::strokeArc(Point centre, double radius, double lineWidth, double startAngle,
                               double endAngle, const Colour& colour, bool roundCaps) {
    mix(colour);
    for (const double v : {radius, lineWidth, startAngle, endAngle}) mix(v);
    mix(static_cast<uint64_t>(roundCaps));
    primitive(kArc, around(centre, radius + lineWidth / 2));
}

void DrawingSummary::fillPie(Point centre, double radius, double startAngle, double endAngle,
                             const Colour& colour) {
    mix(colour);
    for (const double v : {radius, startAngle, endAngle}) mix(v);
    primitive(kPie, around(centre, radius));
}

bool DrawingSummary::leavesOut(const View& view) {
    if (!leaveOutAnimated_ || !view.layer().hasAnimations()) return false;
    if (!inner_) inner_ = std::make_unique<DrawingSummary>();
    inner_->begin(transform(), false);
    inner_->setState(transform(), alpha(), clips());
    ViewPainter::paint(view, *inner_);
    if (inner_->drewAnything()) leftOut_.push_back(inner_->bounds());
    return true;
}

}  // namespace velmora::platform::ui
