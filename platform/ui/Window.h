// The app window: the root of the view tree, sized to the screen in logical points (a
// portrait phone screen, 375 x 667 unless the display sets another), holding the root
// controller and the controllers presented over it. It routes touches (by hit testing, to
// the deepest view that takes them, and to the gesture recognizers above it), wheel
// scrolling and keyboard input (to the first responder), lays out what was marked, and draws
// frames through a Renderer.
#pragma once
#include <map>
#include <memory>
#include <string_view>

#include "platform/ui/View.h"

namespace velmora::platform::ui {

class Renderer;
class ViewController;

// What a view that takes keyboard input offers (text fields).
class KeyInput {
public:
    virtual ~KeyInput() = default;
    virtual void insertText(std::string_view utf8) = 0;
    virtual void deleteBackward() = 0;
    virtual void returnKey() = 0;
};

class Window : public View {
public:
    explicit Window(Size screenSize);
    Window();  // the main screen's size
    ~Window() override;
    const char* typeName() const override { return "Window"; }

    // The app's window, for code that has no view at hand (nullptr until one is set).
    static Window* main();
    static void setMain(std::shared_ptr<Window> window);

    void setRootViewController(std::shared_ptr<ViewController> controller);
    ViewController* rootViewController() const { return root_.get(); }
    // The controller shown on top: the last presented one, else the root.
    ViewController* topController() const;

    // --- Touch input, in window points; ids tell fingers apart. A touch that lands outside
    // the first responder ends its editing. ---
    void touchDown(int id, Point p);
    void touchMove(int id, Point p);
    void touchUp(int id, Point p);
    void touchCancel(int id);
    // Mouse wheel or track-pad scrolling over a point.
    void scrollWheel(Point p, double dx, double dy) override;
    size_t activeTouches() const { return touches_.size(); }

    // --- Keyboard ---
    View* firstResponder() const { return firstResponder_; }
    bool makeFirstResponder(View* view);
    void resignFirstResponder();
    void insertText(std::string_view utf8);
    void deleteBackward();
    void returnKey();

    // --- Frames ---
    // Lays out every marked view now.
    void layoutNow() { layoutIfNeeded(); }
    // Marked views are laid out on the next turn of the run loop (or the next frame).
    void scheduleLayout();
    // One frame: lay out, then draw through the renderer (when given).
    void frameStep(Renderer* renderer);
    // Whether something shown changed since the last drawn frame.
    bool needsDisplay() const { return needsDisplay_; }
    void markNeedsDisplay() { needsDisplay_ = true; }
    // Whether a view in the tree has an animation or a cross-dissolve running.
    bool hasRunningAnimations() const;

    // Used by views leaving the tree.
    void viewWillLeave(View& view);
    // Expires when the window goes, for callbacks that hold the window without owning it.
    std::weak_ptr<bool> lifetime() const { return alive_; }

private:
    std::shared_ptr<ViewController> root_;
    std::map<int, std::unique_ptr<Touch>> touches_;
    View* firstResponder_ = nullptr;
    bool layoutScheduled_ = false;
    bool needsDisplay_ = true;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    void deliver(Touch& touch, TouchPhase phase);
};

}  // namespace velmora::platform::ui
