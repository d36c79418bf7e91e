// The per-frame driver: frame times, start and stop, inactive frames, and ownership.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ShellUiFixture.h"
#include "shell/displaylink/RKDisplayLink.h"
#include "support/ManualClock.h"

namespace velmora {
namespace {

// The length of one frame, taken from the platform so that the expected counts follow the real
// timer. The tests below rely on 60 frames a second: 0.5 s gives 30 calls and 0.05 s gives 3.
constexpr double kFrame = platform::ui::DisplayLink::kFrameInterval;

// Keeps the time passed to every refresh call, so a test can check how many calls came as well as
// how long each frame claimed to be.
struct Recorder : DisplayLinkProtocol {
    std::vector<double> frames;
    void refresh(double seconds) override { frames.push_back(seconds); }
};

class RKDisplayLinkTest : public test::ShellUiTest {};

TEST_F(RKDisplayLinkTest, CallsOncePerFrameWithTheTimeSinceTheStart) {
    auto target = std::make_shared<Recorder>();
    auto link = RKDisplayLink::initDisplayLink(target);
    advance(1.0);  // a stopped driver calls nothing, and this time is not counted later
    EXPECT_TRUE(target->frames.empty());
    link->startDisplayLink();
    advance(0.5);
    ASSERT_EQ(target->frames.size(), 30u);
    for (double dt : target->frames) EXPECT_NEAR(dt, kFrame, 1e-9);
}

TEST_F(RKDisplayLinkTest, SecondStartKeepsOneTimerAndOnlyResetsTheFrameTime) {
    auto target = std::make_shared<Recorder>();
    auto link = RKDisplayLink::initDisplayLink(target);
    link->startDisplayLink();
    advance(0.01);
    // The second start comes between two frames. The running timer keeps its beat, so the next
    // call still falls at kFrame, but its time is counted from here and is shorter by the 0.01 s.
    link->startDisplayLink();
    advance(kFrame - 0.01);
    ASSERT_EQ(target->frames.size(), 1u);
    EXPECT_NEAR(target->frames[0], kFrame - 0.01, 1e-9);
    advance(1.0 - kFrame);
    // One second in total gives 60 calls. A second timer beside the first would give about twice
    // as many.
    EXPECT_EQ(target->frames.size(), 60u);
}

TEST_F(RKDisplayLinkTest, StopStopsAndARestartCountsFromTheRestart) {
    auto target = std::make_shared<Recorder>();
    auto link = RKDisplayLink::initDisplayLink(target);
    link->stopDisplayLink();  // stopping a stopped driver does nothing
    EXPECT_FALSE(link->isRunning());
    link->startDisplayLink();
    advance(0.1);
    link->stopDisplayLink();
    const size_t before = target->frames.size();
    advance(2.0);
    EXPECT_EQ(target->frames.size(), before);
    link->startDisplayLink();
    // The first frame comes one full interval after the restart and reports just that interval,
    // not the 2 s spent stopped.
    advance(kFrame);
    ASSERT_EQ(target->frames.size(), before + 1);
    EXPECT_NEAR(target->frames.back(), kFrame, 1e-9);
}

TEST_F(RKDisplayLinkTest, InactiveFramesAreDroppedWithTheirTime) {
    auto target = std::make_shared<Recorder>();
    auto link = RKDisplayLink::initDisplayLink(target);
    link->startDisplayLink();
    advance(0.1);
    const size_t before = target->frames.size();
    // The driver is not stopped in these states: its frames are swallowed, and their time must be
    // forgotten too, or the first active frame would include the 6 s away.
    for (auto state : {platform::ApplicationState::Inactive, platform::ApplicationState::Background}) {
        platform::RunLoop::main().setApplicationState(state);
        advance(3.0);
        EXPECT_EQ(target->frames.size(), before);
    }
    platform::RunLoop::main().setApplicationState(platform::ApplicationState::Active);
    // 0.1 s and 3 s are whole numbers of frames, so one more interval brings exactly one call.
    advance(kFrame);
    ASSERT_EQ(target->frames.size(), before + 1);
    EXPECT_NEAR(target->frames.back(), kFrame, 1e-9);
}

TEST_F(RKDisplayLinkTest, DoesNotKeepItsTargetAliveAndStopsWhenItGoes) {
    auto target = std::make_shared<Recorder>();
    std::weak_ptr<Recorder> weak = target;
    auto link = RKDisplayLink::initDisplayLink(target);
    link->startDisplayLink();
    advance(0.1);
    target.reset();
    EXPECT_TRUE(weak.expired());
    // The driver learns that its target has gone when a frame next falls due, so time has to pass
    // before it reports itself stopped.
    advance(0.1);
    EXPECT_FALSE(link->isRunning());
    link->startDisplayLink();  // a driver whose target has gone stays stopped
    EXPECT_FALSE(link->isRunning());
}

TEST_F(RKDisplayLinkTest, FactoryDriverOwnedByItsTargetStopsWithIt) {
    struct Owner : Recorder {
        // The factory takes a plain reference, so here the owner must outlive the driver. Holding
        // the driver as a member ensures it: members of Owner are destroyed before the Recorder
        // base, so the driver goes while the frames vector still exists.
        std::unique_ptr<DisplayLinkDriver> link = RKDisplayLink::factory()(*this);
    };
    auto owner = std::make_unique<Owner>();
    owner->link->startDisplayLink();
    advance(0.05);
    EXPECT_EQ(owner->frames.size(), 3u);
    owner.reset();  // the driver goes with its owner; no frame reaches the freed owner
    advance(0.5);
}

TEST_F(RKDisplayLinkTest, AStalledClockGivesABoundedFrameTime) {
    auto clock = std::make_shared<test::ManualClock>();
    // The main loop is replaced before the driver is made and started, so that its timer runs on
    // this clock, which can jump without the loop being pumped.
    platform::RunLoop::resetMain(clock);
    auto target = std::make_shared<Recorder>();
    auto link = RKDisplayLink::initDisplayLink(target);
    link->startDisplayLink();
    clock->advance(0.35);  // nothing pumps the loop meanwhile
    platform::RunLoop::main().runFor(0.05);
    link->stopDisplayLink();
    ASSERT_FALSE(target->frames.empty());
    // Without the cap, whatever moves by the frame time would leap ahead after a stall.
    EXPECT_DOUBLE_EQ(target->frames.front(), RKDisplayLink::kMaxFrameSeconds);  // not the 0.35 s stall
    for (double dt : target->frames) {
        // Zero is allowed, since a frame that follows the stall may come with no time in between,
        // but time must never run backwards.
        EXPECT_GE(dt, 0.0);
        EXPECT_LE(dt, RKDisplayLink::kMaxFrameSeconds);
    }
}

}  // namespace
}  // namespace velmora
