#include "support/LogGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace velmora::test {

struct ExpectedLine {
    platform::LogLevel level;
    std::string text;
    std::atomic<int> seen{0};
};

namespace {

bool judged(platform::LogLevel level) {
    return level == platform::LogLevel::Error || level == platform::LogLevel::Warning;
}

// What the guard watches during one test. Lines may come from background threads.
class Watch {
public:
    static Watch& shared() {
        static Watch watch;
        return watch;
    }

    void begin() {
        std::lock_guard lock(mutex_);
        unexpected_.clear();
        active_ = true;
        previous_ = platform::setLogSink(
            [this](platform::LogLevel level, std::string_view line) { take(level, line); });
    }

    std::vector<std::string> end() {
        platform::setLogSink(std::move(previous_));
        std::lock_guard lock(mutex_);
        active_ = false;
        expected_.clear();
        return std::move(unexpected_);
    }

    bool add(const std::shared_ptr<ExpectedLine>& expected) {
        std::lock_guard lock(mutex_);
        if (active_) expected_.push_back(expected);
        return active_;
    }

    void remove(const ExpectedLine* expected) {
        std::lock_guard lock(mutex_);
        std::erase_if(expected_, [&](const auto& e) { return e.get() == expected; });
    }

private:
    void take(platform::LogLevel level, std::string_view line) {
        if (judged(level)) {
            std::lock_guard lock(mutex_);
            auto match = std::find_if(expected_.begin(), expected_.end(), [&](const auto& e) {
                return e->level == level && line.find(e->text) != std::string_view::npos;
            });
            if (match != expected_.end()) {
                ++(*match)->seen;
            } else {
                unexpected_.push_back(std::string(platform::logLevelName(level)) + ": " + std::string(line));
            }
        }
        if (previous_) {
            previous_(level, line);
        } else {
            platform::writeLogToConsole(level, line);
        }
    }

    std::mutex mutex_;
    bool active_ = false;
    platform::LogSink previous_;
    std::vector<std::shared_ptr<ExpectedLine>> expected_;
    std::vector<std::string> unexpected_;
};

class GuardListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { Watch::shared().begin(); }
    void OnTestEnd(const ::testing::TestInfo&) override {
        for (const std::string& line : Watch::shared().end())
            ADD_FAILURE() << "Unexpected log line: " << line;
    }
};

}  // namespace

bool installLogGuard() {
    auto& listeners = ::testing::UnitTest::GetInstance()->listeners();
    // The check runs before the result is printed, so a failure it adds shows with its test.
    ::testing::TestEventListener* printer = listeners.Release(listeners.default_result_printer());
    listeners.Append(new GuardListener);
    if (printer) listeners.Append(printer);
    return true;
}

ExpectedLog::ExpectedLog(platform::LogLevel level, std::string text)
    : impl_(std::make_shared<ExpectedLine>()) {
    impl_->level = level;
    impl_->text = std::move(text);
    if (!Watch::shared().add(impl_))
        ADD_FAILURE() << "ExpectedLog needs VELMORA_FAIL_ON_UNEXPECTED_LOG() in the program";
}

ExpectedLog::~ExpectedLog() {
    Watch::shared().remove(impl_.get());
    if (impl_->seen == 0)
        ADD_FAILURE() << "Declared log line never came: " << platform::logLevelName(impl_->level)
                      << " containing \"" << impl_->text << "\"";
}

int ExpectedLog::seen() const {
    return impl_->seen;
}

}  // namespace velmora::test
