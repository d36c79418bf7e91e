// Gesture recognizers attached to views. The window gives a recognizer every touch that
// begins in its view or below it (taps on an enabled control are left to the control).
// When a recognizer recognizes, the view that the touch began in gets touchesCancelled
// (unless cancelsTouchesInView is off), so a button under a recognized long press or a
// scrolling drag does not fire.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/Touch.h"

namespace velmora::platform::ui {

enum class GestureState { Possible, Began, Changed, Ended, Cancelled, Failed };

class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
public:
    using Action = std::function<void(GestureRecognizer&)>;

    explicit GestureRecognizer(Action action = {});
    virtual ~GestureRecognizer() = default;
    virtual const char* typeName() const { return "GestureRecognizer"; }

    void addAction(Action action) { actions_.push_back(std::move(action)); }
    GestureState state() const { return state_; }
    View* view() const { return view_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool cancelsTouchesInView = true;
    // Where the gesture is (its latest touch), in a view's coordinates.
    Point locationInView(const View* view) const;
    // Whether it takes touches that began in an enabled control below its view.
    virtual bool receivesTouchesInControls() const { return true; }

    // Called by the window.
    void touchBegan(Touch& touch);
    void touchMoved(Touch& touch);
    void touchEnded(Touch& touch);
    void touchCancelled(Touch& touch);

protected:
    virtual void began(Touch& touch) = 0;
    virtual void moved(Touch& touch) = 0;
    virtual void ended(Touch& touch) = 0;
    virtual void cancelled(Touch&) { setState(GestureState::Cancelled); }
    // Back to Possible once its touches are over.
    virtual void resetGesture() {}
    // Began, Changed and Ended run the actions (Ended is "recognized" for discrete gestures);
    // Began or Ended take the touches from the view.
    void setState(GestureState state);
    const std::vector<Touch*>& touches() const { return touches_; }
    Point lastWindowLocation_{};

private:
    friend class View;
    void attach(View* view) { view_ = view; }
    void forget(Touch& touch);
    void cancelTouchesInView();

    View* view_ = nullptr;
    bool enabled_ = true;
    GestureState state_ = GestureState::Possible;
    std::vector<Action> actions_;
    std::vector<Touch*> touches_;
};

using GestureRecognizerPtr = std::shared_ptr<GestureRecognizer>;

}  // namespace velmora::platform::ui
