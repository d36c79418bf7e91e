// Touch routing, keyboard focus, layout scheduling and frames.
#include "platform/ui/Window.h"

#include "platform/display/Screen.h"
#include "platform/runloop/RunLoop.h"
#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewPainter.h"

namespace velmora::platform::ui {

namespace {
// Turns touches, keys and run loop turns into calls on the view tree, and holds the app's main
// window. touchDown picks the view and recognizers once; later events for that id go to the same
// ones through deliver, recognizers first. Touches refer to views weakly, but firstResponder_ is a
// plain pointer, so a view must pass through viewWillLeave before it goes. Handlers may destroy
// the window, which is why the shared alive_ flag is checked after them and in posted layout.
std::shared_ptr<Window>& mainWindow() {
    static std::shared_ptr<Window> window;
    return window;
}
}  // namespace

Window* Window::main() {
    return mainWindow().get();
}

// The previous window loses this reference here and is destroyed at once if nobody else holds it,
// so pointers obtained from main() should not be kept across this call.
void Window::setMain(std::shared_ptr<Window> window) {
    mainWindow() = std::move(window);
}

Window::Window(Size screenSize) : View(Rect{{0, 0}, screenSize}) {}

Window::Window() : Window(Screen::mainSize()) {}

// The flag is cleared first, so code still on the stack in deliver sees that the window is gone.
// The root controller is shared and may live on, so its view is detached while the window still
// exists.
Window::~Window() {
    *alive_ = false;
    if (root_) root_->view().removeFromSuperview();
}

// Setting the same controller again does nothing, and nullptr leaves the window without a root.
// The old controller goes through its whole disappearance before the new one starts to appear.
void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
    if (root_ == controller) return;
    auto old = root_;
    if (old) {
        old->callWillDisappear(false);
        old->view().removeFromSuperview();
        old->callDidDisappear(false);
    }
    root_ = std::move(controller);
    if (!root_) return;
    View& v = root_->view();
    v.setFrame(bounds());
    root_->callWillAppear(false);
    // Index 0 puts the root's view beneath views already in the window. Layout follows before
    // callDidAppear, so that callback sees the final frames.
    insertSubview(v.shared(), 0);
    layoutIfNeeded();
    root_->callDidAppear(false);
}

ViewController* Window::topController() const {
    // Through presentations and into the screens containers show.
    ViewController* top = root_.get();
    for (ViewController* at = top; at;) {
        if (at->presentedViewController()) {
            top = at = at->presentedViewController();
        } else {
            // Going into a container's child does not change `top`; only a presentation does. If
            // the root shows child C and C presents P, the result is P; without P it is the root,
            // not C.
            at = at->visibleChild();
        }
    }
    return top;
}

// --- Touches ---

void Window::touchDown(int id, Point p) {
    // An id that is still down is cancelled first, so its old view gets an ending before the entry
    // is replaced.
    if (touches_.count(id)) touchCancel(id);
    auto touch = std::make_unique<Touch>();
    Touch& t = *touch;
    t.id = id;
    t.phase = TouchPhase::Began;
    t.windowLocation = t.previousWindowLocation = t.startWindowLocation = p;
    t.timestamp = t.startTimestamp = RunLoop::main().now();
    View* hit = hitTest(p);
    if (hit) t.view = hit->weak_from_this();
    // A press anywhere but on the field being edited ends the editing, as a desktop player
    // expects of a click elsewhere; the press itself then goes on as usual.
    if (firstResponder_ && !(hit && hit->isDescendantOf(firstResponder_))) resignFirstResponder();
    // Recognizers of the hit view and everything above it; taps stay with a control.
    bool inControl = false;
    for (View* v = hit; v; v = v->superview()) {
        for (const auto& g : v->gestureRecognizers()) {
            if (!g->isEnabled()) continue;
            if (inControl && v != hit && !g->receivesTouchesInControls()) continue;
            t.recognizers.push_back(g);
        }
        // Set after this view's own recognizers are collected, so an enabled control keeps its
        // own. For a button in a scroll view, the scroll view's recognizers join only if they
        // accept touches in controls. A disabled control filters nothing.
        if (auto* c = dynamic_cast<Control*>(v); c && c->isEnabled()) inControl = true;
    }
    touches_[id] = std::move(touch);
    deliver(t, TouchPhase::Began);
}

void Window::touchMove(int id, Point p) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    Touch& t = *it->second;
    // Saved before the new point is written, so handlers can work out the step: from y 10 to y 25,
    // the previous location is 10 and the move is 15.
    t.previousWindowLocation = t.windowLocation;
    t.windowLocation = p;
    t.timestamp = RunLoop::main().now();
    deliver(t, TouchPhase::Moved);
}

void Window::touchUp(int id, Point p) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    // The touch leaves the map before it is delivered. If a handler removes the view,
    // viewWillLeave no longer finds this touch and does not cancel it as well; `owned` keeps it
    // alive until delivery ends.
    std::unique_ptr<Touch> owned = std::move(it->second);
    touches_.erase(it);
    owned->previousWindowLocation = owned->windowLocation;
    owned->windowLocation = p;
    owned->timestamp = RunLoop::main().now();
    deliver(*owned, TouchPhase::Ended);
}

