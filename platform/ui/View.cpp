// The view tree: geometry, tree edits, coordinate conversion, layout and hit testing.
#include "platform/ui/View.h"

#include <algorithm>

#include "platform/ui/GeometryOps.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ViewAnimator.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace velmora::platform::ui {

namespace {
constexpr double kMinTouchAlpha = 0.01;
}

View::View() : layer_(std::make_unique<Layer>(*this)) {}

View::View(const Rect& frame) : View() {
    setFrame(frame);
}

View::~View() {
    for (auto& child : subviews_) child->superview_ = nullptr;
    for (auto& g : recognizers_) g->attach(nullptr);
}

// --- Geometry ---

Rect View::frame() const {
    const Rect local{{-bounds_.size.width * 0.5, -bounds_.size.height * 0.5}, bounds_.size};
    return transform_.concat(AffineTransform::makeTranslation(center_.x, center_.y)).apply(local);
}

void View::setFrame(const Rect& f) {
    setCenter({midX(f), midY(f)});
    setBounds({bounds_.origin, f.size});
}

void View::setBounds(const Rect& b) {
    if (b == bounds_ && !ViewAnimator::isRecording()) return;
    willChange("bounds");
    const Size old = bounds_.size;
    bounds_ = b;
    sizeChanged(old);
}

void View::sizeChanged(Size old) {
    if (old != bounds_.size) setNeedsLayout();
}

void View::setCenter(Point c) {
    if (c == center_ && !ViewAnimator::isRecording()) return;
    willChange("position");
    center_ = c;
}

void View::setTransform(const AffineTransform& t) {
    willChange("transform");
    transform_ = t;
}

void View::setAlpha(double a) {
    willChange("opacity");
    alpha_ = a;
}

void View::setHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    setNeedsDisplay();
}

void View::setClipsToBounds(bool clips) {
    if (clips == clipsToBounds_) return;
    clipsToBounds_ = clips;
    setNeedsDisplay();
}

void View::setShouldRasterize(bool rasterize) {
    if (rasterize == shouldRasterize_) return;
    shouldRasterize_ = rasterize;
    setNeedsDisplay();
}

void View::setBackgroundColour(const Colour& c) {
    willChange("backgroundColor");
    backgroundColour_ = c;
}

void View::setCornerRadius(double r) {
    willChange("cornerRadius");
    cornerRadius_ = r;
}

void View::setBorderWidth(double w) {
    willChange("borderWidth");
    borderWidth_ = w;
}

void View::setBorderColour(const Colour& c) {
    willChange("borderColor");
    borderColour_ = c;
}

void View::endIgnoringInteraction() {
    if (interactionBlocks_ > 0) --interactionBlocks_;
}

double View::animatableValue(std::string_view key, double fallback) const {
    for (const auto& [name, v] : custom_)
        if (name == key) return v;
    return fallback;
}

void View::setAnimatableValue(std::string_view key, double value) {
    // Registered first so an animation of it finds a start value.
    auto it = std::find_if(custom_.begin(), custom_.end(), [&](const auto& e) { return e.first == key; });
    if (it == custom_.end()) {
        custom_.emplace_back(std::string(key), value);
        it = custom_.end() - 1;
    }
    willChange(key);
    it->second = value;
}

void View::willChange(std::string_view keyPath) {
    if (ViewAnimator::isRecording()) ViewAnimator::record(*this, keyPath);
    setNeedsDisplay();
}

void View::setNeedsDisplay() {
    if (Window* w = window()) w->markNeedsDisplay();
}

// --- Tree ---

void View::addSubview(std::shared_ptr<View> view) {
    insertSubview(std::move(view), subviews_.size());
}

void View::insertSubview(std::shared_ptr<View> view, size_t index) {
    if (!view || view.get() == this) return;
    Window* oldWindow = view->window();
    if (view->superview_ == this) {
        // Moving within the same parent.
        auto it = std::find(subviews_.begin(), subviews_.end(), view);
        const size_t from = static_cast<size_t>(it - subviews_.begin());
        subviews_.erase(it);
        if (index > from) --index;
        subviews_.insert(subviews_.begin() + static_cast<long>(std::min(index, subviews_.size())), view);
        setNeedsDisplay();
        return;
    }
    if (view->superview_) view->superview_->detachChild(view.get());
    view->superview_ = this;
    subviews_.insert(subviews_.begin() + static_cast<long>(std::min(index, subviews_.size())), view);
    didAddSubview(view.get());
    if (view->window() != oldWindow) view->notifyMovedToWindow();
    view->setNeedsLayout();
    setNeedsDisplay();
}

