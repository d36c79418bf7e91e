// Scripted fingers for tests and tools: taps, presses and drags sent into a window's touch
// input, so they go through real hit testing, gesture recognizers and control tracking.
#pragma once
#include <string>

#include "platform/ui/Window.h"

namespace velmora::platform::ui {

class TouchSimulator {
public:
    explicit TouchSimulator(Window& window) : window_(window) {}

    // The middle of a view's bounds, in window points.
    static Point centreInWindow(const View& view);
    // Taps the middle of the view; true when the touch landed on the view or inside it.
    bool tap(const View& view);
    bool tapTag(int tag);
    bool tapOutlet(const std::string& name);
    // Taps a window point; returns the view that was hit (nullptr: none).
    View* tapAt(Point p);

    void down(Point p);
    void move(Point p);
    void up(Point p);
    void cancel();
    // Down at `from`, `steps` moves to `to` (each after `secondsPerStep` of run-loop time), up.
    void drag(Point from, Point to, int steps = 6, double secondsPerStep = 0);
    // Holds the middle of the view for `seconds` of run-loop time, then lifts.
    bool longPress(const View& view, double seconds);

private:
    Window& window_;
    int nextId_ = 1;
    int current_ = 0;
    Point last_{};
};

}  // namespace velmora::platform::ui
