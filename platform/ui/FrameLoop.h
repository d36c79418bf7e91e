// The app's frame loop: draws only when something changed and otherwise sleeps until the
// next input or the next item due on the run loop, so a still screen costs nothing.
//
// A turn waits (in the host's input wait) until input comes, the earliest timer or block on
// the run loop falls due, or the next frame of a running animation; runs what is due; lays
// out; and draws when the view tree changed, an animation is running (or has just ended),
// the display link ticked, input came or the window asked. A timer or block that ran on a
// still screen draws only when the screen would look different: its drawing is digested
// (DrawingSummary, which draws nothing) and compared with the frame shown, so a countdown
// polled four times a second draws once a second, when its text changes.
// While something moves, frames follow one another at the display's rate and only on its
// beats: what comes between two beats is run and laid out at once but drawn at the next beat.
// While the window is minimised or hidden nothing is drawn; what falls due still runs.
#pragma once
#include <atomic>
#include <cstdint>
#include <limits>
#include <optional>

#include "platform/ui/DrawingSummary.h"

namespace velmora::platform {
class RunLoop;
}

namespace velmora::platform::ui {

class Renderer;
class Window;

class FrameLoop {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    static constexpr double kForever = std::numeric_limits<double>::infinity();

    // What the window system offers the loop.
    class Host {
    public:
        virtual ~Host() = default;
        // Waits up to `seconds` (0: not at all; kForever: no limit) until input is there or
        // wake() is called.
        virtual void waitForInput(double seconds) = 0;
        // Hands everything that came to the window; true when any of it was input.
        virtual bool handleInput() = 0;
        // Ends a waitForInput early; called from any thread.
        virtual void wake() = 0;
    };

    // Also installs itself as the run loop's wake handler, until destroyed.
    FrameLoop(Window& window, Renderer* renderer, Host& host, RunLoop& loop);
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // One turn of the loop.
    void turn();
    // The window (or the host, when it was exposed or resized) asks for a frame.
    void requestFrame();
    // Whether the window can be seen (false while minimised or hidden). While it cannot,
    // turns run what falls due and lay out but draw nothing, and sleep until the next due
    // item; the first turn after it is shown again draws what would have been drawn
    // meanwhile (a window shown with nothing changed is drawn when the host asks: exposed).
    void setWindowShown(bool shown);
    bool windowShown() const { return shown_; }
    // Caps every sleep (smoke tests that count turns); kForever by default.
    void setLongestSleep(double seconds) { longestSleep_ = seconds; }
    uint64_t framesDrawn() const { return framesDrawn_; }
    // Wall-clock seconds the last turn spent on the main thread after its wait (running what
    // was due, laying out, drawing): the frame time a player would feel.
    double lastTurnWorkSeconds() const { return lastTurnWork_; }

private:
    // How long the next wait may last.
    double sleepSeconds() const;
    // The time a frame drawn now counts from. A frame drawn within a display frame after it
    // fell due counts from when it was due, so waits that end a little late (timers in whole
    // milliseconds) do not add up to a rate below the display's.
    double frameTime(double now) const;
    // When the frame after the last drawn one is due, and whether `now` has got there.
    double nextBeat() const;
    bool reachedBeat(double now) const;
    void draw();
    // A still screen after a timer or block ran, or a view marked itself: lays out and draws
    // unless nothing was marked and the drawing is the one shown.
    void drawIfChanged();

    Window& window_;
    Renderer* renderer_;
    Host& host_;
    RunLoop& loop_;
    std::atomic<bool> sleeping_{false};
    bool frameRequested_ = true;  // the first turn draws
    bool animatedLastFrame_ = false;
    bool shown_ = true;
    // The digest of the frame on screen, when it was drawn on a still screen.
    std::optional<uint64_t> shownDigest_;
    DrawingSummary summary_;
    double lastFrameTime_ = -kForever;
    double longestSleep_ = kForever;
    uint64_t framesDrawn_ = 0;
    double lastTurnWork_ = 0;
};

}  // namespace velmora::platform::ui
