// Stepped work: the steps run in order, each as a main-queue block of its own with other
// queued work between them, one per pump of a real loop, and `done` once after the last.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runloop/RunLoop.h"
#include "platform/runloop/SteppedWork.h"
#include "support/ManualClock.h"

using namespace velmora::platform;

namespace {

class SteppedWorkTest : public ::testing::Test {
protected:
    void SetUp() override { RunLoop::resetMain(); }
    void TearDown() override { RunLoop::resetMain(); }
    RunLoop& loop = RunLoop::main();
    std::vector<std::string> ran;
};

}  // namespace

TEST_F(SteppedWorkTest, StepsRunInOrderWithWorkQueuedMeanwhileBetweenThem) {
    std::vector<RunLoop::Block> steps;
    for (const std::string name : {"a", "b", "c"}) {
        steps.push_back([this, name] {
            ran.push_back(name);
            loop.post([this, name] { ran.push_back("after " + name); });
        });
    }
    steps.insert(steps.begin() + 1, RunLoop::Block{});  // an empty step does nothing
    SteppedWork::start(loop, std::move(steps), [this] { ran.push_back("done"); });
    EXPECT_TRUE(ran.empty());  // nothing runs before the loop turns

    loop.advance(0);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "after a", "b", "after b", "c", "after c", "done"}));
    loop.advance(1);
    EXPECT_EQ(ran.size(), 7u);  // done ran once
}

TEST_F(SteppedWorkTest, NoStepsStillReportDone) {
    int done = 0;
    SteppedWork::start(loop, {}, [&] { ++done; });
    loop.advance(0);
    EXPECT_EQ(done, 1);
}

TEST(SteppedWorkReal, EachPumpOfARealLoopRunsOneStep) {
    auto clock = std::make_shared<velmora::test::ManualClock>();
    RunLoop loop(clock);
    int stepsRun = 0;
    bool done = false;
    // Every step takes a moment, as real work does.
    const RunLoop::Block step = [&] {
        ++stepsRun;
        clock->advance(0.001);
    };
    SteppedWork::start(loop, std::vector<RunLoop::Block>(4, step), [&] { done = true; });
    for (int pump = 1; pump <= 4; ++pump) {
        loop.runUntilIdle();
        EXPECT_EQ(stepsRun, pump);
        EXPECT_FALSE(done);
    }
    loop.runUntilIdle();
    EXPECT_TRUE(done);
}
