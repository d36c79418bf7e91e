// The store files' writer thread.
#include "platform/store/StoreWriter.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <new>

#include "platform/log/Log.h"
#include "platform/process/ThreadPriority.h"
#include "platform/process/WaitDuration.h"
#include "platform/settings/Settings.h"

namespace velmora::platform {

namespace {
StoreWriter* sharedWriter = nullptr;
}  // namespace

StoreWriter& StoreWriter::shared() {
    static StoreWriter* writer = [] {
        sharedWriter = new StoreWriter();
        // A child process (tests that kill writers, helper programs) must not inherit a
        // lock held by a thread it does not have.
        pthread_atfork(&StoreWriter::prepareFork, &StoreWriter::parentAfterFork,
                       &StoreWriter::childAfterFork);
        return sharedWriter;
    }();
    return *writer;
}

void StoreWriter::prepareFork() {
    sharedWriter->mutex_.lock();
}

void StoreWriter::parentAfterFork() {
    sharedWriter->mutex_.unlock();
}

// The parent's work stays the parent's; the child starts empty and makes a thread of its
// own on its first write.
void StoreWriter::childAfterFork() {
    StoreWriter* writer = sharedWriter;
    writer->queue_.clear();
    writer->busy_ = false;
    (void)writer->thread_.release();  // that thread does not exist here
    new (&writer->changed_) std::condition_variable();
    writer->mutex_.unlock();
}

StoreWriter::StoreWriter() = default;

StoreWriter::~StoreWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_) thread_->join();
}

void StoreWriter::startThreadLocked() {
    if (!thread_) thread_ = std::make_unique<std::thread>([this] { run(); });
}

std::future<bool> StoreWriter::enqueue(const void* owner, Step step, Write write, Written written) {
    std::promise<bool> done;
    auto result = done.get_future();
    {
        std::lock_guard lock(mutex_);
        auto waiting =
            std::find_if(queue_.begin(), queue_.end(), [owner](const Work& w) { return w.owner == owner; });
        if (waiting == queue_.end()) {
            queue_.push_back(Work{owner, {}, {}, {}, {}});
            waiting = std::prev(queue_.end());
        }
        startThreadLocked();
        if (step) waiting->steps.push_back(std::move(step));
        waiting->write = std::move(write);
        waiting->waiters.push_back(std::move(done));
        if (written) waiting->written.push_back(std::move(written));
    }
    changed_.notify_all();
    return result;
}

void StoreWriter::flush() {
    const double slow = Settings::current().slowSaveSeconds;
    const auto idle = [this] { return queue_.empty() && !busy_; };
    std::unique_lock lock(mutex_);
    if (changed_.wait_for(lock, waitDuration(slow), idle)) return;
    lock.unlock();
    logWarning("The player's files are still being written after %.1f s: waiting for them", slow);
    const auto began = std::chrono::steady_clock::now();
    lock.lock();
    changed_.wait(lock, idle);
    lock.unlock();
    const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - began;
    logInfo("The player's files were written after %.1f s", slow + waited.count());
}

void StoreWriter::run() {
    // A save's encryption and text run while the next frames are drawn.
    ThreadPriority::lowerCallingThread();
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, nothing left
        Work work = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        lock.unlock();
        for (auto& step : work.steps) step();
        const bool ok = work.write();
        for (auto& tell : work.written) tell(ok);
        for (auto& waiter : work.waiters) waiter.set_value(ok);
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

}  // namespace velmora::platform
