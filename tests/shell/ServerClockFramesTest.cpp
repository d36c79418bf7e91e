// The server clock under the real frame loop: a synced, running clock on a still screen
// draws no frame and wakes nothing, while every read still gives the time moved on.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "foundation/ServerDateSession.h"
#include "ui/FrameLoopFixture.h"

namespace velmora::platform::ui::test {
namespace {

const Date kServerTime = Date::fromSecondsSince1970(1.8e9);

class ServerClockFramesTest : public FrameLoopFixture {
protected:
    void SetUp() override {
        FrameLoopFixture::SetUp();
        ServerDateSession::setTimeSource([] { return std::optional<Date>(kServerTime); });
    }
    void TearDown() override {
        clock.applicationDidEnterBackground();
        ServerDateSession::setTimeSource({});
        FrameLoopFixture::TearDown();
    }

    ServerDateSession clock;
};

TEST_F(ServerClockFramesTest, ARunningClockOnAStillScreenDrawsNothing) {
    clock.syncWithServer();
    RunLoop::main().waitForBackground();
    ASSERT_TRUE(clock.isRunning());
    turns(1);  // the frame for the sync's answer
    const uint64_t drawn = renderer.frames();
    host.waits.clear();

    turns(5);
    EXPECT_EQ(renderer.frames(), drawn);
    // Nothing to wake for: the loop sleeps until input comes.
    EXPECT_EQ(host.waits, std::vector<double>(5, FrameLoop::kForever));

    RunLoop::main().advance(30.0);  // as the real clock would while the loop sleeps
    turns(1);
    EXPECT_EQ(renderer.frames(), drawn);
    EXPECT_NEAR(clock.getServerDate()->secondsSince(kServerTime), 30.0, 1e-6);
    EXPECT_FALSE(window->needsDisplay());
}

}  // namespace
}  // namespace velmora::platform::ui::test
