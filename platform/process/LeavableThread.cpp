#include "platform/process/LeavableThread.h"

#include <exception>
#include <utility>

#include "platform/log/Log.h"
#include "platform/process/WaitDuration.h"

namespace velmora::platform {

LeavableThread::LeavableThread(std::function<void()> work) : state_(std::make_shared<State>()) {
    // The thread holds the state itself: it may outlive this object.
    thread_ = std::thread([state = state_, work = std::move(work)] {
        try {
            work();
        } catch (const std::exception& e) {
            logError("Thread work failed: %s", e.what());
        } catch (...) {
            logError("Thread work failed");
        }
        std::lock_guard lock(state->mutex);
        state->returned = true;
        state->changed.notify_all();
    });
}

LeavableThread::~LeavableThread() {
    if (waitFor(0))
        thread_.join();  // only the end of the thread itself is left
    else
        thread_.detach();
}

bool LeavableThread::waitFor(double seconds) {
    std::unique_lock lock(state_->mutex);
    return state_->changed.wait_for(lock, waitDuration(seconds), [this] { return state_->returned; });
}

}  // namespace velmora::platform
