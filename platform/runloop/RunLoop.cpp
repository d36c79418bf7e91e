// The main run loop: one schedule of timed items (timers, delayed and posted blocks) kept
// in integer nanoseconds so virtual time adds up exactly, a small worker pool for background
// work, and the application state with its observers.
#include "platform/runloop/RunLoop.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <exception>
#include <limits>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/log/Log.h"
#include "platform/process/ThreadPriority.h"

namespace velmora::platform {

namespace {

using Nanos = int64_t;

constexpr double kNanosPerSecond = 1e9;
// A repeating timer never fires more often than this, so a zero or negative interval
// cannot stall advance() or the frame loop.
constexpr double kMinimumRepeatSeconds = 0.0001;
// Delays beyond about a century mean "never" in practice and keep the sums in range.
constexpr double kMaximumDelaySeconds = 3.0e9;
constexpr Nanos kNever = std::numeric_limits<Nanos>::max();

Nanos toNanos(double seconds) {
    if (!(seconds > 0)) return 0;  // also catches NaN
    return static_cast<Nanos>(std::llround(std::min(seconds, kMaximumDelaySeconds) * kNanosPerSecond));
}

Nanos addSaturating(Nanos a, Nanos b) {
    return (b > 0 && a > kNever - b) ? kNever : a + b;
}

// Fire `count` of a timer started at `start`: computed from the interval in seconds each
// time, so neither summing nor rounding the interval to nanoseconds lets it drift.
Nanos fireTime(Nanos start, int64_t count, double interval) {
    double offset = static_cast<double>(count) * interval;
    if (offset > kMaximumDelaySeconds) return kNever;
    return addSaturating(start, toNanos(offset));
}

double toSeconds(Nanos nanos) {
    return static_cast<double>(nanos) / kNanosPerSecond;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Timer

struct Timer::State {
    double interval = 0;        // as asked
    double repeatInterval = 0;  // as used: at least the minimum
    bool repeats = false;
    bool housekeeping = false;  // not counted in itemsRun
    Nanos start = 0;            // fire n is due at start + n * repeatInterval
    int64_t fires = 0;
    std::atomic<bool> valid{true};
    std::mutex blockMutex;
    std::function<void(Timer&)> block;

    // Takes the block out while it runs, so invalidate() from inside it is safe.
    std::function<void(Timer&)> takeBlock() {
        std::lock_guard lock(blockMutex);
        return std::move(block);
    }
    void returnBlock(std::function<void(Timer&)> b) {
        std::lock_guard lock(blockMutex);
        if (valid.load()) block = std::move(b);
    }
    void invalidate() {
        valid.store(false);
        std::function<void(Timer&)> dropped;
        {
            std::lock_guard lock(blockMutex);
            dropped = std::move(block);
        }
        // `dropped` (and whatever it captured) goes here, outside the lock.
    }
};

Timer::Timer(std::shared_ptr<State> state) : state_(std::move(state)) {}
Timer::~Timer() = default;

void Timer::invalidate() {
    state_->invalidate();
}
bool Timer::isValid() const {
    return state_->valid.load();
}
double Timer::interval() const {
    return state_->interval;
}

// ---------------------------------------------------------------------------------------
// RunLoop internals

struct RunLoop::Impl {
    struct Item {
        Nanos due = 0;
        uint64_t order = 0;
        Block block;
        TimerPtr timer;
        std::shared_ptr<Timer::State> timerState;
    };
    // Heap order: earliest due first, then the order of scheduling.
    static bool later(const Item& a, const Item& b) {
        return a.due != b.due ? a.due > b.due : a.order > b.order;
    }

    std::atomic<Mode> mode;
    std::atomic<Nanos> virtualNow{0};
    // Real-mode time; replaced on a reset while other threads may read it, hence the lock.
    mutable std::mutex clockMutex;
    std::shared_ptr<RunLoopClock> clock;

    // The schedule; shared with every thread that posts.
    std::mutex mutex;
    std::condition_variable wake;
    std::vector<Item> heap;
    uint64_t nextOrder = 0;
    uint64_t generation = 0;  // bumped on every insertion, so a sleeping runFor wakes
    std::atomic<uint64_t> itemsRun{0};
    std::mutex wakeMutex;
    Block wakeHandler;

    // Background pool.
    std::mutex poolMutex;
    std::condition_variable poolWork;
    std::condition_variable poolIdle;
    std::deque<std::pair<Block, Block>> tasks;
    std::vector<std::thread> workers;
    size_t pending = 0;  // queued or running tasks whose `done` is not yet posted
    bool stopping = false;

    // Application state.
    std::atomic<ApplicationState> state{ApplicationState::Active};
    std::mutex observerMutex;
    std::vector<std::pair<int, StateObserver>> observers;
    int nextObserverId = 1;
    // Active time: what earlier active stretches added up to, and when the current one began.
    mutable std::mutex activeMutex;
    Nanos activeBefore = 0;
    Nanos activeSince = 0;

    Impl(Mode m, std::shared_ptr<RunLoopClock> c)
        : mode(m), clock(c ? std::move(c) : RunLoopClock::monotonic()) {}

    // Call with observerMutex held.
    std::vector<std::pair<int, StateObserver>>::iterator findObserver(int id) {
        return std::find_if(observers.begin(), observers.end(),
                            [id](const auto& entry) { return entry.first == id; });
    }

    std::shared_ptr<RunLoopClock> realClock() const {
        std::lock_guard lock(clockMutex);
        return clock;
    }

    Nanos nowNanos() const {
        if (mode.load() == Mode::Virtual) return virtualNow.load();
        return realClock()->now().count();
    }

    void schedule(Nanos due, Block block, TimerPtr timer = nullptr,
                  std::shared_ptr<Timer::State> state = nullptr) {
        {
            std::lock_guard lock(mutex);
            heap.push_back(Item{due, nextOrder++, std::move(block), std::move(timer), std::move(state)});
            std::push_heap(heap.begin(), heap.end(), later);
            ++generation;
        }
        wake.notify_all();
        std::lock_guard lock(wakeMutex);
        if (wakeHandler) wakeHandler();
    }

    TimerPtr scheduleTimer(double interval, bool repeats, std::function<void(Timer&)> block,
                           bool housekeeping) {
        auto state = std::make_shared<Timer::State>();
        state->housekeeping = housekeeping;
        state->interval = interval;
        state->repeats = repeats;
        state->repeatInterval = std::isfinite(interval) ? std::max(interval, 0.0) : 0.0;
        if (repeats) state->repeatInterval = std::max(state->repeatInterval, kMinimumRepeatSeconds);
        state->start = nowNanos();
        state->block = std::move(block);
        auto timer = std::make_shared<Timer>(state);
        schedule(fireTime(state->start, 1, state->repeatInterval), {}, timer, state);
        return timer;
    }

    // Takes the earliest item when it is due at or before `limit`.
    bool popDue(Nanos limit, Item& out) {
        std::lock_guard lock(mutex);
        if (heap.empty() || heap.front().due > limit) return false;
        std::pop_heap(heap.begin(), heap.end(), later);
        out = std::move(heap.back());
        heap.pop_back();
        return true;
    }

    // An invalidated timer never runs, so it must not wake a sleeping loop either: it leaves
    // the schedule here rather than when its time comes (nextDueTime() never names it).
    Nanos nextDue() {
        std::lock_guard lock(mutex);
        while (!heap.empty() && heap.front().timerState && !heap.front().timerState->valid.load()) {
            std::pop_heap(heap.begin(), heap.end(), later);
            heap.pop_back();
        }
        return heap.empty() ? kNever : heap.front().due;
    }

    void run(Item& item) {
        if (mode.load() == Mode::Virtual && item.due > virtualNow.load()) virtualNow.store(item.due);
        if (item.timer) {
            fire(item.timer, item.timerState);
        } else if (item.block) {
            ++itemsRun;
            Block block = std::move(item.block);
            block();
        }
    }

    void fire(const TimerPtr& timer, const std::shared_ptr<Timer::State>& state) {
        auto& s = *state;
        if (!s.valid.load()) return;
        if (!s.housekeeping) ++itemsRun;
        if (!s.repeats) {
            auto block = s.takeBlock();
            s.valid.store(false);
            if (block) block(*timer);
            return;
        }
        auto block = s.takeBlock();
        struct Restore {  // puts the block back even when it throws
            Timer::State& s;
            std::function<void(Timer&)>& b;
            ~Restore() { s.returnBlock(std::move(b)); }
        } restore{s, block};
        ++s.fires;
        if (block) block(*timer);
        if (s.valid.load()) rescheduleRepeat(timer, state);
    }

    void rescheduleRepeat(const TimerPtr& timer, const std::shared_ptr<Timer::State>& state) {
        auto& s = *state;
        Nanos due = fireTime(s.start, s.fires + 1, s.repeatInterval);
        if (mode.load() == Mode::Real) {
            // A loop that fell behind skips the missed fires rather than bursting through them.
            Nanos now = nowNanos();
            if (due <= now) {
                s.fires =
                    std::max(s.fires, static_cast<int64_t>(toSeconds(now - s.start) / s.repeatInterval));
                while ((due = fireTime(s.start, s.fires + 1, s.repeatInterval)) <= now) ++s.fires;
            }
        }
        // A fire beyond the end of time would come due forever at the same instant.
        if (due == kNever) return;
        schedule(due, {}, timer, state);
    }

    // Runs every item due at or before `limit`, including ones scheduled meanwhile; returns
    // how many ran.
    size_t runDueUntil(Nanos limit) {
        size_t ran = 0;
        Item item;
        while (popDue(limit, item)) {
            run(item);
            item = Item{};
            ++ran;
        }
        return ran;
    }

    // Background pool ------------------------------------------------------------------

    void startWorkersLocked() {
        if (!workers.empty()) return;
        unsigned hw = std::thread::hardware_concurrency();
        unsigned count = std::clamp(hw, 2u, 4u);
        for (unsigned i = 0; i < count; ++i) workers.emplace_back([this] { workerLoop(); });
    }

    void workerLoop() {
        ThreadPriority::lowerCallingThread();
        for (;;) {
            std::pair<Block, Block> task;
            {
                std::unique_lock lock(poolMutex);
                poolWork.wait(lock, [this] { return stopping || !tasks.empty(); });
                if (stopping) return;
                task = std::move(tasks.front());
                tasks.pop_front();
            }
            runTask(task.first, task.second);
            {
                std::lock_guard lock(poolMutex);
                --pending;
            }
            poolIdle.notify_all();
        }
    }

    void runTask(Block& work, Block& done) {
        try {
            if (work) work();
        } catch (const std::exception& e) {
            logError("Background work failed: %s", e.what());
        } catch (...) {
            logError("Background work failed");
        }
        // `done` still runs so whoever waits on it is not left waiting.
        if (done) schedule(nowNanos(), std::move(done));
    }

    void stopWorkers() {
        std::vector<std::thread> joining;
        {
            std::lock_guard lock(poolMutex);
            stopping = true;
            joining.swap(workers);
        }
        poolWork.notify_all();
        for (auto& t : joining) t.join();
        std::lock_guard lock(poolMutex);
        tasks.clear();
        pending = 0;
        stopping = false;
    }

    // Reset -----------------------------------------------------------------------------

    void clearSchedule() {
        std::vector<Item> dropped;
        {
            std::lock_guard lock(mutex);
            dropped.swap(heap);
        }
        for (auto& item : dropped)
            if (item.timer) item.timer->invalidate();
    }

    void reset(Mode m, std::shared_ptr<RunLoopClock> c) {
        stopWorkers();
        clearSchedule();
        {
            std::lock_guard lock(observerMutex);
            observers.clear();
        }
        mode.store(m);
        virtualNow.store(0);
        {
            std::lock_guard lock(clockMutex);
            clock = c ? std::move(c) : RunLoopClock::monotonic();
        }
        const Nanos started = nowNanos();
        std::lock_guard lock(activeMutex);
        state.store(ApplicationState::Active);
        activeBefore = 0;
        activeSince = started;
    }

    // Sets the state and closes or opens an active stretch; false when it was already set.
    bool changeState(ApplicationState to) {
        std::lock_guard lock(activeMutex);
        const ApplicationState from = state.exchange(to);
        if (from == to) return false;
        if (from == ApplicationState::Active)
            activeBefore += nowNanos() - activeSince;
        else if (to == ApplicationState::Active)
            activeSince = nowNanos();
        return true;
    }
    Nanos activeNanos() const {
        std::lock_guard lock(activeMutex);
        return state.load() == ApplicationState::Active ? activeBefore + nowNanos() - activeSince
                                                        : activeBefore;
    }
};

// ---------------------------------------------------------------------------------------
// RunLoop

RunLoop& RunLoop::main() {
    static RunLoop loop(Mode::Virtual);
    return loop;
}

void RunLoop::resetMain(Mode mode) {
    main().impl_->reset(mode, nullptr);
}

void RunLoop::resetMain(std::shared_ptr<RunLoopClock> clock) {
    main().impl_->reset(Mode::Real, std::move(clock));
}

RunLoop::RunLoop(Mode mode) : impl_(std::make_unique<Impl>(mode, nullptr)) {}

RunLoop::RunLoop(std::shared_ptr<RunLoopClock> clock)
    : impl_(std::make_unique<Impl>(Mode::Real, std::move(clock))) {}

RunLoop::~RunLoop() {
    impl_->stopWorkers();
    impl_->clearSchedule();
}

RunLoop::Mode RunLoop::mode() const {
    return impl_->mode.load();
}

double RunLoop::now() const {
    return toSeconds(impl_->nowNanos());
}

TimerPtr RunLoop::scheduleTimer(double interval, bool repeats, std::function<void(Timer&)> block) {
    return impl_->scheduleTimer(interval, repeats, std::move(block), false);
}

TimerPtr RunLoop::scheduleHousekeepingTimer(double interval, bool repeats,
                                            std::function<void(Timer&)> block) {
    return impl_->scheduleTimer(interval, repeats, std::move(block), true);
}

void RunLoop::dispatchAfter(double seconds, Block block) {
    impl_->schedule(addSaturating(impl_->nowNanos(), toNanos(seconds)), std::move(block));
}

void RunLoop::post(Block block) {
    impl_->schedule(impl_->nowNanos(), std::move(block));
}

void RunLoop::runInBackground(Block work, Block done) {
    {
        std::lock_guard lock(impl_->poolMutex);
        impl_->startWorkersLocked();
        impl_->tasks.emplace_back(std::move(work), std::move(done));
        ++impl_->pending;
    }
    impl_->poolWork.notify_one();
}

void RunLoop::advance(double seconds) {
    if (mode() == Mode::Real) {
        runFor(seconds);
        return;
    }
    Nanos target = addSaturating(impl_->virtualNow.load(), toNanos(seconds));
    impl_->runDueUntil(target);
    if (impl_->virtualNow.load() < target) impl_->virtualNow.store(target);
}

void RunLoop::runUntilIdle() {
    impl_->runDueUntil(impl_->nowNanos());
}

void RunLoop::waitForBackground() {
    // A task posts its `done` before it stops counting as pending, so once nothing is pending
    // every `done` is on the schedule. Running them may start more work; only a pass that ran
    // nothing proves that no work is left, whatever a worker did in between.
    for (;;) {
        {
            std::unique_lock lock(impl_->poolMutex);
            impl_->poolIdle.wait(lock, [this] { return impl_->pending == 0; });
        }
        if (impl_->runDueUntil(impl_->nowNanos()) == 0) return;
    }
}

void RunLoop::runFor(double seconds) {
    if (mode() == Mode::Virtual) {
        advance(seconds);
        return;
    }
    const std::shared_ptr<RunLoopClock> clock = impl_->realClock();
    const Nanos deadline = addSaturating(clock->now().count(), toNanos(seconds));
    for (;;) {
        runUntilIdle();
        std::unique_lock lock(impl_->mutex);
        if (clock->now().count() >= deadline) break;
        const Nanos next = impl_->heap.empty() ? kNever : impl_->heap.front().due;
        const uint64_t seen = impl_->generation;
        clock->sleepUntil(lock, impl_->wake, std::chrono::nanoseconds(std::min(deadline, next)),
                          [&] { return impl_->generation != seen; });
    }
    runUntilIdle();
}

double RunLoop::nextDueTime() const {
    const Nanos next = impl_->nextDue();
    return next == kNever ? std::numeric_limits<double>::infinity() : toSeconds(next);
}

uint64_t RunLoop::itemsRun() const {
    return impl_->itemsRun.load();
}

void RunLoop::setWakeHandler(Block handler) {
    std::lock_guard lock(impl_->wakeMutex);
    impl_->wakeHandler = std::move(handler);
}

ApplicationState RunLoop::applicationState() const {
    return impl_->state.load();
}

void RunLoop::setApplicationState(ApplicationState state) {
    if (!impl_->changeState(state)) return;
    std::vector<int> ids;
    {
        std::lock_guard lock(impl_->observerMutex);
        for (auto& [id, observer] : impl_->observers) ids.push_back(id);
    }
    // Each observer is looked up again before it is called, so one removed by an earlier
    // observer during this notification is not called.
    for (int id : ids) {
        StateObserver observer;
        {
            std::lock_guard lock(impl_->observerMutex);
            auto it = impl_->findObserver(id);
            if (it == impl_->observers.end()) continue;
            observer = it->second;
        }
        if (observer) observer(state);
    }
}

double RunLoop::activeTime() const {
    return toSeconds(impl_->activeNanos());
}

int RunLoop::addStateObserver(StateObserver observer) {
    std::lock_guard lock(impl_->observerMutex);
    int id = impl_->nextObserverId++;
    impl_->observers.emplace_back(id, std::move(observer));
    return id;
}

void RunLoop::removeStateObserver(int id) {
    StateObserver dropped;  // released outside the lock
    std::lock_guard lock(impl_->observerMutex);
    auto it = impl_->findObserver(id);
    if (it == impl_->observers.end()) return;
    dropped = std::move(it->second);
    impl_->observers.erase(it);
}

}  // namespace velmora::platform
