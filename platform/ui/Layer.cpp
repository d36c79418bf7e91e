// Running animations and cross-dissolves of one view.
#include "platform/ui/Layer.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/DisplayList.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewPainter.h"

namespace velmora::platform::ui {

struct Layer::Running {
    std::string key;
    std::shared_ptr<Animation> animation;
    double begin = 0;  // run-loop time of the start (after the delay)
    bool blocksInteraction = false;
    TimerPtr endTimer;
    TimerPtr startTimer;
    void cancelTimers() {
        if (endTimer) endTimer->invalidate();
        if (startTimer) startTimer->invalidate();
    }
};

struct Layer::Transition {
    std::shared_ptr<DisplayList> snapshot;
    double begin = 0;
    double duration = 0;
    TimingFunction timing;
    TimerPtr timer;
    std::function<void(bool)> completion;
};

Layer::Layer(View& owner) : owner_(owner) {}

Layer::~Layer() {
    // Callbacks of a view that is gone are dropped: they would reach into it.
    for (auto& r : animations_) r->cancelTimers();
    if (transition_ && transition_->timer) transition_->timer->invalidate();
}

void Layer::addAnimation(const Animation& animation, const std::string& key) {
    auto copy = animation.clone();
    copy->resolve(owner_.presentation(), owner_.modelState());
    addResolved(std::move(copy), key, false);
}

void Layer::addResolved(std::shared_ptr<Animation> animation, const std::string& key,
                        bool blocksInteraction) {
    if (!key.empty()) removeAnimation(key);
    auto running = std::make_shared<Running>();
    running->key = key;
    running->animation = std::move(animation);
    running->begin = RunLoop::main().now() + running->animation->delay;
    running->blocksInteraction = blocksInteraction;
    animations_.push_back(running);
    scheduleCallbacks(running);
    owner_.setNeedsDisplay();
}

void Layer::scheduleCallbacks(const std::shared_ptr<Running>& running) {
    auto& loop = RunLoop::main();
    std::weak_ptr<Running> weakRunning = running;
    const Animation& a = *running->animation;
    if (a.onStart) {
        auto start = [weakRunning](Timer&) {
            auto r = weakRunning.lock();
            if (r && r->animation->onStart) r->animation->onStart();
        };
        running->startTimer = loop.scheduleTimer(std::max(0.0, a.delay), false, start);
    }
    if (!a.isEndless()) {
        const double end = a.delay + a.activeDuration();
        running->endTimer = loop.scheduleTimer(std::max(0.0, end), false, [this, weakRunning](Timer&) {
            // The layer cancels its timers when it goes, so `this` is alive here.
            if (auto r = weakRunning.lock()) finish(r);
        });
    }
}

void Layer::finish(const std::shared_ptr<Running>& running) {
    auto it = std::find(animations_.begin(), animations_.end(), running);
    if (it == animations_.end()) return;
    auto keep = running;  // the callback below may remove it
    if (running->animation->removedOnCompletion) animations_.erase(it);
    if (keep->animation->onStop) keep->animation->onStop(true);
}

void Layer::stopEarly(std::vector<std::shared_ptr<Running>> removed) {
    if (!removed.empty()) owner_.setNeedsDisplay();
    for (auto& r : removed) {
        r->cancelTimers();
        if (auto stop = r->animation->onStop) RunLoop::main().post([stop] { stop(false); });
    }
}

void Layer::removeAnimation(const std::string& key) {
    if (key.empty()) return;
    std::vector<std::shared_ptr<Running>> removed;
    std::erase_if(animations_, [&](const std::shared_ptr<Running>& r) {
        if (r->key != key) return false;
        removed.push_back(r);
        return true;
    });
    stopEarly(std::move(removed));
}

void Layer::removeAllAnimations() {
    auto removed = std::move(animations_);
    animations_.clear();
    stopEarly(std::move(removed));
}

std::vector<std::string> Layer::animationKeys() const {
    std::vector<std::string> keys;
    for (const auto& r : animations_)
        if (!r->key.empty()) keys.push_back(r->key);
    return keys;
}

bool Layer::hasAnimation(const std::string& key) const {
    return animationForKey(key) != nullptr;
}

const Animation* Layer::animationForKey(const std::string& key) const {
    for (const auto& r : animations_)
        if (r->key == key) return r->animation.get();
    return nullptr;
}

void Layer::applyAnimations(PresentationState& state) const {
    if (animations_.empty()) return;
    const double now = RunLoop::main().now();
    for (const auto& r : animations_) r->animation->applyAt(now - r->begin, state);
}

bool Layer::blocksInteraction() const {
    for (const auto& r : animations_)
        if (r->blocksInteraction) return true;
    return false;
}

void Layer::addCrossDissolve(double duration, const TimingFunction& timing,
                             std::function<void(bool)> completion) {
    if (transition_) {
        transition_->timer->invalidate();
        if (auto done = std::move(transition_->completion)) RunLoop::main().post([done] { done(false); });
    }
    auto t = std::make_shared<Transition>();
    t->snapshot = std::make_shared<DisplayList>();
    ViewPainter::paintContent(owner_, *t->snapshot);
    t->begin = RunLoop::main().now();
    t->duration = std::max(duration, 0.0);
    t->timing = timing;
    t->completion = std::move(completion);
    std::weak_ptr<Transition> weak = t;
    t->timer = RunLoop::main().scheduleTimer(t->duration, false, [this, weak](Timer&) {
        auto tr = weak.lock();
        if (!tr || transition_ != tr) return;
        transition_.reset();
        if (tr->completion) tr->completion(true);
    });
    transition_ = t;
    owner_.setNeedsDisplay();
}

const DisplayList* Layer::transitionSnapshot(double& progress) const {
    if (!transition_) return nullptr;
    const double elapsed = RunLoop::main().now() - transition_->begin;
    progress = transition_->duration > 0 ? transition_->timing.apply(elapsed / transition_->duration) : 1;
    return transition_->snapshot.get();
}

}  // namespace velmora::platform::ui
