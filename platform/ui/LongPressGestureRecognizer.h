// Recognizes a finger held still (within 10 points) for minimumPressDuration seconds:
// Began then, Changed as it moves, Ended when it lifts.
#pragma once
#include "platform/runloop/RunLoop.h"
#include "platform/ui/GestureRecognizer.h"

namespace velmora::platform::ui {

class LongPressGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;
    ~LongPressGestureRecognizer() override;
    const char* typeName() const override { return "LongPressGestureRecognizer"; }
    double minimumPressDuration = 0.5;
    double allowableMovement = 10;

protected:
    void began(Touch& touch) override;
    void moved(Touch& touch) override;
    void ended(Touch& touch) override;
    void cancelled(Touch& touch) override;
    void resetGesture() override;

private:
    void stopTimer();
    TimerPtr timer_;
};

}  // namespace velmora::platform::ui
