// Frame ticks from the run loop's clock.
#include "platform/ui/DisplayLink.h"

#include <algorithm>

#include "platform/runloop/RunLoop.h"

namespace velmora::platform::ui {

namespace {
uint64_t ticksSoFar = 0;  // main thread only
}  // namespace

struct DisplayLink::State : std::enable_shared_from_this<State> {
    std::weak_ptr<const void> owner;
    bool watchesOwner = false;
    Callback callback;
    bool running = false;  // started and not stopped; it has a timer only while the app is active
    TimerPtr timer;
    int stateObserver = 0;
    double previous = 0;
    std::function<double()> clock;

    double now() const { return clock ? clock() : RunLoop::main().now(); }
    static bool appActive() { return RunLoop::main().applicationState() == ApplicationState::Active; }
    bool timerLive() const { return timer && timer->isValid(); }
    // A running link has its timer, or waits in the background for the app to come back.
    bool isRunning() const { return running && (timerLive() || !appActive()); }

    void start() {
        previous = now();
        if (isRunning()) return;
        if (watchesOwner && owner.expired()) return;
        running = true;
        watchApplicationState();
        if (appActive()) scheduleTimer();
    }
    void stop() {
        running = false;
        pause();
        if (stateObserver) RunLoop::main().removeStateObserver(stateObserver);
        stateObserver = 0;
    }
    // Away from the foreground nothing is shown, so the link's timer goes altogether: an
    // idle loop is not woken sixty times a second for frames that would be dropped.
    void watchApplicationState() {
        auto& loop = RunLoop::main();
        if (stateObserver) loop.removeStateObserver(stateObserver);
        std::weak_ptr<State> weak = weak_from_this();
        stateObserver = loop.addStateObserver([weak](ApplicationState state) {
            if (auto s = weak.lock()) s->followApplicationState(state);
        });
    }
    void followApplicationState(ApplicationState state) {
        if (!running) return;
        if (state != ApplicationState::Active) return pause();
        // Back in front: the time away is not handed on.
        previous = now();
        if (!timerLive()) scheduleTimer();
    }
    void scheduleTimer() {
        std::weak_ptr<State> weak = weak_from_this();
        timer = RunLoop::main().scheduleTimer(kFrameInterval, true, [weak](Timer&) {
            if (auto s = weak.lock()) s->tick();
        });
    }
    void pause() {
        if (timer) timer->invalidate();
        timer.reset();
    }
    void tick() {
        if (watchesOwner && owner.expired()) {
            stop();
            return;
        }
        const double t = now();
        const double elapsed = std::clamp(t - previous, 0.0, kMaxFrameSeconds);
        previous = t;
        if (!appActive() || !callback) return;
        ++ticksSoFar;
        callback(elapsed);
    }
};

DisplayLink::DisplayLink(std::weak_ptr<const void> owner, Callback callback)
    : state_(std::make_shared<State>()) {
    state_->owner = std::move(owner);
    state_->watchesOwner = true;
    state_->callback = std::move(callback);
}

DisplayLink::DisplayLink(Callback callback) : state_(std::make_shared<State>()) {
    state_->callback = std::move(callback);
}

DisplayLink::~DisplayLink() {
    state_->stop();
}

void DisplayLink::start() {
    state_->start();
}

void DisplayLink::stop() {
    state_->stop();
}

bool DisplayLink::isRunning() const {
    return state_->isRunning();
}

uint64_t DisplayLink::ticks() {
    return ticksSoFar;
}

void DisplayLink::setTimeSource(std::function<double()> now) {
    state_->clock = std::move(now);
}

}  // namespace velmora::platform::ui
