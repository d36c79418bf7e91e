// The quit signals handed over as a request to quit: each of the three reaches the callback
// on the listening thread, the earlier handling comes back when the object goes, and a
// second signal of a kind ends the process the default way.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <future>

#include "platform/process/QuitSignals.h"

namespace velmora::platform {
namespace {

// The handler a signal has now.
void (*handlerOf(int signal))(int) {
    struct sigaction current {};
    sigaction(signal, nullptr, &current);
    return current.sa_handler;
}

TEST(QuitSignals, EachSignalReachesTheCallbackAndTheEarlierHandlingComesBack) {
    for (const int signal : QuitSignals::kSignals) {
        SCOPED_TRACE(signal);
        auto before = std::signal(signal, SIG_IGN);  // an earlier handling to come back
        {
            std::promise<int> heard;
            std::future<int> received = heard.get_future();
            QuitSignals signals([&heard](int number) { heard.set_value(number); });
            ASSERT_EQ(std::raise(signal), 0);
            ASSERT_EQ(received.wait_for(std::chrono::seconds(30)), std::future_status::ready);
            EXPECT_EQ(received.get(), signal);
        }
        EXPECT_EQ(handlerOf(signal), SIG_IGN);
        std::signal(signal, before);
    }
}

TEST(QuitSignalsDeathTest, ASecondSignalOfAKindEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // the program has threads running
    for (const int signal : QuitSignals::kSignals) {
        SCOPED_TRACE(signal);
        EXPECT_EXIT(
            {
                QuitSignals signals([](int) {});
                std::raise(signal);  // asks to quit
                std::raise(signal);  // the program did not get to quit: it ends
            },
            ::testing::KilledBySignal(signal), "");
    }
}

}  // namespace
}  // namespace velmora::platform