void View::insertSubviewBelow(std::shared_ptr<View> view, const View* sibling) {
    auto it =
        std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& v) { return v.get() == sibling; });
    insertSubview(std::move(view), static_cast<size_t>(it - subviews_.begin()));
}

void View::insertSubviewAbove(std::shared_ptr<View> view, const View* sibling) {
    auto it =
        std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& v) { return v.get() == sibling; });
    const size_t at =
        it == subviews_.end() ? subviews_.size() : static_cast<size_t>(it - subviews_.begin()) + 1;
    insertSubview(std::move(view), at);
}

void View::detachChild(View* child) {
    willRemoveSubview(child);
    child->superview_ = nullptr;
    std::erase_if(subviews_, [&](const auto& v) { return v.get() == child; });
}

void View::removeFromSuperview() {
    if (!superview_) return;
    auto keep = shared_from_this();  // the parent held the last reference, perhaps
    const bool hadWindow = window() != nullptr;
    if (Window* w = window()) {
        w->viewWillLeave(*this);
        w->markNeedsDisplay();
    }
    superview_->detachChild(this);
    if (hadWindow) notifyMovedToWindow();
}

void View::notifyMovedToWindow() {
    didMoveToWindow();
    for (auto& child : subviews_) child->notifyMovedToWindow();
}

void View::bringSubviewToFront(const View* view) {
    auto it =
        std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& v) { return v.get() == view; });
    if (it == subviews_.end()) return;
    auto keep = *it;
    subviews_.erase(it);
    subviews_.push_back(keep);
    setNeedsDisplay();
}

void View::sendSubviewToBack(const View* view) {
    auto it =
        std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& v) { return v.get() == view; });
    if (it == subviews_.end()) return;
    auto keep = *it;
    subviews_.erase(it);
    subviews_.insert(subviews_.begin(), keep);
    setNeedsDisplay();
}

bool View::isDescendantOf(const View* ancestor) const {
    for (const View* v = this; v; v = v->superview_)
        if (v == ancestor) return true;
    return false;
}

View* View::viewWithTag(int tag) {
    if (tag_ == tag) return this;
    for (auto& child : subviews_)
        if (View* found = child->viewWithTag(tag)) return found;
    return nullptr;
}

View* View::viewWithOutlet(std::string_view name) {
    if (outletName_ == name) return this;
    for (auto& child : subviews_)
        if (View* found = child->viewWithOutlet(name)) return found;
    return nullptr;
}

Window* View::window() const {
    const View* v = this;
    while (v->superview_) v = v->superview_;
    return dynamic_cast<Window*>(const_cast<View*>(v));
}

// --- Coordinates ---

AffineTransform View::transformToSuperview() const {
    const Point mid{bounds_.origin.x + bounds_.size.width * 0.5,
                    bounds_.origin.y + bounds_.size.height * 0.5};
    return AffineTransform::makeTranslation(-mid.x, -mid.y)
        .concat(transform_)
        .concat(AffineTransform::makeTranslation(center_.x, center_.y));
}

AffineTransform View::transformToRoot() const {
    AffineTransform t;
    for (const View* v = this; v->superview_; v = v->superview_) t = t.concat(v->transformToSuperview());
    return t;
}

Point View::convertPointToView(Point p, const View* other) const {
    const Point inRoot = transformToRoot().apply(p);
    return other ? other->transformToRoot().inverted().apply(inRoot) : inRoot;
}

Point View::convertPointFromView(Point p, const View* other) const {
    const Point inRoot = other ? other->transformToRoot().apply(p) : p;
    return transformToRoot().inverted().apply(inRoot);
}

