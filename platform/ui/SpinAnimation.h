// A turn of a view about its centre that eases in and out, stays where it ended (it is not
// removed when done, so the view rests at the end angle without changing its model) and
// reports its stop: finished, or cut short by removal.
#pragma once
#include <functional>
#include <string>

namespace velmora::platform::ui {

class View;

class SpinAnimation {
public:
    // Turns `view` from the rotation it shows to `toRadians` over `seconds`.
    static void spin(View& view, double toRadians, double seconds, const std::string& key,
                     std::function<void(bool finished)> onStop);
    // The rotation the view shows now, in radians (-pi..pi).
    static double shownRotation(const View& view);
};

}  // namespace velmora::platform::ui
