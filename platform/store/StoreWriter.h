// The one thread that writes the player's store files, so no frame waits for a disk.
// Work for one file is queued as steps (changes to make in memory first, such as
// encrypting a saved career) followed by one write; while that work waits, later work for
// the same file joins it, so a burst of option changes costs one write. Files are written
// in the order their work was first queued, each through the atomic writer, so a crash
// leaves the old file or the new one.
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace velmora::platform {

class StoreWriter {
public:
    using Step = std::function<void()>;
    using Write = std::function<bool()>;
    using Written = std::function<void(bool ok)>;

    // The process-wide writer (never destroyed: quitting calls flush()).
    // One per process: the one writer thread.
    static StoreWriter& shared();

    StoreWriter();
    ~StoreWriter();  // finishes the queued work first
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    // Queues `step` (may be empty) and then `write` for the file `owner` stands for. When
    // work for `owner` is still waiting, the step joins it and its write is the one kept.
    // The future gives the write's result; `written` (may be empty) hears it on the writer
    // thread.
    std::future<bool> enqueue(const void* owner, Step step, Write write, Written written = {});
    // Returns once every queued write has finished (quitting, reads that must see a save);
    // a wait longer than the settings' slowSaveSeconds is logged, never cut short.
    void flush();

private:
    static void prepareFork();
    static void parentAfterFork();
    static void childAfterFork();
    struct Work {
        const void* owner = nullptr;
        std::vector<Step> steps;
        Write write;
        std::vector<std::promise<bool>> waiters;
        std::vector<Written> written;
    };

    void run();
    void startThreadLocked();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Work> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    // A forked child has the shared writer's state but not its thread; it starts its own.
    std::unique_ptr<std::thread> thread_;
};

}  // namespace velmora::platform
