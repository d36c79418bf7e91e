// The retained view: a rectangle in its superview with a transform, alpha, visibility, tag,
// clipping, corner radius, border and background, holding subviews drawn in order. Frame,
// bounds and centre follow the usual rules: the frame is where the view sits in its
// superview, the bounds its own coordinate space, the centre the frame's middle; the
// transform turns about the centre.
//
// Views live in std::shared_ptr (a superview owns its subviews). The properties written
// here are the model: they take the new value at once, also inside an animation, and hit
// testing uses them; drawing uses presentation(), the model with running animations applied.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/Colour.h"
#include "platform/ui/AffineTransform.h"
#include "platform/ui/PresentationState.h"
#include "platform/ui/Touch.h"

namespace velmora::platform::ui {

class DrawContext;
class GestureRecognizer;
class Layer;
class ViewController;
class Window;

class View : public std::enable_shared_from_this<View> {
public:
    View();
    explicit View(const Rect& frame);
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // The class name used in scenes and logs.
    virtual const char* typeName() const { return "View"; }

    // --- Geometry ---
    Rect frame() const;
    void setFrame(const Rect& frame);
    const Rect& bounds() const { return bounds_; }
    void setBounds(const Rect& bounds);
    Point center() const { return center_; }
    void setCenter(Point centre);
    const AffineTransform& transform() const { return transform_; }
    void setTransform(const AffineTransform& t);

    // --- Look ---
    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    const Colour& backgroundColour() const { return backgroundColour_; }
    void setBackgroundColour(const Colour& c);
    bool clipsToBounds() const { return clipsToBounds_; }
    void setClipsToBounds(bool clips);
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double r);
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double w);
    const Colour& borderColour() const { return borderColour_; }
    void setBorderColour(const Colour& c);
    // Whether the view's drawing (background, content, subviews, border) is kept as one
    // picture at the size it shows at and copied while it stays the same, instead of drawn
    // anew every frame (DrawContext::drawRasterized). Subviews that animate are drawn over it.
    bool shouldRasterize() const { return shouldRasterize_; }
    void setShouldRasterize(bool rasterize);
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& outletName() const { return outletName_; }
    void setOutletName(std::string name) { outletName_ = std::move(name); }

    // --- Touch enabling ---
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    // Transitions block touches for a while without touching the view's own setting; calls nest.
    void beginIgnoringInteraction() { ++interactionBlocks_; }
    void endIgnoringInteraction();
    bool isIgnoringInteraction() const { return interactionBlocks_ > 0; }

    // --- Tree ---
    View* superview() const { return superview_; }
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    void addSubview(std::shared_ptr<View> view);
    void insertSubview(std::shared_ptr<View> view, size_t index);
    void insertSubviewBelow(std::shared_ptr<View> view, const View* sibling);
    void insertSubviewAbove(std::shared_ptr<View> view, const View* sibling);
    void removeFromSuperview();
    void bringSubviewToFront(const View* view);
    void sendSubviewToBack(const View* view);
    bool isDescendantOf(const View* ancestor) const;
    // Depth first, the view itself first; nullptr when none.
    View* viewWithTag(int tag);
    template <class T>
    T* viewWithTag(int tag) {
        return dynamic_cast<T*>(viewWithTag(tag));
    }
    View* viewWithOutlet(std::string_view name);
    // The window at the root of this tree, if any.
    Window* window() const;
    std::shared_ptr<View> shared() { return shared_from_this(); }
    // The controller whose root view this is (nullptr for other views).
    ViewController* owningController() const { return controller_; }

    // --- Coordinates ---
    // From this view's bounds coordinates to its superview's (model values).
    AffineTransform transformToSuperview() const;
    AffineTransform transformToRoot() const;
    Point convertPointToView(Point p, const View* other) const;
    Point convertPointFromView(Point p, const View* other) const;
    Rect convertRectToView(const Rect& r, const View* other) const;

    // --- Drawing ---
    // Asks the window to draw again (views whose own content changes call it; the setters
    // here do).
    void setNeedsDisplay();

    // --- Layout ---
    void setNeedsLayout();
    bool needsLayout() const { return needsLayout_; }
    // Lays out this view and its subtree where marked.
    void layoutIfNeeded();
    virtual void layoutSubviews() {}
    virtual Size sizeThatFits(Size) const { return bounds_.size; }
    void sizeToFit();

    // --- Hit testing (point in this view's bounds coordinates) ---
    virtual View* hitTest(Point p);
    virtual bool pointInside(Point p) const;
    // Visible, interactive, not blocked by a transition or a running view animation.
    bool takesTouches() const;

    // --- Touches (a view passes what it does not handle to its superview) ---
    virtual void touchesBegan(const TouchList& touches);
    virtual void touchesMoved(const TouchList& touches);
    virtual void touchesEnded(const TouchList& touches);
    virtual void touchesCancelled(const TouchList& touches);
    virtual void scrollWheel(Point /*pointInBounds*/, double dx, double dy);
    // Whether the view wants keyboard focus when tapped.
    virtual bool canBecomeFirstResponder() const { return false; }
    virtual void didBecomeFirstResponder() {}
    virtual void didResignFirstResponder() {}

    // --- Gestures ---
    void addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer);
    void removeGestureRecognizer(const GestureRecognizer* recognizer);
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return recognizers_; }

    // --- Animation ---
    Layer& layer();
    const Layer& layer() const;
    PresentationState modelState() const;
    PresentationState presentation() const;
    // The same into `out`, reusing its storage (painting a frame allocates nothing so).
    void presentationInto(PresentationState& out) const;
    // A view's own animatable number (a ring's progress, ...).
    double animatableValue(std::string_view key, double fallback = 0) const;

    // --- Drawing: the view's own content, in bounds coordinates, after the background and
    // before the subviews ---
    virtual void draw(DrawContext& context, const PresentationState& shown) const;

protected:
    void setAnimatableValue(std::string_view key, double value);
    virtual void didMoveToWindow() {}
    virtual void didAddSubview(View*) {}
    virtual void willRemoveSubview(View*) {}

private:
    friend class ViewController;
    friend class Window;
    void willChange(std::string_view keyPath);
    void modelStateInto(PresentationState& out) const;
    void detachChild(View* child);
    void notifyMovedToWindow();
    void sizeChanged(Size old);

    View* superview_ = nullptr;
    ViewController* controller_ = nullptr;
    std::vector<std::shared_ptr<View>> subviews_;
    Point center_{};
    Rect bounds_{};
    AffineTransform transform_{};
    double alpha_ = 1;
    bool hidden_ = false;
    Colour backgroundColour_{0, 0, 0, 0};
    bool clipsToBounds_ = false;
    bool shouldRasterize_ = false;
    double cornerRadius_ = 0;
    double borderWidth_ = 0;
    Colour borderColour_{0, 0, 0, 1};
    int tag_ = 0;
    std::string outletName_;
    bool userInteractionEnabled_ = true;
    int interactionBlocks_ = 0;
    bool needsLayout_ = true;
    bool descendantNeedsLayout_ = false;
    std::vector<std::pair<std::string, double>> custom_;
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
    std::unique_ptr<Layer> layer_;
};

using ViewPtr = std::shared_ptr<View>;

}  // namespace velmora::platform::ui
