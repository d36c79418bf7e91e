// The frame loop on virtual time: it draws only when something changed, once per frame
// while something moves, nothing while the window is hidden, and otherwise sleeps until the
// next input or due timer.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "FrameLoopFixture.h"
#include "platform/runloop/SteppedWork.h"
#include "platform/ui/DisplayLink.h"
#include "platform/ui/FrameLoop.h"
#include "platform/ui/GeometryOps.h"
#include "platform/ui/HeadlessRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewAnimator.h"
#include "support/ManualClock.h"

namespace velmora::platform::ui::test {

class FrameLoopTest : public FrameLoopFixture {};

TEST_F(FrameLoopTest, StillWindowSleepsWithoutDrawing) {
    ASSERT_EQ(renderer.frames(), 1u);
    turns(5);
    EXPECT_EQ(renderer.frames(), 1u);
    EXPECT_EQ(host.waits, std::vector<double>(5, FrameLoop::kForever));

    box->setCenter(box->center());  // the same value changes nothing
    turns(1);
    EXPECT_EQ(renderer.frames(), 1u);
}

TEST_F(FrameLoopTest, AChangedViewDrawsOneFrame) {
    const std::vector<std::function<void()>> changes{
        [&] { box->setBackgroundColour(colours::orange); },
        [&] { box->setHidden(true); },
        [&] { box->setClipsToBounds(true); },
        [&] {
            add(*box, {{0, 0}, {5, 5}});
        },
        [&] { box->subviews().front()->removeFromSuperview(); },
        [&] { box->setNeedsDisplay(); },
    };
    size_t frames = renderer.frames();
    for (size_t i = 0; i < changes.size(); ++i) {
        changes[i]();
        turns(3);
        EXPECT_EQ(renderer.frames(), ++frames) << "change " << i;
        EXPECT_EQ(host.waits.back(), FrameLoop::kForever) << "change " << i;
    }
}

TEST_F(FrameLoopTest, InputDrawsAFrame) {
    host.input = [&] { window->touchDown(1, {30, 30}); };
    turns(2);
    EXPECT_EQ(renderer.frames(), 2u);
}

TEST_F(FrameLoopTest, AnimationDrawsEachDisplayFrameThenSettles) {
    ViewAnimator::animate(1.0, [&] { box->setCenter({200, 300}); });
    const double start = RunLoop::main().now();
    while (RunLoop::main().now() - start < 1.0) loop->turn();
    // 60 frames a second while it moves, each turn after the first (which shows the
    // change at once) sleeping until the next frame is due: the loop never spins.
    EXPECT_NEAR(static_cast<double>(renderer.frames() - 1), 60, 1);
    ASSERT_GT(host.waits.size(), 1u);
    EXPECT_EQ(host.waits[0], 0);
    for (size_t i = 1; i < host.waits.size(); ++i) {
        EXPECT_GT(host.waits[i], 0) << i;
        EXPECT_LE(host.waits[i], FrameLoop::kFrameSeconds + 1e-9) << i;
    }
    turns(3);
    EXPECT_EQ(host.waits.back(), FrameLoop::kForever);
    const size_t settled = renderer.frames();
    turns(3);
    EXPECT_EQ(renderer.frames(), settled);
    EXPECT_EQ(box->presentation().position, (Point{200, 300}));
}

// Waits that end a little late (rounded up to whole milliseconds) must not slow the frames
// below the display's rate: each frame is due one display frame after the previous was due.
TEST_F(FrameLoopTest, AnimationKeepsTheDisplayRateWhenWaitsEndLate) {
    host.oversleep = 0.0009;
    ViewAnimator::animate(2.0, [&] { box->setCenter({200, 300}); });
    loop->turn();
    const size_t first = renderer.frames();
    const double start = RunLoop::main().now();
    while (RunLoop::main().now() - start < 1.0) loop->turn();
    EXPECT_NEAR(static_cast<double>(renderer.frames() - first), 60, 1);
}

TEST_F(FrameLoopTest, DisplayLinkFramesAreDrawn) {
    DisplayLink link([](double) {});
    link.start();
    const double start = RunLoop::main().now();
    while (RunLoop::main().now() - start < 0.5 - 1e-9) loop->turn();
    EXPECT_EQ(renderer.frames() - 1, 30u);
    link.stop();
    turns(2);
    EXPECT_EQ(host.waits.back(), FrameLoop::kForever);
}

// In a bout the display link ticks at 60 Hz out of phase with the screen's animations: the
// loop must still draw once per display frame, on every beat, not at both sources' times.
TEST_F(FrameLoopTest, DisplayLinkOutOfPhaseWithAnAnimationDrawsOnEveryBeatOnly) {
    int ticks = 0;
    DisplayLink link([&](double) { ++ticks; });
    link.start();
    RunLoop::main().advance(FrameLoop::kFrameSeconds / 2);
    ViewAnimator::animate(2.0, [&] { box->setCenter({200, 300}); });
    loop->turn();  // the animation's first frame, half a frame after the link's phase
    host.waits.clear();
    const double start = RunLoop::main().now();
    std::vector<double> drawnAt;
    while (RunLoop::main().now() - start < 1.0 - 1e-9) {
        const size_t before = renderer.frames();
        loop->turn();
        if (renderer.frames() != before) drawnAt.push_back(RunLoop::main().now());
    }
    EXPECT_EQ(drawnAt.size(), 60u);
    for (size_t i = 0; i < drawnAt.size(); ++i)
        EXPECT_NEAR(drawnAt[i], start + static_cast<double>(i + 1) * FrameLoop::kFrameSeconds, 1e-6) << i;
    for (size_t i = 0; i < host.waits.size(); ++i) EXPECT_GT(host.waits[i], 0) << i;
    EXPECT_NEAR(ticks, 60, 1);  // the link's own work is not held back
}

// A timer or input between two beats while something moves is run at once and drawn at the
// next beat, also when the animation ended before that beat: nothing that asked is lost.
TEST_F(FrameLoopTest, WorkBetweenBeatsWhileAnimatingIsDrawnAtTheNextBeat) {
    struct Case {
        const char* name;
        double animationFrames;  // how long the animation runs, from the first frame
        bool byInput;            // else a timer 0.4 of a frame after the last beat
    };
    const Case cases[] = {
        {"timer, still animating", 60, false},
        {"timer, animation ends before the timer", 5.2, false},
        {"timer, animation ends between the timer and the beat", 5.6, false},
        {"input, still animating", 60, true},
        {"input, animation ends before the beat", 5.6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunLoop::main().runFor(1.0);  // whatever the case before left behind settles
        turns(3);
        ViewAnimator::animate(c.animationFrames * FrameLoop::kFrameSeconds, [&] {
            box->setCenter(box->center() + Point{10, 0});
        });
        loop->turn();  // the first frame
        turns(5);      // on the next five beats
        const double beat = RunLoop::main().now() + FrameLoop::kFrameSeconds;
        const size_t drawn = renderer.frames();
        double cameAt = -1;
        if (c.byInput)
            host.input = [&] { cameAt = RunLoop::main().now(); };
        else
            RunLoop::main().dispatchAfter(0.4 * FrameLoop::kFrameSeconds, [&] {
                cameAt = RunLoop::main().now();
                box->setAlpha(box->alpha() == 1 ? 0.5 : 1);
            });
        host.waits.clear();
        // A loop that spins or loses the frame never gets there; a handful of turns is plenty.
        for (int turn = 0; turn < 10 && renderer.frames() == drawn; ++turn) loop->turn();
        ASSERT_GE(cameAt, 0);
        EXPECT_LT(cameAt, beat - 1e-6);
        EXPECT_EQ(renderer.frames(), drawn + 1);
        EXPECT_NEAR(RunLoop::main().now(), beat, 1e-6);
        for (size_t i = 0; i < host.waits.size(); ++i) EXPECT_GT(host.waits[i], 0) << i;
    }
}

// On a still screen nothing waits for a beat: a timer less than a frame after the last
// frame draws when it runs.
TEST_F(FrameLoopTest, TimerOnAStillScreenDrawsAtOnce) {
    RunLoop::main().dispatchAfter(FrameLoop::kFrameSeconds / 4, [&] { box->setAlpha(0.5); });
    loop->turn();
    EXPECT_NEAR(RunLoop::main().now(), FrameLoop::kFrameSeconds / 4, 1e-6);
    EXPECT_EQ(renderer.frames(), 2u);
}

TEST_F(FrameLoopTest, DisplayLinkDoesNotWakeTheLoopWhileInTheBackground) {
    int ticks = 0;
    DisplayLink link([&](double) { ++ticks; });
    link.start();
    turns(3);
    RunLoop::main().setApplicationState(ApplicationState::Background);
    const size_t drawn = renderer.frames();
    const int ticked = ticks;
    turns(2);
    EXPECT_EQ(host.waits.back(), FrameLoop::kForever);
    EXPECT_EQ(renderer.frames(), drawn);
    EXPECT_EQ(ticks, ticked);

    host.input = [] { RunLoop::main().setApplicationState(ApplicationState::Active); };
    turns(4);
    EXPECT_NEAR(host.waits.back(), FrameLoop::kFrameSeconds, 1e-9);
    EXPECT_GE(ticks, ticked + 3);
}

TEST_F(FrameLoopTest, TimerDueInTwoSecondsWakesTheLoopThenNotBefore) {
    RunLoop::main().dispatchAfter(2.0, [&] { box->setAlpha(0.5); });
    loop->turn();
    ASSERT_EQ(host.waits.size(), 1u);
    EXPECT_DOUBLE_EQ(host.waits[0], 2.0);
    EXPECT_DOUBLE_EQ(RunLoop::main().now(), 2.0);
    EXPECT_EQ(renderer.frames(), 2u);
    EXPECT_EQ(box->alpha(), 0.5);
}

// A countdown polled four times a second (as a reward wheel's tile polls its own) changes its
// text once a second: the screen is drawn once a second, and the loop sleeps between polls.
TEST_F(FrameLoopTest, CountdownPolledFourTimesASecondDrawsOncePerSecond) {
    auto label = add<Label>(*window, {{10, 100}, {120, 20}});
    constexpr double kEnd = 60;
    int polls = 0;
    TimerPtr timer = RunLoop::main().scheduleTimer(0.25, true, [&](Timer&) {
        ++polls;
        label->setText(std::to_string(static_cast<int>(std::ceil(kEnd - RunLoop::main().now()))) + " s");
    });
    while (polls == 0) loop->turn();  // the label's first frame, then the first poll's text
    const size_t drawn = renderer.frames();
    host.waits.clear();
    const double start = RunLoop::main().now();
    while (RunLoop::main().now() - start < 10 - 1e-9) loop->turn();
    EXPECT_EQ(polls, 41);
    EXPECT_EQ(renderer.frames() - drawn, 10u);
    for (size_t i = 0; i < host.waits.size(); ++i) EXPECT_NEAR(host.waits[i], 0.25, 1e-9) << i;
    timer->invalidate();
}

// On a still screen a timer's work is drawn when the screen would look different, also when
// no view asked (a picture swapped for another), and whenever a view asked; else it is not.
TEST_F(FrameLoopTest, ATimerOnAStillScreenDrawsWhenTheScreenWouldChange) {
    auto label = add<Label>(*box, {{0, 0}, {50, 20}});
    label->setText("9");
    auto picture = add<ImageView>(*box, {{0, 20}, {20, 20}});
    picture->setImage(std::make_shared<Image>("Glove", Size{20, 20}));
    turns(1);
    const struct {
        const char* name;
        std::function<void()> change;
        bool drawn;
    } cases[] = {
        {"nothing changes", [] {}, false},
        {"the same text set again", [&] { label->setText("9"); }, false},
        {"new text", [&] { label->setText("8"); }, true},
        {"a picture swapped without the view asking",
         [&] {
             picture->setImage(std::make_shared<Image>("Glove", Size{20, 24}));
         },
         true},
        {"a view asks though its drawing is the same", [&] { box->setNeedsDisplay(); }, true},
        {"nothing changes after a drawn change", [] {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t drawn = renderer.frames();
        bool ran = false;
        RunLoop::main().dispatchAfter(0.5, [&] {
            ran = true;
            c.change();
        });
        loop->turn();
        ASSERT_TRUE(ran);
        EXPECT_EQ(renderer.frames(), drawn + (c.drawn ? 1 : 0));
        EXPECT_NEAR(host.waits.back(), 0.5, 1e-9);
    }
}

// While the window is minimised nothing is drawn and nothing but due work wakes the loop
// (not a change, not an animation's frames); timers still run. Shown again, it draws at once.
TEST_F(FrameLoopTest, AHiddenWindowDrawsNothingUntilShownAgain) {
    int ticks = 0;
    TimerPtr timer = RunLoop::main().scheduleTimer(0.25, true, [&](Timer&) {
        ++ticks;
        box->setAlpha(box->alpha() == 1 ? 0.5 : 1);
    });
    ViewAnimator::animate(5.0, [&] { box->setCenter({200, 300}); });
    turns(3);
    loop->setWindowShown(false);
    const size_t drawn = renderer.frames();
    host.waits.clear();
    while (RunLoop::main().now() < 2 - 1e-9) loop->turn();
    EXPECT_EQ(renderer.frames(), drawn);
    EXPECT_EQ(ticks, 8);
    for (size_t i = 0; i < host.waits.size(); ++i) EXPECT_GT(host.waits[i], 0.1) << i;

    const double hiddenUntil = RunLoop::main().now();
    host.input = [&] { loop->setWindowShown(true); };
    loop->turn();
    EXPECT_EQ(renderer.frames(), drawn + 1);
    EXPECT_EQ(RunLoop::main().now(), hiddenUntil);
    timer->invalidate();
}

TEST_F(FrameLoopTest, WorkPostedFromAnotherThreadWakesASleepingLoop) {
    bool ran = false;
    // What such work brings back (a decoded picture, a fetched answer) changes the screen.
    host.duringWait = [&] {
        std::thread([&] {
            RunLoop::main().post([&] {
                ran = true;
                box->setAlpha(0.5);
            });
        }).join();
    };
    loop->turn();
    EXPECT_EQ(host.wakes, 1);
    EXPECT_TRUE(ran);
    EXPECT_EQ(renderer.frames(), 2u);

    RunLoop::main().post([] {});  // the main thread's own posts need no wake
    loop->turn();
    EXPECT_EQ(host.wakes, 1);
}

// Long work cut into steps (a new career behind the please-wait bar) leaves the screen a
// frame after every step that changed it: on a Real-mode loop each turn runs one step and
// draws what it moved.
TEST_F(FrameLoopTest, SteppedWorkRunsOneStepPerDrawnFrame) {
    auto clock = std::make_shared<velmora::test::ManualClock>();
    RunLoop realLoop(clock);
    FrameLoop frames(*window, &renderer, host, realLoop);
    frames.turn();
    int stepsRun = 0;
    bool done = false;
    const RunLoop::Block step = [&] {
        ++stepsRun;
        box->setCenter(box->center() + Point{1, 0});  // as the bar moves on
        clock->advance(0.001);                        // the step's work takes a moment
    };
    SteppedWork::start(realLoop, std::vector<RunLoop::Block>(5, step), [&] { done = true; });
    const uint64_t framesBefore = renderer.frames();
    for (int turn = 1; turn <= 5; ++turn) {
        frames.turn();
        EXPECT_EQ(stepsRun, turn);
        EXPECT_EQ(renderer.frames(), framesBefore + static_cast<uint64_t>(turn));
    }
    EXPECT_FALSE(done);
    frames.turn();
    EXPECT_TRUE(done);
}

}  // namespace velmora::platform::ui::test
