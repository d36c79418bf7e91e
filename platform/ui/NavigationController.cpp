// Stack changes with the cross-fade and the touch block.
#include "platform/ui/NavigationController.h"

#include <algorithm>

#include "platform/display/Screen.h"
#include "platform/runloop/RunLoop.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TimingFunction.h"

namespace velmora::platform::ui {

NavigationController::NavigationController() {
    setClassName("NavigationController");
}

NavigationController::NavigationController(std::shared_ptr<ViewController> root) : NavigationController() {
    if (root) {
        root->setParent(this);
        stack_.push_back(std::move(root));
    }
}

void NavigationController::loadView() {
    setView(std::make_shared<View>(Rect{{0, 0}, Screen::mainSize()}));
    if (ViewController* top = topViewController()) show(top);
}

void NavigationController::show(ViewController* child) {
    View& container = view();
    View& v = child->view();
    v.setFrame(container.bounds());
    container.addSubview(v.shared());
}

bool NavigationController::isFading() const {
    return isViewLoaded() && const_cast<NavigationController*>(this)->view().layer().hasTransition();
}

void NavigationController::changeStack(std::vector<std::shared_ptr<ViewController>> stack, bool animated) {
    auto keepOld = stack_;  // popped screens live until their callbacks are done
    ViewController* outgoing = topViewController();
    ViewController* incoming = stack.empty() ? nullptr : stack.back().get();
    View& container = view();
    if (animated) {
        container.layer().addCrossDissolve(kFadeDuration, TimingFunction::easeInEaseOut());
        std::vector<std::weak_ptr<View>> blocked;
        for (ViewController* vc : {outgoing, incoming}) {
            if (!vc) continue;
            vc->view().beginIgnoringInteraction();
            blocked.push_back(vc->view().weak_from_this());
        }
        RunLoop::main().dispatchAfter(kFadeDuration, [blocked] {
            for (const auto& w : blocked)
                if (auto v = w.lock()) v->endIgnoringInteraction();
        });
    }
    for (auto& vc : stack) vc->setParent(this);
    for (auto& vc : keepOld)
        if (std::find(stack.begin(), stack.end(), vc) == stack.end()) vc->setParent(nullptr);
    stack_ = std::move(stack);
    if (outgoing == incoming) return;
    if (outgoing) outgoing->callWillDisappear(animated);
    if (incoming) incoming->callWillAppear(animated);
    if (outgoing) outgoing->view().removeFromSuperview();
    if (incoming) show(incoming);
    container.layoutIfNeeded();
    if (outgoing) outgoing->callDidDisappear(animated);
    if (incoming) incoming->callDidAppear(animated);
}

void NavigationController::pushViewController(std::shared_ptr<ViewController> controller, bool animated) {
    if (!controller || std::find(stack_.begin(), stack_.end(), controller) != stack_.end()) return;
    auto stack = stack_;
    stack.push_back(std::move(controller));
    changeStack(std::move(stack), animated);
}

std::shared_ptr<ViewController> NavigationController::popViewController(bool animated) {
    if (stack_.size() < 2) {
        if (animated) changeStack(stack_, true);
        return nullptr;
    }
    auto popped = stack_.back();
    auto stack = stack_;
    stack.pop_back();
    changeStack(std::move(stack), animated);
    return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(
    const ViewController* target, bool animated) {
    auto it = std::find_if(stack_.begin(), stack_.end(), [&](const auto& vc) { return vc.get() == target; });
    if (it == stack_.end()) return {};
    std::vector<std::shared_ptr<ViewController>> popped(it + 1, stack_.end());
    std::vector<std::shared_ptr<ViewController>> stack(stack_.begin(), it + 1);
    changeStack(std::move(stack), animated);
    return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewController(bool animated) {
    if (stack_.empty()) return {};
    return popToViewController(stack_.front().get(), animated);
}

void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers,
                                              bool animated) {
    changeStack(std::move(controllers), animated);
}

}  // namespace velmora::platform::ui