void Window::touchCancel(int id) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    std::unique_ptr<Touch> owned = std::move(it->second);
    touches_.erase(it);
    deliver(*owned, TouchPhase::Cancelled);
}

void Window::deliver(Touch& t, TouchPhase phase) {
    t.phase = phase;
    auto alive = alive_;
    // Recognizers first: one that recognizes now takes the touch from the view.
    const auto recognizers = t.recognizers;
    for (const auto& weak : recognizers) {
        auto g = weak.lock();
        if (!g) continue;
        switch (phase) {
            case TouchPhase::Began:
                g->touchBegan(t);
                break;
            case TouchPhase::Moved:
                g->touchMoved(t);
                break;
            case TouchPhase::Ended:
                g->touchEnded(t);
                break;
            case TouchPhase::Cancelled:
                g->touchCancelled(t);
                break;
        }
        // A recognizer's action may have destroyed the window, and a begun or moved touch is owned
        // by its map. Neither `t` nor a member may be read after that.
        if (!*alive) return;
    }
    if (t.cancelledForView) return;
    auto view = t.view.lock();
    if (!view) return;
    const TouchList list{&t};
    switch (phase) {
        case TouchPhase::Began:
            view->touchesBegan(list);
            break;
        case TouchPhase::Moved:
            view->touchesMoved(list);
            break;
        case TouchPhase::Ended:
            view->touchesEnded(list);
            break;
        case TouchPhase::Cancelled:
            view->touchesCancelled(list);
            break;
    }
}

void Window::scrollWheel(Point p, double dx, double dy) {
    if (View* hit = hitTest(p)) hit->scrollWheel(hit->convertPointFromView(p, nullptr), dx, dy);
}

// --- Keyboard ---

bool Window::makeFirstResponder(View* view) {
    if (view == firstResponder_) return true;
    // Checked before the current responder resigns, so a refused view leaves the editing where it
    // was.
    if (view && (!view->canBecomeFirstResponder() || view->window() != this)) return false;
    resignFirstResponder();
    firstResponder_ = view;
    if (view) view->didBecomeFirstResponder();
    return true;
}

void Window::resignFirstResponder() {
    View* old = firstResponder_;
    // Cleared before the callback, so a nested resign finds nothing and the view is told only
    // once.
    firstResponder_ = nullptr;
    if (old) old->didResignFirstResponder();
}

// The cast gives nullptr both when there is no responder and when the responder takes no text, so
// the input is dropped in either case.
void Window::insertText(std::string_view utf8) {
    if (auto* k = dynamic_cast<KeyInput*>(firstResponder_)) k->insertText(utf8);
}

void Window::deleteBackward() {
    if (auto* k = dynamic_cast<KeyInput*>(firstResponder_)) k->deleteBackward();
}

void Window::returnKey() {
    if (auto* k = dynamic_cast<KeyInput*>(firstResponder_)) k->returnKey();
}

void Window::viewWillLeave(View& view) {
    if (firstResponder_ && firstResponder_->isDescendantOf(&view)) resignFirstResponder();
    // Touches of views leaving the screen are cancelled, as a finger cannot stay on them.
    std::vector<int> gone;
    // Ids are collected first because touchCancel erases from the map, which would break this
    // loop.
    for (auto& [id, t] : touches_) {
        auto v = t->view.lock();
        if (v && v->isDescendantOf(&view)) gone.push_back(id);
    }
    for (int id : gone) touchCancel(id);
}

// --- Frames ---

void Window::scheduleLayout() {
    if (layoutScheduled_) return;
    layoutScheduled_ = true;
    std::weak_ptr<bool> alive = alive_;
    RunLoop::main().post([this, alive] {
        // Both tests are needed: the flag is usually gone with the window, but a running deliver
        // can keep its copy alive, and then its value is false.
        if (alive.expired() || !*alive.lock()) return;
        // Reset before the layout, so that views marked during it can schedule another turn.
        layoutScheduled_ = false;
        layoutIfNeeded();
    });
}

void Window::frameStep(Renderer* renderer) {
    layoutScheduled_ = false;  // a frame lays out whatever a dropped turn would have
    layoutIfNeeded();
    if (!renderer) return;
    // Cleared after layout and before painting: changes made by the layout are in this frame,
    // while a mark set during painting stays for the next one. Without a renderer the mark is left
    // alone.
    needsDisplay_ = false;
    DrawContext& ctx = renderer->beginFrame(bounds().size);
    ViewPainter::paint(*this, ctx);
    renderer->endFrame();
}

namespace {
// A hidden view ends the search below it, so animations in hidden subtrees do not count as
// running.
bool animatesBelow(const View& view) {
    if (view.isHidden()) return false;
    if (view.layer().hasAnimations()) return true;
    for (const auto& child : view.subviews())
        if (animatesBelow(*child)) return true;
    return false;
}
}  // namespace

bool Window::hasRunningAnimations() const {
    return animatesBelow(*this);
}

}  // namespace velmora::platform::ui
