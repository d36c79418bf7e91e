// What a drawing backend offers the view tree: primitives in local coordinates, drawn with
// the current transform (local points to window points), alpha and clip. The state is kept
// here; a backend reads it in each primitive. save()/restore() bracket changes.
#pragma once
#include <string_view>
#include <vector>

#include "platform/geometry/Geometry.h"
#include "platform/graphics/Colour.h"
#include "platform/text/StyledText.h"
#include "platform/ui/AffineTransform.h"
#include "platform/ui/Image.h"

namespace velmora::platform::ui {

class View;
struct PresentationState;

// One clip: a rectangle (with rounded corners when the radius is above 0) in the local
// coordinates of `transform`.
struct ClipRegion {
    AffineTransform transform;
    Rect rect;
    double cornerRadius = 0;
};

class DrawContext {
public:
    virtual ~DrawContext() = default;

    void save();
    void restore();
    // Local coordinates become `t` followed by the current transform.
    void concat(const AffineTransform& t);
    void multiplyAlpha(double alpha);
    void clip(const Rect& rect, double cornerRadius = 0);

    const AffineTransform& transform() const { return state_.transform; }
    double alpha() const { return state_.alpha; }
    // Every clip in force, outermost first.
    const std::vector<ClipRegion>& clips() const { return clips_; }
    // The clips' intersection as an axis-aligned rectangle in window points (no clip: none).
    bool clipBox(Rect& box) const;

    virtual void fillRect(const Rect& rect, const Colour& colour) = 0;
    virtual void fillRoundedRect(const Rect& rect, double radius, const Colour& colour) = 0;
    // A border drawn inside the rectangle's edge.
    virtual void strokeRoundedRect(const Rect& rect, double radius, double lineWidth,
                                   const Colour& colour) = 0;
    // The image (or the `source` part of it, in image points) stretched into `dest`.
    virtual void drawImage(const Image& image, const Rect& dest, const Rect* source = nullptr) = 0;
    // The image stretched into `dest` with its left and right caps (in image points) kept at
    // their width and only the middle stretched, so rounded ends stay round at any length.
    // A destination narrower than the two caps shares its width between them.
    void drawImageWithCaps(const Image& image, const Rect& dest, double capLeft, double capRight);
    // One run of text on one line; `origin` is the left end of its baseline.
    virtual void drawText(std::string_view utf8, const Font& font, const Colour& colour, Point origin) = 0;
    // An arc of a ring (angles in radians, 0 to the right, growing clockwise on screen).
    virtual void strokeArc(Point centre, double radius, double lineWidth, double startAngle, double endAngle,
                           const Colour& colour, bool roundCaps) = 0;
    // A filled pie slice.
    virtual void fillPie(Point centre, double radius, double startAngle, double endAngle,
                         const Colour& colour) = 0;

    // What is inside a view kept as one picture (View::shouldRasterize), `shown` being its
    // presentation, in its bounds coordinates. A context that keeps no pictures (headless, a
    // recording) draws the content as it is.
    virtual void drawRasterized(const View& view, const PresentationState& shown);
    // Whether this drawing leaves `view` out: making a picture leaves out the views that
    // animate, which are drawn over the picture every frame.
    virtual bool leavesOut(const View& view);

protected:
    struct State {
        AffineTransform transform;
        double alpha = 1;
        size_t clipCount = 0;
    };
    // Replaces the whole state (used when replaying recorded drawing).
    void setState(const AffineTransform& t, double alpha, const std::vector<ClipRegion>& clips);
    friend class DisplayList;

private:
    State state_;
    std::vector<State> saved_;
    std::vector<ClipRegion> clips_;
};

}  // namespace velmora::platform::ui