Rect View::convertRectToView(const Rect& r, const View* other) const {
    AffineTransform t = transformToRoot();
    if (other) t = t.concat(other->transformToRoot().inverted());
    return t.apply(r);
}

// --- Layout ---

void View::setNeedsLayout() {
    needsLayout_ = true;
    // Every view above is told, so a layout pass walks only the branches that need it.
    for (View* v = superview_; v; v = v->superview_) v->descendantNeedsLayout_ = true;
    if (Window* w = window()) w->scheduleLayout();
}

void View::layoutIfNeeded() {
    if (needsLayout_) {
        needsLayout_ = false;
        layoutSubviews();
        if (controller_) controller_->viewDidLayoutSubviews();
        descendantNeedsLayout_ = true;  // a view's layout may change what its subviews need
    }
    if (!descendantNeedsLayout_) return;
    descendantNeedsLayout_ = false;
    // Copied: a layout may add or remove subviews.
    auto children = subviews_;
    for (auto& child : children) child->layoutIfNeeded();
}

void View::sizeToFit() {
    const Size fitted = sizeThatFits(bounds_.size);
    const Rect f = frame();
    setFrame({f.origin, fitted});
}

// --- Hit testing ---

bool View::takesTouches() const {
    return !hidden_ && alpha_ >= kMinTouchAlpha && userInteractionEnabled_ && interactionBlocks_ == 0 &&
           !layer_->blocksInteraction();
}

bool View::pointInside(Point p) const {
    return contains(bounds_, p);
}

View* View::hitTest(Point p) {
    if (!takesTouches() || !pointInside(p)) return nullptr;
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        bool ok = true;
        const AffineTransform inverse = (*it)->transformToSuperview().inverted(&ok);
        if (!ok) continue;
        if (View* hit = (*it)->hitTest(inverse.apply(p))) return hit;
    }
    return this;
}

// --- Touches ---

void View::touchesBegan(const TouchList& t) {
    if (superview_) superview_->touchesBegan(t);
}
void View::touchesMoved(const TouchList& t) {
    if (superview_) superview_->touchesMoved(t);
}
void View::touchesEnded(const TouchList& t) {
    if (superview_) superview_->touchesEnded(t);
}
void View::touchesCancelled(const TouchList& t) {
    if (superview_) superview_->touchesCancelled(t);
}
void View::scrollWheel(Point p, double dx, double dy) {
    if (superview_) superview_->scrollWheel(transformToSuperview().apply(p), dx, dy);
}

// --- Gestures ---

void View::addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer) {
    if (!recognizer) return;
    recognizer->attach(this);
    recognizers_.push_back(std::move(recognizer));
}

void View::removeGestureRecognizer(const GestureRecognizer* recognizer) {
    std::erase_if(recognizers_, [&](const auto& g) {
        if (g.get() != recognizer) return false;
        g->attach(nullptr);
        return true;
    });
}

// --- Animation and drawing ---

Layer& View::layer() {
    return *layer_;
}
const Layer& View::layer() const {
    return *layer_;
}

PresentationState View::modelState() const {
    PresentationState s;
    modelStateInto(s);
    return s;
}

void View::modelStateInto(PresentationState& out) const {
    out.position = center_;
    out.bounds = bounds_;
    out.transform = transform_;
    out.opacity = alpha_;
    out.backgroundColour = backgroundColour_;
    out.cornerRadius = cornerRadius_;
    out.borderWidth = borderWidth_;
    out.borderColour = borderColour_;
    out.custom = custom_;  // assigned, so the storage `out` has is reused
}

PresentationState View::presentation() const {
    PresentationState s;
    presentationInto(s);
    return s;
}

void View::presentationInto(PresentationState& out) const {
    modelStateInto(out);
    layer_->applyAnimations(out);
}

void View::draw(DrawContext&, const PresentationState&) const {}

// --- Touch locations ---

Point Touch::locationIn(const View* v) const {
    return v ? v->convertPointFromView(windowLocation, nullptr) : windowLocation;
}

Point Touch::previousLocationIn(const View* v) const {
    return v ? v->convertPointFromView(previousWindowLocation, nullptr) : previousWindowLocation;
}

}  // namespace velmora::platform::ui
