// Recording property changes into animations.
#include "platform/ui/ViewAnimator.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runloop/RunLoop.h"
#include "platform/ui/BasicAnimation.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"

namespace velmora::platform::ui {

namespace {

// Turns the property changes made inside a block into animations. animate() pushes a Context on a
// shared stack, runs the block, pops the Context and hands it to startAnimations(). While the
// block runs, record() notes in the innermost Context what a view was showing. startAnimations()
// pairs each noted value with the model's final one, and a CompletionGroup merges the ends into
// one report.
struct Change {
    std::weak_ptr<View> view;
    View* raw = nullptr;
    std::string keyPath;
    std::optional<AnimValue> shownBefore;
};

struct Context {
    AnimationSpec spec;
    bool recording = true;
    std::vector<Change> changes;
};

std::vector<Context>& contexts() {
    static std::vector<Context> stack;
    return stack;
}

// Counts a block's animations down and reports once, true only if all finished.
struct CompletionGroup {
    int remaining = 0;
    bool allFinished = true;
    ViewAnimator::Completion completion;
    void stopped(bool finished) {
        // Three animations that stop with true, false, true call the completion once, on the third
        // stop, with false.
        allFinished = allFinished && finished;
        if (--remaining == 0 && completion) completion(allFinished);
    }
};

void startAnimations(const Context& ctx, ViewAnimator::Completion completion) {
    auto group = std::make_shared<CompletionGroup>();
    group->completion = std::move(completion);
    const AnimationSpec& spec = ctx.spec;
    std::vector<std::pair<View*, std::shared_ptr<BasicAnimation>>> made;
    for (const Change& change : ctx.changes) {
        auto view = change.view.lock();
        View* target = view ? view.get() : change.raw;
        if (!target || !change.shownBefore) continue;
        // The model is read after the whole block has run, so a property set to 0.5 and then to
        // 0.2 gets one animation, ending at 0.2.
        auto model = target->modelState().get(change.keyPath);
        if (!model) continue;
        auto a = std::make_shared<BasicAnimation>(change.keyPath);
        a->from = change.shownBefore;
        a->to = *model;
        a->duration = spec.duration;
        a->delay = spec.delay;
        a->timing = ViewAnimator::curveFor(spec.options);
        a->autoreverses = (spec.options & kAnimationAutoreverse) != 0;
        // A positive count wins over the repeat bit: 3 with the bit set stays 3, while 0 with it
        // set is endless.
        a->repeatCount = spec.repeatCount > 0 ? spec.repeatCount
                                              : ((spec.options & kAnimationRepeat) ? Animation::kEndless : 0);
        // During the delay the old value stays on screen.
        a->fillMode = spec.delay > 0 ? FillMode::Backwards : FillMode::Removed;
        a->onStop = [group](bool finished) { group->stopped(finished); };
        made.emplace_back(target, a);
    }
    // Set before any animation is added, because stopped() counts down from it and must not meet
    // the initial 0.
    group->remaining = static_cast<int>(made.size());
    if (made.empty()) {
        if (group->completion) RunLoop::main().post([group] { group->completion(true); });
        return;
    }
    const bool blocks = (spec.options & kAnimationAllowUserInteraction) == 0;
    for (auto& [view, animation] : made) view->layer().addResolved(animation, animation->keyPath, blocks);
}

}  // namespace

TimingFunction ViewAnimator::curveFor(unsigned options) {
    // Keeps only the four curve bits: 2 << 16 combined with 1 << 3 gives 2, ease out, and the
    // cross-dissolve bits from 20 up are dropped.
    switch ((options >> 16) & 0xF) {
        case 1:
            return TimingFunction::easeIn();
        case 2:
            return TimingFunction::easeOut();
        case 3:
            return TimingFunction::linear();
        default:
            return TimingFunction::easeInEaseOut();
    }
}

bool ViewAnimator::isRecording() {
    // Only the innermost block counts, so performWithoutAnimation() inside animate() turns
    // recording off until it returns.
    return !contexts().empty() && contexts().back().recording;
}

// Needs a Context on the stack, so check isRecording() first, and call this before the new value
// is stored. The start is what the screen shows, so a property caught midway at 0.5 starts from
// 0.5.
void ViewAnimator::record(View& view, std::string_view keyPath) {
    Context& ctx = contexts().back();
    for (const Change& c : ctx.changes)
        if (c.raw == &view && c.keyPath == keyPath) return;  // the first value shown is the start
    ctx.changes.push_back(
        {view.weak_from_this(), &view, std::string(keyPath), view.presentation().get(keyPath)});
}

void ViewAnimator::animate(const AnimationSpec& spec, const std::function<void()>& changes,
                           Completion completion) {
    contexts().push_back(Context{spec, true, {}});
    if (changes) changes();
    Context ctx = std::move(contexts().back());
    contexts().pop_back();
    startAnimations(ctx, std::move(completion));
}

void ViewAnimator::animate(double duration, const std::function<void()>& changes, Completion completion) {
    animate(AnimationSpec{duration, 0, 0, 0}, changes, std::move(completion));
}

void ViewAnimator::animate(double duration, double delay, unsigned options,
                           const std::function<void()>& changes, Completion completion) {
    animate(AnimationSpec{duration, delay, options, 0}, changes, std::move(completion));
}

void ViewAnimator::performWithoutAnimation(const std::function<void()>& changes) {
    contexts().push_back(Context{{}, false, {}});
    if (changes) changes();
    contexts().pop_back();
}

void ViewAnimator::transition(View& view, double duration, unsigned options,
                              const std::function<void()>& changes, Completion completion) {
    // Added before the changes run, while the view still has its old look; the changes themselves
    // are then kept from animating on their own.
    view.layer().addCrossDissolve(duration, curveFor(options), std::move(completion));
    performWithoutAnimation(changes);
}

}  // namespace velmora::platform::ui
