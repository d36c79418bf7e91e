// One finger (or the mouse) on the screen, from touch-down to lift or cancel.
#pragma once
#include <memory>
#include <vector>

#include "platform/geometry/Geometry.h"

namespace velmora::platform::ui {

class View;
class GestureRecognizer;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Point windowLocation;
    Point previousWindowLocation;
    Point startWindowLocation;
    double timestamp = 0;       // run-loop seconds of the latest change
    double startTimestamp = 0;  // run-loop seconds of touch-down
    std::weak_ptr<View> view;   // the view hit at touch-down; keeps the touch to its end
    std::vector<std::weak_ptr<GestureRecognizer>> recognizers;
    bool cancelledForView = false;  // a gesture took the touch from its view

    Point locationIn(const View* view) const;
    Point previousLocationIn(const View* view) const;
};

using TouchList = std::vector<Touch*>;

}  // namespace velmora::platform::ui
