/*
 * Turns the game's own frame loop for a stretch of time and reports what the turns cost. Waits
 * rest on a wake queued on the main run loop, so a screen that has gone to sleep still ends its
 * wait on time. Input that is to be timed is queued before the loop turns, so its handler runs
 * inside a measured turn. The longer measurements build on one timed wait and add their own
 * readings before and after it.
 */
#include "tools/measure/MeasureWindow.h"

#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "bench/support/AllocationCounter.h"
#include "career/CountryFactory.h"
#include "platform/runloop/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "shell/popups/ProgressViewController.h"

namespace velmora::measure {

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A still game sleeps until something happens: this wakes it after `seconds`, and the flag
// says when the wake has run. Waits end on it, not on a clock of their own: a clock that read
// a hair short would ask for one more turn with nothing left to wake it.
std::shared_ptr<const bool> wakeAfter(double seconds) {
    auto woken = std::make_shared<bool>(false);
    platform::RunLoop::main().dispatchAfter(seconds, [woken] { *woken = true; });
    return woken;
}

// Sums user and system time over the whole process, its other threads included. The total runs
// from process start, so callers subtract two readings.
double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace

// Null when the window's root is another kind of controller.
platform::ui::NavigationController* MeasureWindow::navigation() {
    return dynamic_cast<platform::ui::NavigationController*>(app_.window().rootViewController());
}

platform::ui::ViewController* MeasureWindow::top() {
    return app_.window().topController();
}

double MeasureWindow::runFor(double seconds) {
    const auto woken = wakeAfter(seconds);
    // Stays 0 when no turn completes; a frame that returns false ends the wait early and is not
    // counted.
    double longest = 0;
    while (!*woken && app_.frame()) longest = std::max(longest, app_.lastTurnWorkSeconds() * 1000);
    return longest;
}

double MeasureWindow::longestFrameAround(std::function<void()> step, double seconds) {
    // Queued before the loop runs, so the cost of the step falls within a turn that is timed.
    platform::RunLoop::main().post(std::move(step));
    return runFor(seconds);
}

void MeasureWindow::postTap(const std::string& outlet) {
    // The name is copied because the tap runs after this call has returned; this object must still
    // exist by then.
    platform::RunLoop::main().post(
        [this, outlet] { platform::ui::TouchSimulator(app_.window()).tapOutlet(outlet); });
}

double MeasureWindow::longestFrameAfterTap(const std::string& outlet, double seconds) {
    postTap(outlet);
    return runFor(seconds);
}

double MeasureWindow::runUntil(const std::function<bool()>& done, double limitSeconds) {
    // The condition is checked only between slices, so the wait can overrun: with a limit of 0.25
    // s, a third slice starts at about 0.2 s and ends near 0.3 s.
    constexpr double kSlice = 0.1;
    const auto start = Clock::now();
    double longest = 0;
    while (!done() && secondsSince(start) < limitSeconds) longest = std::max(longest, runFor(kSlice));
    return longest;
}

MeasureWindow::WaitFrames MeasureWindow::waitFramesAfterTap(const std::string& outlet) {
    postTap(outlet);
    // Ends the wait if the bar never came.
    const auto givenUp = wakeAfter(kLongestWaitSeconds);
    WaitFrames frames;
    bool barSeen = false;
    while (!*givenUp && app_.frame()) {
        // Looked up after the turn, so a turn counts towards the state it leaves behind: the one
        // that opens the popup goes under the bar, the one that closes it goes after. Turns before
        // the popup appears also count as after.
        const bool waiting = dynamic_cast<ProgressViewController*>(top()) != nullptr;
        double& longest = waiting ? frames.underBar : frames.afterBar;
        longest = std::max(longest, app_.lastTurnWorkSeconds() * 1000);
        if (waiting)
            barSeen = true;
        else if (barSeen)
            break;
    }
    // False when time ran out with the popup still up, or when it never appeared.
    frames.done = barSeen && dynamic_cast<ProgressViewController*>(top()) == nullptr;
    // The next screen's first frames.
    if (frames.done) frames.afterBar = std::max(frames.afterBar, runFor(1));
    return frames;
}

MeasureWindow::Pace MeasureWindow::paceFor(double seconds) {
    const uint64_t before = app_.framesDrawn();
    const auto start = Clock::now();
    Pace pace;
    pace.longestMs = runFor(seconds);
    // Divides by the time that really passed, since the last turn may overrun: 90 frames in 1.5 s
    // give 60.
    pace.fps = static_cast<double>(app_.framesDrawn() - before) / secondsSince(start);
    return pace;
}

double MeasureWindow::cpuPercentWhileIdle(double seconds) {
    const double cpuBefore = cpuSeconds();
    const auto start = Clock::now();
    runFor(seconds);
    // 0.05 s of CPU over 2 s gives 2.5; several busy threads can take it past 100.
    return 100 * (cpuSeconds() - cpuBefore) / secondsSince(start);
}

double MeasureWindow::allocationsPerStillFrame() {
    constexpr int kFrames = 120;
    uint64_t allocations = 0;
    for (int i = 0; i < kFrames; ++i) {
        // Without this mark a still screen has nothing to redraw. The counter is read after it, so
        // only the frame's own allocations are counted.
        app_.window().markNeedsDisplay();
        const uint64_t before = bench::allocationCount();
        app_.frame();
        allocations += bench::allocationCount() - before;
    }
    return static_cast<double>(allocations) / kFrames;
}

void MeasureWindow::typeInto(const std::string& outlet, std::string_view text) {
    // Tapped at once rather than queued, so the field has had its tap before the text arrives.
    platform::ui::TouchSimulator(app_.window()).tapOutlet(outlet);
    app_.window().insertText(text);
    app_.window().returnKey();
}

void MeasureWindow::tapCountryRow(const std::string& code) {
    platform::ui::ViewController* form = top();
    auto* table =
        form ? dynamic_cast<platform::ui::TableView*>(form->view().viewWithOutlet("tblNat")) : nullptr;
    if (!table) return;
    // The position in this list serves as the table row, so both must keep the same order: a code
    // at index 3 is row 3.
    const auto codes = CountryFactory::sharedInstance().getAllFlagsFilenames(true);
    const int row = static_cast<int>(std::find(codes.begin(), codes.end(), code) - codes.begin());
    table->scrollToRow({0, row}, platform::ui::ScrollPosition::Top, false);
    // Lays the table out at its new scroll position before the cell is asked for; without a cell,
    // nothing is tapped.
    app_.window().layoutNow();
    if (auto* cell = table->cellForRow({0, row})) platform::ui::TouchSimulator(app_.window()).tap(*cell);
}

void MeasureWindow::pushWindowEvent(int kind) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(kind);
    // The event is only queued here, so the loop must turn afterwards for the game to see it.
    event.window.windowID = 1;
    SDL_PushEvent(&event);
}

// Has no time limit: it returns only once the loop reports its end.
double MeasureWindow::quit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
    double longest = 0;
    while (app_.frame()) longest = std::max(longest, app_.lastTurnWorkSeconds() * 1000);
    return longest;
}

}  // namespace velmora::measure
