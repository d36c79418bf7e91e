// A sound device whose open does not return until released, as when the sound server is
// stuck on a lock another program holds: put in as the sound engine's factory for the
// object's life. The engine the open finally gives tells when it was closed; a test
// waits for that (bounded) before it ends, so no opening thread outlives it.
#pragma once
#include <atomic>
#include <chrono>
#include <future>
#include <memory>

#include "platform/audio/RecordingSoundEngine.h"
#include "platform/audio/SoundEngine.h"

namespace velmora::test {

class StuckSoundDevice {
public:
    StuckSoundDevice() {
        platform::SoundEngine::setFactory([gate = gate_, opens = opens_, closed = closed_] {
            const bool first = ++*opens == 1;
            gate.wait();
            // Only the first engine reports its closing (a second open is the tests' to catch).
            return first ? std::make_shared<ClosingEngine>(closed)
                         : std::make_shared<platform::RecordingSoundEngine>();
        });
    }
    ~StuckSoundDevice() {
        release();
        if (*opens_ > 0) closedAfterRelease();
        platform::SoundEngine::setFactory({});
    }
    StuckSoundDevice(const StuckSoundDevice&) = delete;
    StuckSoundDevice& operator=(const StuckSoundDevice&) = delete;

    // Lets the open return (with an engine of its own).
    void release() {
        if (!released_) opened_.set_value();
        released_ = true;
    }
    // Releases the open and waits (at most 30 s) until the engine it gave was closed and the
    // thread that opened it has ended; true when it was.
    bool closedAfterRelease() {
        release();
        return closedFuture_.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    }
    int opens() const { return *opens_; }

private:
    // Made ready only when the thread that closed the engine has ended.
    class ClosingEngine : public platform::RecordingSoundEngine {
    public:
        explicit ClosingEngine(std::shared_ptr<std::promise<void>> closed) : closed_(std::move(closed)) {}
        ~ClosingEngine() override { closed_->set_value_at_thread_exit(); }

    private:
        std::shared_ptr<std::promise<void>> closed_;
    };

    std::promise<void> opened_;
    std::shared_future<void> gate_ = opened_.get_future().share();
    bool released_ = false;
    std::shared_ptr<std::atomic<int>> opens_ = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::promise<void>> closed_ = std::make_shared<std::promise<void>>();
    std::future<void> closedFuture_ = closed_->get_future();
};

}  // namespace velmora::test
