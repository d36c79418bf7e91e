// Scripted touches.
#include "platform/ui/TouchSimulator.h"

#include "platform/runloop/RunLoop.h"
#include "platform/ui/GeometryOps.h"

namespace velmora::platform::ui {

Point TouchSimulator::centreInWindow(const View& view) {
    return view.convertPointToView(centreOf(view.bounds()), nullptr);
}

bool TouchSimulator::tap(const View& view) {
    if (view.window() != &window_) return false;
    View* hit = tapAt(centreInWindow(view));
    return hit && hit->isDescendantOf(&view);
}

bool TouchSimulator::tapTag(int tag) {
    View* v = window_.viewWithTag(tag);
    return v && tap(*v);
}

bool TouchSimulator::tapOutlet(const std::string& name) {
    View* v = window_.viewWithOutlet(name);
    return v && tap(*v);
}

View* TouchSimulator::tapAt(Point p) {
    View* hit = window_.hitTest(p);
    auto keep = hit ? hit->weak_from_this() : std::weak_ptr<View>();
    down(p);
    up(p);
    return keep.expired() ? nullptr : hit;
}

void TouchSimulator::down(Point p) {
    current_ = nextId_++;
    last_ = p;
    window_.touchDown(current_, p);
}

void TouchSimulator::move(Point p) {
    last_ = p;
    window_.touchMove(current_, p);
}

void TouchSimulator::up(Point p) {
    last_ = p;
    window_.touchUp(current_, p);
}

void TouchSimulator::cancel() {
    window_.touchCancel(current_);
}

void TouchSimulator::drag(Point from, Point to, int steps, double secondsPerStep) {
    down(from);
    for (int i = 1; i <= steps; ++i) {
        if (secondsPerStep > 0) RunLoop::main().advance(secondsPerStep);
        const double f = static_cast<double>(i) / steps;
        move({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
    }
    up(to);
}

bool TouchSimulator::longPress(const View& view, double seconds) {
    const Point p = centreInWindow(view);
    View* hit = window_.hitTest(p);
    down(p);
    RunLoop::main().advance(seconds);
    up(p);
    return hit && hit->isDescendantOf(&view);
}

}  // namespace velmora::platform::ui
