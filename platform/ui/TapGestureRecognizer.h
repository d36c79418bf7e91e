// Recognizes one or more quick taps in place: each finger lifted within 10 points of where
// it went down, and taps of a multi-tap no more than 0.35 s apart.
#pragma once
#include "platform/runloop/RunLoop.h"
#include "platform/ui/GestureRecognizer.h"

namespace velmora::platform::ui {

class TapGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;
    const char* typeName() const override { return "TapGestureRecognizer"; }
    int numberOfTapsRequired = 1;
    static constexpr double kAllowableMovement = 10;
    static constexpr double kMaxTapGap = 0.35;
    bool receivesTouchesInControls() const override { return false; }

protected:
    void began(Touch& touch) override;
    void moved(Touch& touch) override;
    void ended(Touch& touch) override;
    void resetGesture() override;

private:
    int taps_ = 0;
    double lastTapTime_ = -1;
};

}  // namespace velmora::platform::ui
