// Sleeping between frames, and deciding when a frame is due.
#include "platform/ui/FrameLoop.h"

#include <algorithm>
#include <chrono>

#include "platform/runloop/RunLoop.h"
#include "platform/ui/AffineTransform.h"
#include "platform/ui/DisplayLink.h"
#include "platform/ui/ViewPainter.h"
#include "platform/ui/Window.h"

namespace velmora::platform::ui {

FrameLoop::FrameLoop(Window& window, Renderer* renderer, Host& host, RunLoop& loop)
    : window_(window), renderer_(renderer), host_(host), loop_(loop) {
    // Work posted from another thread while the loop sleeps in the host's wait wakes it;
    // work scheduled by the main thread is seen when the next sleep is worked out.
    loop_.setWakeHandler([this] {
        if (sleeping_.exchange(false)) host_.wake();
    });
}

FrameLoop::~FrameLoop() {
    loop_.setWakeHandler({});
}

void FrameLoop::requestFrame() {
    frameRequested_ = true;
}

void FrameLoop::setWindowShown(bool shown) {
    shown_ = shown;
}

double FrameLoop::sleepSeconds() const {
    const double now = loop_.now();
    double wake = loop_.nextDueTime();
    // Unseen, neither a change nor an animation's next frame is worth waking for.
    if (!shown_) return std::clamp(wake - now, 0.0, longestSleep_);
    // While frames keep the display's beat, a change waits for the beat rather than waking now.
    if (!animatedLastFrame_ && (frameRequested_ || window_.needsDisplay())) return 0;
    // A running animation (or the last frame of one) wants the next display frame.
    if (animatedLastFrame_ || window_.hasRunningAnimations()) wake = std::min(wake, nextBeat());
    return std::clamp(wake - now, 0.0, longestSleep_);
}

void FrameLoop::turn() {
    const uint64_t ranBefore = loop_.itemsRun();
    const uint64_t ticksBefore = DisplayLink::ticks();
    sleeping_ = true;  // before the sleep is worked out: a post from now on wakes the host
    host_.waitForInput(sleepSeconds());
    sleeping_ = false;
    const auto workStart = std::chrono::steady_clock::now();
    const bool input = host_.handleInput();
    loop_.runUntilIdle();
    const bool ran = loop_.itemsRun() != ranBefore;
    const bool animating = window_.hasRunningAnimations();
    const bool moving = animating || animatedLastFrame_ || DisplayLink::ticks() != ticksBefore;
    // While something moves, a timer (the display link among them) or input between beats
    // is drawn with the next beat's frame: two out-of-phase 60 Hz sources must not make 120
    // frames a second. The beat is always drawn, as animatedLastFrame_ only clears on a draw.
    const bool beforeBeat = animatedLastFrame_ && !reachedBeat(loop_.now());
    // What would have been drawn while unseen is drawn in the first turn after.
    if (!shown_ && (input || moving || ran || window_.needsDisplay())) frameRequested_ = true;
    const bool canDraw = shown_ && !beforeBeat;
    if (canDraw && (input || moving || frameRequested_)) {
        draw();
        shownDigest_.reset();
        // One more frame after an animation ends shows its final state.
        animatedLastFrame_ = animating;
    } else if (canDraw && (ran || window_.needsDisplay())) {
        drawIfChanged();
    } else {
        window_.frameStep(nullptr);  // lays out what a change marked, if anything
    }
    lastTurnWork_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - workStart).count();
}

double FrameLoop::nextBeat() const {
    return lastFrameTime_ + kFrameSeconds;
}

bool FrameLoop::reachedBeat(double now) const {
    // Clocks kept in whole units can end a wait a hair before the time asked for.
    constexpr double kClockSlack = 1e-6;
    return now >= nextBeat() - kClockSlack;
}

double FrameLoop::frameTime(double now) const {
    return reachedBeat(now) && now < nextBeat() + kFrameSeconds ? nextBeat() : now;
}

void FrameLoop::drawIfChanged() {
    window_.frameStep(nullptr);  // the digest is of the laid-out tree, as the frame would be
    summary_.begin(AffineTransform::identity(), false, false);
    ViewPainter::paint(window_, summary_);
    const uint64_t digest = summary_.digest();
    // A view that marked itself is drawn whatever the digest says: it may show a picture
    // that changed in place.
    if (!window_.needsDisplay() && shownDigest_ == digest) return;
    draw();
    shownDigest_ = digest;
}

void FrameLoop::draw() {
    frameRequested_ = false;
    lastFrameTime_ = frameTime(loop_.now());
    window_.frameStep(renderer_);
    ++framesDrawn_;
}

}  // namespace velmora::platform::ui
