// A view's running animations, by key: added (copied) with addAnimation, removed by key or
// all at once. An animation that reaches its end is removed (unless it says otherwise) and
// its stop callback gets true; one removed early keeps the model value and its stop callback
// gets false on the next turn of the run loop. Time is the main run loop's clock, so
// virtual time in tests moves animations exactly.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runloop/RunLoop.h"
#include "platform/ui/Animation.h"

namespace velmora::platform::ui {

class DisplayList;
class View;

class Layer {
public:
    explicit Layer(View& owner);
    ~Layer();

    // Adds a copy under the key (an empty key never replaces anything); an animation already
    // under that key is removed first.
    void addAnimation(const Animation& animation, const std::string& key = {});
    void removeAnimation(const std::string& key);
    void removeAllAnimations();
    std::vector<std::string> animationKeys() const;
    bool hasAnimation(const std::string& key) const;
    // The running copy under the key; nullptr when none.
    const Animation* animationForKey(const std::string& key) const;
    size_t animationCount() const { return animations_.size(); }
    bool hasAnimations() const { return !animations_.empty() || transition_ != nullptr; }

    // A cross-dissolve from how the view looks now to how it will look: the current drawing
    // is kept and fades out over the duration while the live view fades in.
    void addCrossDissolve(double duration, const TimingFunction& timing,
                          std::function<void(bool)> completion = {});
    bool hasTransition() const { return transition_ != nullptr; }
    // Progress of the running cross-dissolve (0..1) and its snapshot; nullptr when none.
    const DisplayList* transitionSnapshot(double& progress) const;

    void applyAnimations(PresentationState& state) const;
    // Whether a running view animation that does not allow touches is on this view.
    bool blocksInteraction() const;

    // Used by view animations: adds an already-copied, resolved animation.
    void addResolved(std::shared_ptr<Animation> animation, const std::string& key, bool blocksInteraction);

private:
    struct Running;
    struct Transition;
    void finish(const std::shared_ptr<Running>& running);
    void scheduleCallbacks(const std::shared_ptr<Running>& running);
    void stopEarly(std::vector<std::shared_ptr<Running>> removed);

    View& owner_;
    std::vector<std::shared_ptr<Running>> animations_;
    std::shared_ptr<Transition> transition_;
};

}  // namespace velmora::platform::ui
