// The game's window as the measuring tool drives it: turns of the real frame loop for a
// stretch of wall time, taps and typing landing inside a turn as a player's would, and what
// those turns cost (the longest turn's work, frames a second, CPU, heap allocations).
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/sdl/SdlApplication.h"

namespace velmora::platform::ui {
class NavigationController;
class ViewController;
}  // namespace velmora::platform::ui

namespace velmora::measure {

class MeasureWindow {
public:
    // What a busy machine may take for work the game does behind a bar or a fade.
    static constexpr double kLongestWaitSeconds = 30;

    explicit MeasureWindow(platform::ui::SdlApplication& app) : app_(app) {}

    platform::ui::SdlApplication& app() { return app_; }
    platform::ui::NavigationController* navigation();
    platform::ui::ViewController* top();

    // Runs the frame loop for `seconds` of wall time; returns the longest turn's work in ms.
    double runFor(double seconds);
    // Runs `step` inside a turn of the loop (as a tap's handler would) and then the loop for
    // `seconds`; returns the longest turn's work in ms.
    double longestFrameAround(std::function<void()> step, double seconds = 1);
    // Taps the outlet inside the next turn of the loop, as a real tap lands.
    void postTap(const std::string& outlet);
    // Taps the outlet inside a turn of the loop, as a real tap lands, then runs the loop.
    double longestFrameAfterTap(const std::string& outlet, double seconds);
    // Runs the frame loop until `done` holds or `limitSeconds` have passed; returns the longest
    // turn's work in ms.
    double runUntil(const std::function<bool()>& done, double limitSeconds);
    // The longest turns in ms after a tap that shows the please-wait popup: while it is up
    // (its bar moving while the work runs) and afterwards (the next screen opening, its first
    // second). `done`: the bar came and went within kLongestWaitSeconds.
    struct WaitFrames {
        double underBar = 0;
        double afterBar = 0;
        bool done = false;
    };
    WaitFrames waitFramesAfterTap(const std::string& outlet);
    // Frames drawn a second over `seconds`, and the longest turn's work in ms meanwhile.
    struct Pace {
        double fps = 0;
        double longestMs = 0;
    };
    Pace paceFor(double seconds);
    // The share of one core the process used while the loop ran on its own for `seconds`.
    double cpuPercentWhileIdle(double seconds);
    // Heap allocations per redraw of the still screen shown now.
    double allocationsPerStillFrame();

    void typeInto(const std::string& outlet, std::string_view text);
    // Scrolls the new-career form's country table to `code` and taps its row.
    void tapCountryRow(const std::string& code);
    // A window event as the display server would send it.
    void pushWindowEvent(int kind);
    // Pushes a quit event and turns the loop until it ends; returns the longest turn in ms.
    double quit();

private:
    platform::ui::SdlApplication& app_;
};

}  // namespace velmora::measure
