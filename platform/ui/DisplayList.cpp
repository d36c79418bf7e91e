// Recording and replaying drawing.
#include "platform/ui/DisplayList.h"

#include <type_traits>

namespace velmora::platform::ui {

void DisplayList::record(std::variant<RectOp, ImageOp, TextOp, ArcOp> what) {
    ops_.push_back({transform(), alpha(), clips(), std::move(what)});
}

void DisplayList::fillRect(const Rect& rect, const Colour& colour) {
    record(RectOp{rect, 0, 0, colour, false});
}
void DisplayList::fillRoundedRect(const Rect& rect, double radius, const Colour& colour) {
    record(RectOp{rect, radius, 0, colour, false});
}
void DisplayList::strokeRoundedRect(const Rect& rect, double radius, double lineWidth, const Colour& colour) {
    record(RectOp{rect, radius, lineWidth, colour, true});
}
void DisplayList::drawImage(const Image& image, const Rect& dest, const Rect* source) {
    // Images are shared and never change, so the snapshot keeps the one it was given.
    auto shared = Image::named(image.name());
    if (!shared) return;
    record(ImageOp{shared, dest, source != nullptr, source ? *source : Rect{}});
}
void DisplayList::drawText(std::string_view utf8, const Font& font, const Colour& colour, Point origin) {
    record(TextOp{std::string(utf8), font, colour, origin});
}
void DisplayList::strokeArc(Point centre, double radius, double lineWidth, double start, double end,
                            const Colour& colour, bool roundCaps) {
    record(ArcOp{centre, radius, lineWidth, start, end, colour, roundCaps, false});
}
void DisplayList::fillPie(Point centre, double radius, double start, double end, const Colour& colour) {
    record(ArcOp{centre, radius, 0, start, end, colour, false, true});
}

void DisplayList::replay(DrawContext& target, double fade) const {
    const AffineTransform base = target.transform();
    const double baseAlpha = target.alpha() * fade;
    const std::vector<ClipRegion> baseClips = target.clips();
    target.save();
    for (const Op& op : ops_) {
        std::vector<ClipRegion> clips = baseClips;
        for (ClipRegion c : op.clips) {
            c.transform = c.transform.concat(base);
            clips.push_back(c);
        }
        target.setState(op.transform.concat(base), baseAlpha * op.alpha, clips);
        std::visit(
            [&](const auto& w) {
                using T = std::decay_t<decltype(w)>;
                if constexpr (std::is_same_v<T, RectOp>) {
                    if (w.stroke)
                        target.strokeRoundedRect(w.rect, w.radius, w.lineWidth, w.colour);
                    else if (w.radius > 0)
                        target.fillRoundedRect(w.rect, w.radius, w.colour);
                    else
                        target.fillRect(w.rect, w.colour);
                } else if constexpr (std::is_same_v<T, ImageOp>) {
                    target.drawImage(*w.image, w.dest, w.hasSource ? &w.source : nullptr);
                } else if constexpr (std::is_same_v<T, TextOp>) {
                    target.drawText(w.text, w.font, w.colour, w.origin);
                } else {
                    if (w.pie)
                        target.fillPie(w.centre, w.radius, w.start, w.end, w.colour);
                    else
                        target.strokeArc(w.centre, w.radius, w.lineWidth, w.start, w.end, w.colour, w.caps);
                }
            },
            op.what);
    }
    target.restore();
}

}  // namespace velmora::platform::ui
