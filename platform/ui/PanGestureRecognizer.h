// Recognizes a drag once the finger has moved 10 points: Began, Changed with each move,
// Ended on lift. Scroll views use one to drag their content.
#pragma once
#include "platform/ui/GestureRecognizer.h"

namespace velmora::platform::ui {

class PanGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;
    const char* typeName() const override { return "PanGestureRecognizer"; }
    static constexpr double kHysteresis = 10;
    // Movement since touch-down, in window points.
    Point translation() const { return translation_; }
    // Movement since the previous report.
    Point delta() const { return delta_; }

protected:
    void began(Touch&) override;
    void moved(Touch& touch) override;
    void ended(Touch& touch) override;

private:
    Point translation_{};
    Point delta_{};
};

}  // namespace velmora::platform::ui
