// Counting on run-loop time.
#include "platform/ui/CountingLabel.h"

#include <cmath>
#include <cstdio>

namespace velmora::platform::ui {

CountingLabel::CountingLabel() : frames_([this](double) { show(currentValue()); }) {}

CountingLabel::CountingLabel(const Rect& frame) : CountingLabel() {
    setFrame(frame);
}

CountingLabel::~CountingLabel() {
    if (endTimer_) endTimer_->invalidate();
}

double CountingLabel::currentValue() const {
    if (!endTimer_ || duration_ <= 0) return to_;
    const double f = (RunLoop::main().now() - start_) / duration_;
    if (f >= 1) return to_;
    return from_ + (to_ - from_) * curve.apply(f);
}

void CountingLabel::show(double value) {
    if (styledFormat) {
        setStyledText(styledFormat(value));
    } else if (format) {
        setText(format(value));
    } else {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.0f", std::round(value));
        setText(buf);
    }
}

void CountingLabel::countFrom(double from, double to, double duration) {
    if (endTimer_) endTimer_->invalidate();
    endTimer_.reset();
    frames_.stop();
    from_ = from;
    to_ = to;
    duration_ = duration;
    start_ = RunLoop::main().now();
    if (duration <= 0) {
        finish();
        return;
    }
    show(from);
    endTimer_ = RunLoop::main().scheduleTimer(duration, false, [this](Timer&) { finish(); });
    frames_.start();
}

void CountingLabel::countFromCurrentValueTo(double to, double duration) {
    countFrom(currentValue(), to, duration);
}

void CountingLabel::finish() {
    frames_.stop();
    endTimer_.reset();
    show(to_);
    if (completion) completion();
}

}  // namespace velmora::platform::ui
