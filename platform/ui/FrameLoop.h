// The app's frame loop: draws only when something changed and otherwise sleeps until the
// next input or the next item due on the run loop, so a still screen costs nothing.
//
// A turn waits (in the host's input wait) until input comes, the earliest timer or block on
// the run loop falls due, or the next frame of a running animation; runs what is due; lays
// out; and draws when the view tree changed, an animation is running (or has just ended),
// input came, a timer or block ran (the display link among them) or the window asked.
// While something moves, frames follow one another at the display's rate and only on its
// beats: what comes between two beats is run and laid out at once but drawn at the next beat.
#pragma once
#include <atomic>
#include <cstdint>
#include <limits>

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

    Window& window_;
    Renderer* renderer_;
    Host& host_;
    RunLoop& loop_;
    std::atomic<bool> sleeping_{false};
    bool frameRequested_ = true;  // the first turn draws
    bool animatedLastFrame_ = false;
    double lastFrameTime_ = -kForever;
    double longestSleep_ = kForever;
    uint64_t framesDrawn_ = 0;
    double lastTurnWork_ = 0;
};

}  // namespace velmora::platform::ui
