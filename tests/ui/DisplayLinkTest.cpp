// The display link: run-loop frames, clamped frame times, active state only, weak owner.
#include <limits>
#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/DisplayLink.h"

namespace velmora::platform::ui::test {

namespace {
class Owner {
public:
    std::vector<double> frames;
    void refresh(double seconds) { frames.push_back(seconds); }
};
}  // namespace

class DisplayLinkTest : public UiTest {};

TEST_F(DisplayLinkTest, CallsEachFrameWithTheTimeSinceThePrevious) {
    auto owner = std::make_shared<Owner>();
    auto link = DisplayLink::forOwner(owner, &Owner::refresh);
    advance(0.1);
    EXPECT_TRUE(owner->frames.empty());  // nothing before start
    link->start();
    link->start();  // a second start makes no second timer
    advance(0.5);
    EXPECT_EQ(owner->frames.size(), 30u);
    double total = 0;
    for (double f : owner->frames) total += f;
    EXPECT_NEAR(total, 0.5, 1e-6);
    link->stop();
    link->stop();
    advance(0.5);
    EXPECT_EQ(owner->frames.size(), 30u);
    // Restarted later: the first frame counts from the new start.
    advance(3);
    link->start();
    advance(DisplayLink::kFrameInterval);
    EXPECT_NEAR(owner->frames.back(), DisplayLink::kFrameInterval, 1e-6);
}

TEST_F(DisplayLinkTest, DropsFramesWhileInactiveWithoutPassingOnTheTimeAway) {
    auto owner = std::make_shared<Owner>();
    auto link = DisplayLink::forOwner(owner, &Owner::refresh);
    link->start();
    advance(0.1);
    const size_t before = owner->frames.size();
    RunLoop::main().setApplicationState(ApplicationState::Background);
    advance(5);
    EXPECT_EQ(owner->frames.size(), before);
    RunLoop::main().setApplicationState(ApplicationState::Active);
    advance(DisplayLink::kFrameInterval);
    ASSERT_EQ(owner->frames.size(), before + 1);
    EXPECT_LT(owner->frames.back(), 0.02);
}

// Away from the foreground the link keeps nothing scheduled, so an idle frame loop sleeps
// until input; a link started or stopped meanwhile is followed on the way back.
TEST_F(DisplayLinkTest, LeavesNothingScheduledInTheBackgroundAndResumesOnReturn) {
    auto& loop = RunLoop::main();
    int frames = 0;
    DisplayLink link([&](double) { ++frames; });
    DisplayLink startedAway([&](double) { ++frames; });
    DisplayLink stoppedAway([&](double) { ++frames; });
    link.start();
    stoppedAway.start();
    loop.setApplicationState(ApplicationState::Background);
    startedAway.start();
    stoppedAway.stop();
    EXPECT_EQ(loop.nextDueTime(), std::numeric_limits<double>::infinity());
    EXPECT_TRUE(link.isRunning());
    EXPECT_TRUE(startedAway.isRunning());
    EXPECT_FALSE(stoppedAway.isRunning());
    advance(5);
    EXPECT_EQ(frames, 0);

    for (auto state : {ApplicationState::Inactive, ApplicationState::Active}) loop.setApplicationState(state);
    EXPECT_NEAR(loop.nextDueTime() - loop.now(), DisplayLink::kFrameInterval, 1e-9);
    advance(DisplayLink::kFrameInterval);
    EXPECT_EQ(frames, 2);  // the two running links, not the stopped one
    link.stop();
    startedAway.stop();
    EXPECT_EQ(loop.nextDueTime(), std::numeric_limits<double>::infinity());
}

TEST_F(DisplayLinkTest, FrameTimeIsNeverNegativeOrHuge) {
    std::vector<double> frames;
    DisplayLink link([&](double s) { frames.push_back(s); });
    // A clock that stalls for 30 s, then steps back (as a reset clock would), then runs on.
    std::vector<double> clock{10.0, 40.0, 39.0, 39.01};
    size_t reads = 0;
    link.setTimeSource([&] { return clock[std::min(reads++, clock.size() - 1)]; });
    link.start();
    advance(3 * DisplayLink::kFrameInterval);
    EXPECT_EQ(frames, (std::vector<double>{DisplayLink::kMaxFrameSeconds, 0.0, 39.01 - 39.0}));
}

TEST_F(DisplayLinkTest, RestartsAfterTheRunLoopDroppedItsTimer) {
    int frames = 0;
    DisplayLink link([&](double) { ++frames; });
    link.start();
    RunLoop::resetMain();
    EXPECT_FALSE(link.isRunning());
    link.start();
    advance(0.1);
    EXPECT_EQ(frames, 6);
}

TEST_F(DisplayLinkTest, DoesNotKeepItsOwnerAliveAndStopsWhenItGoes) {
    auto owner = std::make_shared<Owner>();
    std::weak_ptr<Owner> weak = owner;
    auto link = DisplayLink::forOwner(owner, &Owner::refresh);
    link->start();
    advance(0.05);
    owner.reset();
    EXPECT_TRUE(weak.expired());
    advance(0.05);
    EXPECT_FALSE(link->isRunning());
    link->start();  // an ownerless link stays stopped
    EXPECT_FALSE(link->isRunning());
}

TEST_F(DisplayLinkTest, DestroyingTheLinkStopsItsFrames) {
    int frames = 0;
    {
        DisplayLink link([&](double) { ++frames; });
        link.start();
        advance(0.05);
    }
    const int seen = frames;
    advance(1);
    EXPECT_EQ(frames, seen);
}

}  // namespace velmora::platform::ui::test
