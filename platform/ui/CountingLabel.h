// A label that counts a number from one value to another over a duration, showing at each
// frame the text its format gives for the current value, and exactly the end value's text
// when the time is up (then the completion runs).
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/runloop/RunLoop.h"
#include "platform/ui/DisplayLink.h"
#include "platform/ui/Label.h"
#include "platform/ui/TimingFunction.h"

namespace velmora::platform::ui {

class CountingLabel : public Label {
public:
    CountingLabel();
    explicit CountingLabel(const Rect& frame);
    ~CountingLabel() override;
    const char* typeName() const override { return "CountingLabel"; }

    // Text for a value; the default shows it rounded to a whole number.
    std::function<std::string(double)> format;
    // Styled text for a value; used instead of `format` when set.
    std::function<StyledText(double)> styledFormat;
    TimingFunction curve = TimingFunction::easeInEaseOut();
    std::function<void()> completion;

    void countFrom(double from, double to, double duration);
    void countFromCurrentValueTo(double to, double duration);
    double currentValue() const;
    bool isCounting() const { return endTimer_ != nullptr; }

private:
    void show(double value);
    void finish();
    double from_ = 0, to_ = 0, start_ = 0, duration_ = 0;
    DisplayLink frames_;
    TimerPtr endTimer_;
};

}  // namespace velmora::platform::ui
