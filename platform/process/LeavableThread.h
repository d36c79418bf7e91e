// A thread for work that can get stuck outside the game: a sound server holding a lock, a
// disk that stopped answering. Whoever waits for it says for how long (waitFor), and an
// owner that goes while the work is still running leaves the thread to end on its own
// instead of joining it, so neither a frame nor quitting can wait on it for ever.
#pragma once
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace velmora::platform {

class LeavableThread {
public:
    // Starts the work at once. A work that throws counts as returned (the error is logged).
    explicit LeavableThread(std::function<void()> work);
    // Joins a thread whose work has returned; one still working is detached.
    ~LeavableThread();
    LeavableThread(const LeavableThread&) = delete;
    LeavableThread& operator=(const LeavableThread&) = delete;

    // Waits at most `seconds` (of real time) for the work to return; true once it has.
    bool waitFor(double seconds);

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        bool returned = false;
    };
    std::shared_ptr<State> state_;
    std::thread thread_;
};

}  // namespace velmora::platform
