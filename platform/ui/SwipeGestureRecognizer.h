// Recognizes a quick stroke in one of the allowed directions: at least 50 points along it,
// at most half that across, within 0.5 s of touch-down.
#pragma once
#include "platform/ui/GestureRecognizer.h"

namespace velmora::platform::ui {

enum SwipeDirection : unsigned { kSwipeRight = 1, kSwipeLeft = 2, kSwipeUp = 4, kSwipeDown = 8 };

class SwipeGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;
    const char* typeName() const override { return "SwipeGestureRecognizer"; }
    unsigned direction = kSwipeRight;
    static constexpr double kMinimumDistance = 50;
    static constexpr double kMaximumDuration = 0.5;
    // The direction recognized last.
    unsigned recognizedDirection() const { return recognized_; }

protected:
    void began(Touch&) override {}
    void moved(Touch& touch) override;
    void ended(Touch& touch) override;

private:
    unsigned recognized_ = 0;
};

}  // namespace velmora::platform::ui
