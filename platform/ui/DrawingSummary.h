// What a drawing would put on screen, without drawing it: a digest of every primitive with the
// transform, alpha and clips it is drawn with (two drawings with the same digest look the same)
// and the box everything drawn covers. A picture kept of a view (View::shouldRasterize) stays
// valid while the digest of the view's drawing stays the same. Views that animate can be left
// out: their boxes are collected instead, so they can be drawn over the picture.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/DrawContext.h"

namespace velmora::platform::ui {

class DrawingSummary : public DrawContext {
public:
    // Starts afresh with `transform`, full alpha and no clip. Without `measureText` the boxes
    // of text runs are left out of the bounds (their text, font and place still make the
    // digest): measuring text shapes it, which costs time and memory a digest alone needs not.
    void begin(const AffineTransform& transform, bool leaveOutAnimated, bool measureText = true);

    uint64_t digest() const { return digest_; }
    bool drewAnything() const { return drewAnything_; }
    // The box around everything drawn, in the coordinates the transform leads to.
    const Rect& bounds() const { return bounds_; }
    // The boxes of the views left out, in the same coordinates; views that showed nothing
    // have none.
    const std::vector<Rect>& leftOut() const { return leftOut_; }

    void fillRect(const Rect& rect, const Colour& colour) override;
    void fillRoundedRect(const Rect& rect, double radius, const Colour& colour) override;
    void strokeRoundedRect(const Rect& rect, double radius, double lineWidth, const Colour& colour) override;
    void drawImage(const Image& image, const Rect& dest, const Rect* source) override;
    void drawText(std::string_view utf8, const Font& font, const Colour& colour, Point origin) override;
    void strokeArc(Point centre, double radius, double lineWidth, double startAngle, double endAngle,
                   const Colour& colour, bool roundCaps) override;
    void fillPie(Point centre, double radius, double startAngle, double endAngle,
                 const Colour& colour) override;
    bool leavesOut(const View& view) override;

private:
    void mix(uint64_t value);
    void mix(double value);
    void mix(const Rect& rect);
    void mix(const Colour& colour);
    void mix(const AffineTransform& t);
    // One primitive of kind `kind` covering `local`: the rectangle and the state it is drawn
    // with go into the digest, the part of it inside the clips into the bounds.
    void primitive(uint64_t kind, const Rect& local);

    uint64_t digest_ = 0;
    bool drewAnything_ = false;
    bool leaveOutAnimated_ = false;
    bool measureText_ = true;
    Rect bounds_{};
    std::vector<Rect> leftOut_;
    // Summarises a view left out, to find its box; made on first use and kept.
    std::unique_ptr<DrawingSummary> inner_;
};

}  // namespace velmora::platform::ui
