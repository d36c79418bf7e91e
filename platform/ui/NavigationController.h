// The navigation stack: push, pop, pop to a stacked controller, pop to the root. With
// animation, the change is a 0.2 s cross-fade (ease-in-ease-out) of the stack's view,
// during which the leaving and the coming screen ignore touches; the stack itself changes
// at once and the appearance callbacks run at once. Without animation only the stack
// changes. Controllers popped off are released (unless someone else holds them).
#pragma once
#include <memory>
#include <vector>

#include "platform/ui/ViewController.h"

namespace velmora::platform::ui {

class NavigationController : public ViewController {
public:
    static constexpr double kFadeDuration = 0.2;

    NavigationController();
    explicit NavigationController(std::shared_ptr<ViewController> root);

    void pushViewController(std::shared_ptr<ViewController> controller, bool animated);
    // The popped controller; nullptr on the root (the fade still runs when animated).
    std::shared_ptr<ViewController> popViewController(bool animated);
    // Pops until `target` is on top; the popped controllers, bottom first (empty when the
    // target is not stacked).
    std::vector<std::shared_ptr<ViewController>> popToViewController(const ViewController* target,
                                                                     bool animated);
    std::vector<std::shared_ptr<ViewController>> popToRootViewController(bool animated);
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated);

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return stack_; }
    ViewController* topViewController() const { return stack_.empty() ? nullptr : stack_.back().get(); }
    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden, bool /*animated*/) { barHidden_ = hidden; }
    bool isFading() const;
    ViewController* visibleChild() const override { return topViewController(); }

protected:
    void loadView() override;

private:
    // Replaces the stack and shows its top, with the fade when animated.
    void changeStack(std::vector<std::shared_ptr<ViewController>> stack, bool animated);
    void show(ViewController* child);
    std::vector<std::shared_ptr<ViewController>> stack_;
    bool barHidden_ = false;
};

}  // namespace velmora::platform::ui
