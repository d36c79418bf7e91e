// The quit signals handed over as a request to quit: each of the three reaches the callback
// on the listening thread; a burst of them, of one kind or mixed, quits once and never ends
// the process, not even once the object has gone; the earlier handling comes back when no
// quit was asked; and only the time limit ends a process whose close hangs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <future>
#include <vector>

#include "platform/process/QuitSignals.h"

namespace velmora::platform {
namespace {

// The handler a signal has now.
void (*handlerOf(int signal))(int) {
    struct sigaction current {};
    sigaction(signal, nullptr, &current);
    return current.sa_handler;
}

void earlierHandler(int) {}

TEST(QuitSignals, EachSignalReachesTheCallbackAndLeavesTheSignalsIgnoredOnceTheObjectGoes) {
    for (const int signal : QuitSignals::kSignals) {
        SCOPED_TRACE(signal);
        auto before = std::signal(signal, earlierHandler);
        {
            std::promise<int> heard;
            std::future<int> received = heard.get_future();
            QuitSignals signals([&heard](int number) { heard.set_value(number); });
            ASSERT_EQ(std::raise(signal), 0);
            ASSERT_EQ(received.wait_for(std::chrono::seconds(30)), std::future_status::ready);
            EXPECT_EQ(received.get(), signal);
        }
        // The process was asked to end: a later signal must not end it some other way.
        EXPECT_EQ(handlerOf(signal), SIG_IGN);
        std::signal(signal, before);
    }
}

TEST(QuitSignals, WithoutAQuitTheEarlierHandlingComesBack) {
    std::vector<void (*)(int)> before;
    for (const int signal : QuitSignals::kSignals) before.push_back(std::signal(signal, earlierHandler));
    {
        QuitSignals signals([](int) {});
    }
    for (size_t i = 0; i < QuitSignals::kSignals.size(); ++i) {
        EXPECT_EQ(handlerOf(QuitSignals::kSignals[i]), earlierHandler) << QuitSignals::kSignals[i];
        std::signal(QuitSignals::kSignals[i], before[i]);
    }
}

TEST(QuitSignalsDeathTest, ABurstOfSignalsQuitsOnceAndNeverEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // the program has threads running
    const std::vector<std::vector<int>> bursts = {
        {SIGHUP, SIGHUP},  // a terminal closed
        {SIGTERM, SIGINT},
        {SIGINT, SIGINT, SIGINT},
        {SIGTERM, SIGHUP, SIGINT, SIGTERM, SIGHUP},
    };
    for (const auto& burst : bursts) {
        SCOPED_TRACE(burst.size());
        // The exit status is the number of quits asked.
        EXPECT_EXIT(
            {
                std::atomic<int> quits{0};
                {
                    QuitSignals signals([&quits](int) { ++quits; });
                    for (const int signal : burst) std::raise(signal);
                }                           // every signal raised has been heard by now
                std::raise(burst.front());  // after the close: the process still ends its own way
                std::_Exit(quits);
            },
            ::testing::ExitedWithCode(1), "");
    }
}

TEST(QuitSignalsDeathTest, ACloseThatHangsIsEndedByTheTimeLimitNotByASecondSignal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            QuitSignals signals([](int) {}, 0.2);
            std::raise(SIGTERM);
            std::raise(SIGTERM);
            for (;;) pause();  // the close never finishes
        },
        ::testing::KilledBySignal(SIGTERM), "Signal 15: the close has not finished 0.2 s after it");
}

}  // namespace
}  // namespace velmora::platform
