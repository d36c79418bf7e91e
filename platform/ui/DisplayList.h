// Drawing recorded for later: a snapshot of a view tree that a cross-dissolve fades out
// while the live tree fades in. Records what it is drawn with and replays it into another
// context, under that context's transform, alpha and clip.
#pragma once
#include <string>
#include <variant>
#include <vector>

#include "platform/ui/DrawContext.h"

namespace velmora::platform::ui {

class DisplayList : public DrawContext {
public:
    void fillRect(const Rect& rect, const Colour& colour) override;
    void fillRoundedRect(const Rect& rect, double radius, const Colour& colour) override;
    void strokeRoundedRect(const Rect& rect, double radius, double lineWidth, const Colour& colour) override;
    void drawImage(const Image& image, const Rect& dest, const Rect* source) override;
    void drawText(std::string_view utf8, const Font& font, const Colour& colour, Point origin) override;
    void strokeArc(Point centre, double radius, double lineWidth, double startAngle, double endAngle,
                   const Colour& colour, bool roundCaps) override;
    void fillPie(Point centre, double radius, double startAngle, double endAngle,
                 const Colour& colour) override;

    // Draws everything recorded into `target`, with its alpha also multiplied by `alpha`.
    void replay(DrawContext& target, double alpha) const;
    size_t size() const { return ops_.size(); }

private:
    struct RectOp {
        Rect rect;
        double radius;
        double lineWidth;
        Colour colour;
        bool stroke;
    };
    struct ImageOp {
        ImagePtr image;
        Rect dest;
        bool hasSource;
        Rect source;
    };
    struct TextOp {
        std::string text;
        Font font;
        Colour colour;
        Point origin;
    };
    struct ArcOp {
        Point centre;
        double radius;
        double lineWidth;
        double start;
        double end;
        Colour colour;
        bool caps;
        bool pie;
    };
    struct Op {
        AffineTransform transform;
        double alpha;
        std::vector<ClipRegion> clips;
        std::variant<RectOp, ImageOp, TextOp, ArcOp> what;
    };
    void record(std::variant<RectOp, ImageOp, TextOp, ArcOp> what);
    std::vector<Op> ops_;
};

}  // namespace velmora::platform::ui
