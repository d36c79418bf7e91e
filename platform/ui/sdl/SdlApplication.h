// The game in a desktop window: opens an SDL window sized to fit the screen with the
// toolkit's window (logical points, scaled to fit and centred) and runs the frame loop:
// pump input (the left mouse button as a finger, the wheel as scrolling, typed text and
// Backspace/Return to the focused text field), run the main run loop in real time (timers,
// animations), lay out and draw only when something changed (see FrameLoop), sleeping in
// between. Minimising the window puts the application in the background and restoring it
// makes it active again; while it is minimised or hidden nothing is drawn. SIGTERM, SIGINT
// and SIGHUP end the frame loop as closing the window does (QuitSignals).
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/geometry/Geometry.h"

namespace velmora::platform::ui {

class Window;

class SdlApplication {
public:
    struct Options {
        std::string title = "Velmora";
        Size logicalSize{};  // zero: the toolkit's screen size
        double scale = 0;    // window pixels per point; zero: as large as fits the display
        int maxFrames = 0;   // stop after this many turns of the frame loop (smoke tests); zero: until closed
        bool vsync = true;
    };

    // Opens the window; when no display can be opened, isOpen() is false and run() returns
    // at once. The display is the session's (DISPLAY, WAYLAND_DISPLAY) unless SDL_VIDEODRIVER
    // names a driver: never SDL's off-screen fallback, where the game would run unseen.
    // Switches the main run loop to real time (what was scheduled is dropped).
    SdlApplication();
    explicit SdlApplication(Options options);
    ~SdlApplication();
    SdlApplication(const SdlApplication&) = delete;
    SdlApplication& operator=(const SdlApplication&) = delete;

    bool isOpen() const;
    // Why the window is not open, in a few words for the player; empty when it is.
    const std::string& whyNotOpen() const;
    // The toolkit's window: give it the root controller before run().
    Window& window();
    // Frames until the window is closed or quit() is called; returns the exit status
    // (1 when there is no display).
    int run();
    // One turn of the frame loop (it draws only when something changed); false once the app
    // should end.
    bool frame();
    // Frames drawn so far, and the main thread's work in the last turn (see FrameLoop).
    uint64_t framesDrawn() const;
    double lastTurnWorkSeconds() const;
    // The name of the renderer SDL drew with ("opengl", "software", ...); empty when none.
    std::string rendererName() const;
    void quit();
    // Shows `message` in the desktop's own error box over the window and returns once the
    // player closed it (at once when no box can be shown). Drawn without the game's fonts, so
    // it is readable when those are what is damaged.
    void showErrorBox(const std::string& title, const std::string& message);
    // True once the process was told to end (SIGTERM, SIGINT, SIGHUP): nothing should then
    // wait on the player, who may be logging out.
    bool quitBySignal() const;
    // Frames go on after the loop was asked to end (a last dialog before the window closes),
    // until quit() or another close.
    void resume();
    // Turns a point of the SDL window (in its own units) into a logical point.
    Point toLogical(double windowX, double windowY) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace velmora::platform::ui
