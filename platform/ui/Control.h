// A view that turns touches into events (touch-down, drag inside/outside, drag enter/exit,
// touch-up inside/outside, cancel, value changed, editing) and sends them to actions
// registered per event. A touch counts as inside while it stays within the control's bounds
// grown by touchMargin on every side. A disabled control takes the touch (nothing behind it
// reacts) but sends nothing.
#pragma once
#include <functional>
#include <vector>

#include "platform/ui/View.h"

namespace velmora::platform::ui {

enum ControlEvent : unsigned {
    kTouchDown = 1u << 0,
    kTouchDownRepeat = 1u << 1,
    kTouchDragInside = 1u << 2,
    kTouchDragOutside = 1u << 3,
    kTouchDragEnter = 1u << 4,
    kTouchDragExit = 1u << 5,
    kTouchUpInside = 1u << 6,
    kTouchUpOutside = 1u << 7,
    kTouchCancel = 1u << 8,
    kValueChanged = 1u << 12,
    kEditingDidBegin = 1u << 16,
    kEditingChanged = 1u << 17,
    kEditingDidEnd = 1u << 18,
    kEditingDidEndOnExit = 1u << 19,
};

enum ControlState : unsigned {
    kStateNormal = 0,
    kStateHighlighted = 1,
    kStateDisabled = 2,
    kStateSelected = 4
};

class Control : public View {
public:
    using Action = std::function<void(Control& sender)>;

    using View::View;
    const char* typeName() const override { return "Control"; }

    // Returns an id for removeAction.
    int addAction(unsigned events, Action action);
    void removeAction(int id);
    void removeActions(unsigned events);
    bool hasActions(unsigned events) const;
    void sendActions(unsigned events);

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    unsigned state() const;
    bool isTracking() const { return tracking_; }
    double touchMargin = 70;

    void touchesBegan(const TouchList& touches) override;
    void touchesMoved(const TouchList& touches) override;
    void touchesEnded(const TouchList& touches) override;
    void touchesCancelled(const TouchList& touches) override;

protected:
    // Subclass hooks; the default tracking highlights while inside.
    virtual bool beginTracking(const Touch& touch);
    virtual bool continueTracking(const Touch& touch);
    virtual void endTracking(const Touch& touch);
    virtual void cancelTracking();
    virtual void stateDidChange() {}
    bool isInside(const Touch& touch) const;

private:
    struct Target {
        int id;
        unsigned events;
        Action action;
    };
    std::vector<Target> targets_;
    int nextId_ = 1;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    bool tracking_ = false;
    bool wasInside_ = false;
};

}  // namespace velmora::platform::ui
