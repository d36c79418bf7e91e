// A thread that may get stuck outside the game: waited for only as long as asked, left to
// end on its own when its owner goes while it still works, joined when it has returned.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>

#include "platform/process/LeavableThread.h"
#include "support/TestSupport.h"

namespace velmora::platform {
namespace {

TEST(LeavableThread, AStuckWorkIsWaitedForOnlyAsLongAsAskedAndLeftBehind) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // Made ready only once the thread itself has ended.
    auto ended = std::make_shared<std::promise<void>>();
    std::future<void> threadEnded = ended->get_future();
    {
        LeavableThread thread([released, ended] {
            released.wait();
            ended->set_value_at_thread_exit();
        });
        EXPECT_FALSE(thread.waitFor(0.01));
        EXPECT_FALSE(thread.waitFor(-1));  // nothing, not for ever
    }                                      // going while the work is stuck: its owner does not wait
    release.set_value();
    EXPECT_EQ(threadEnded.wait_for(std::chrono::seconds(30)), std::future_status::ready);
}

TEST(LeavableThread, AWorkThatReturnsOrThrowsIsWaitedForUntilItReturns) {
    test::CapturedLog log;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    LeavableThread finishing([released] { released.wait(); });
    LeavableThread throwing([] { throw std::runtime_error("no device"); });
    release.set_value();
    EXPECT_TRUE(finishing.waitFor(30));
    EXPECT_TRUE(throwing.waitFor(30));
    EXPECT_TRUE(log.contains("Thread work failed: no device"));
}

}  // namespace
}  // namespace velmora::platform
