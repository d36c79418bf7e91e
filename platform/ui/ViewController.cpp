// Controller lifecycle, outlet binding and modal presentation.
#include "platform/ui/ViewController.h"

#include "platform/display/Screen.h"
#include "platform/log/Log.h"
#include "platform/runloop/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SceneLoader.h"
#include "platform/ui/ViewAnimator.h"
#include "platform/ui/Window.h"

namespace velmora::platform::ui {

// Loads a screen's view on first use and moves modally presented screens on and off a window.
// viewPtr() builds the view, binds its outlets and then calls viewDidLoad(). Presenting and
// dismissing put paired appearance calls around an animation: the will calls run before it, the
// did calls once it stops. presented_ owns the shown controller while presenting_ points back
// without owning, and alive_ lets a late callback tell whether this controller still exists.
ViewController::ViewController() = default;

ViewController::~ViewController() {
    if (view_ && view_->controller_ == this) view_->controller_ = nullptr;
    if (presented_) presented_->presenting_ = nullptr;
}

void ViewController::setScene(std::string storyboard, std::string identifier) {
    storyboard_ = std::move(storyboard);
    sceneId_ = std::move(identifier);
}

View& ViewController::view() {
    return *viewPtr();
}

// view_ is set before bindOutlets() and viewDidLoad(), so both may use the view without loading it
// twice. A loadView() override that calls view() before setView() would recurse.
std::shared_ptr<View> ViewController::viewPtr() {
    if (!view_) {
        loadView();
        // Covers both a controller without a storyboard and a scene that yielded no view, since
        // view() dereferences the result.
        if (!view_) setView(std::make_shared<View>(Rect{{0, 0}, Screen::mainSize()}));
        bindOutlets();
        for (const std::string& problem : diagnostics_)
            logWarning("%s: %s", className_.c_str(), problem.c_str());
        viewDidLoad();
    }
    return view_;
}

void ViewController::setView(std::shared_ptr<View> view) {
    if (view_ && view_->controller_ == this) view_->controller_ = nullptr;
    view_ = std::move(view);
    if (view_) view_->controller_ = this;
}

void ViewController::loadView() {
    if (storyboard_.empty()) return;
    setView(SceneLoader::buildScene(storyboard_, sceneId_, this, diagnostics_));
}

void ViewController::bindOutlets() {
    for (const OutletDeclaration& o : outlets_) {
        View* found = view_->viewWithOutlet(o.name);
        if (!found) {
            // A missing optional outlet is passed over silently, but a view of the wrong type is
            // reported for optional ones too.
            if (o.required) diagnostics_.push_back("outlet '" + o.name + "' is not in the scene");
            continue;
        }
        if (!o.bind(found->shared()))
            diagnostics_.push_back("outlet '" + o.name + "' has the wrong view type " + found->typeName());
    }
}

void ViewController::bindAction(const std::string& name, ControlAction action) {
    controlActions_[name] = std::move(action);
}

void ViewController::bindGesture(const std::string& name, GestureAction action) {
    gestureActions_[name] = std::move(action);
}

const ViewController::ControlAction* ViewController::controlAction(const std::string& name) const {
    auto it = controlActions_.find(name);
    // The pointer leads into the map: adding other names leaves it valid, while binding the same
    // name again replaces the action behind it.
    return it == controlActions_.end() ? nullptr : &it->second;
}

const ViewController::GestureAction* ViewController::gestureAction(const std::string& name) const {
    auto it = gestureActions_.find(name);
    return it == gestureActions_.end() ? nullptr : &it->second;
}

NavigationController* ViewController::navigationController() const {
    // Starts at the parent, so a navigation controller does not find itself, and the nearest
    // enclosing one wins.
    for (ViewController* p = parent_; p; p = p->parent_)
        if (auto* nav = dynamic_cast<NavigationController*>(p)) return nav;
    return nullptr;
}

// --- Appearance ---

void ViewController::callWillAppear(bool animated) {
    // Forces loading, so viewDidLoad() comes before the first viewWillAppear().
    view();
    viewWillAppear(animated);
    if (ViewController* child = visibleChild()) child->callWillAppear(animated);
}

void ViewController::callDidAppear(bool animated) {
    // Set ahead of the hook, so isAppearing() is already true inside viewDidAppear(); it is still
    // true during viewWillDisappear().
    appeared_ = true;
    viewDidAppear(animated);
    if (ViewController* child = visibleChild()) child->callDidAppear(animated);
}

void ViewController::callWillDisappear(bool animated) {
    viewWillDisappear(animated);
    if (ViewController* child = visibleChild()) child->callWillDisappear(animated);
}

void ViewController::callDidDisappear(bool animated) {
    appeared_ = false;
    viewDidDisappear(animated);
    if (ViewController* child = visibleChild()) child->callDidDisappear(animated);
}

// --- Presentation ---

void ViewController::presentViewController(std::shared_ptr<ViewController> vc, bool animated,
                                           std::function<void()> completion) {
    if (!vc) return;
    if (presented_) {
        logWarning("%s is already presenting %s; %s not shown", className_.c_str(),
                   presented_->className().c_str(), vc->className().c_str());
        return;
    }
    Window* window = view().window();
    if (!window) {
        logWarning("%s is not in a window; %s not shown", className_.c_str(), vc->className().c_str());
        return;
    }
    presented_ = vc;
    vc->presenting_ = this;
    View& shown = vc->view();
    shown.setFrame(window->bounds());
    const bool coversPresenter = vc->modalPresentationStyle == ModalPresentationStyle::FullScreen;
    // Only a FullScreen presentation counts as hiding the presenter; with OverFullScreen the
    // presenter gets no appearance calls.
    if (coversPresenter) callWillDisappear(animated);
    vc->callWillAppear(animated);
    window->addSubview(shown.shared());
    window->layoutIfNeeded();
    if (!animated) {
        finishPresent(false, completion);
        return;
    }
    // No touches anywhere while the screens change.
    window->beginIgnoringInteraction();
    std::weak_ptr<bool> windowAlive = window->lifetime();
    std::weak_ptr<bool> weakSelf = alive_;
    // Runs whether or not the animation finished, since the flag is ignored. The window and this
    // controller are checked separately: if only the controller is gone, touches still have to
    // come back on.
    auto done = [this, weakSelf, windowAlive, window, completion](bool) {
        if (!windowAlive.expired()) window->endIgnoringInteraction();
        if (!weakSelf.expired()) finishPresent(true, completion);
    };
    if (vc->modalTransitionStyle == ModalTransitionStyle::CrossDissolve) {
        const double alpha = shown.alpha();
        // Sets the start value without animating it, so the next block runs from 0 to the saved
        // alpha.
        ViewAnimator::performWithoutAnimation([&] { shown.setAlpha(0); });
        ViewAnimator::animate(
            kModalTransitionDuration, [&] { shown.setAlpha(alpha); }, done);
    } else {
        const Point home = shown.center();
        ViewAnimator::performWithoutAnimation([&] {
            // With the centre at y 400 in a window 800 high, the screen starts at 1200 and slides
            // up to 400.
            shown.setCenter({home.x, home.y + window->bounds().size.height});
        });
        ViewAnimator::animate(
            kModalTransitionDuration, 0, kAnimationCurveEaseOut, [&] { shown.setCenter(home); }, done);
    }
}

void ViewController::finishPresent(bool animated, const std::function<void()>& completion) {
    // A dismissal may have cleared presented_ before the animation ended; the did calls and the
    // completion are then skipped.
    if (!presented_) return;
    presented_->callDidAppear(animated);
    if (presented_->modalPresentationStyle == ModalPresentationStyle::FullScreen) callDidDisappear(animated);
    if (completion) completion();
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion) {
    if (!presented_) {
        // Lets a presented screen dismiss itself by passing the request to its presenter. With
        // neither link set, the completion is not called.
        if (presenting_) presenting_->dismissViewController(animated, std::move(completion));
        return;
    }
    // Whatever the presented screen presents goes with it, at once.
    if (presented_->presented_) presented_->dismissViewController(false);
    // This copy keeps the controller alive after presented_ is reset. presented_ itself stays set
    // until finish runs, so presenting another screen during the animation is refused.
    auto leaving = presented_;
    View& shown = leaving->view();
    Window* window = shown.window();
    const bool covered = leaving->modalPresentationStyle == ModalPresentationStyle::FullScreen;
    leaving->callWillDisappear(animated);
    if (covered) callWillAppear(animated);
    std::weak_ptr<bool> weakSelf = alive_;
    // The window that stops taking touches below is the one that takes them again, even if
    // the view has left it meanwhile.
    Window* blocked = animated ? window : nullptr;
    std::weak_ptr<bool> blockedAlive = blocked ? blocked->lifetime() : std::weak_ptr<bool>();
    auto finish = [this, weakSelf, leaving, covered, animated, completion, blocked, blockedAlive](bool) {
        View& v = leaving->view();
        if (blocked && !blockedAlive.expired()) blocked->endIgnoringInteraction();
        v.removeFromSuperview();
        leaving->callDidDisappear(animated);
        leaving->presenting_ = nullptr;
        if (!weakSelf.expired()) {
            // Reset before callDidAppear() and the completion, so that either can present the next
            // screen.
            if (presented_ == leaving) presented_.reset();
            if (covered) callDidAppear(animated);
        }
        if (completion) completion();
    };
    if (!animated || !window) {
        finish(true);
        return;
    }
    window->beginIgnoringInteraction();
    if (leaving->modalTransitionStyle == ModalTransitionStyle::CrossDissolve) {
        const double alpha = shown.alpha();
        ViewAnimator::animate(
            kModalTransitionDuration, [&] { shown.setAlpha(0); },
            [finish, leaving, alpha](bool f) {
                finish(f);
                // finish has already taken the view out of its superview, so the jump in alpha
                // does not show. Left at 0, the next cross-dissolve presentation would save 0 and
                // fade from 0 to 0.
                ViewAnimator::performWithoutAnimation([&] { leaving->view().setAlpha(alpha); });
            });
    } else {
        const Point home = shown.center();
        ViewAnimator::animate(
            kModalTransitionDuration, 0, kAnimationCurveEaseIn,
            [&] {
                shown.setCenter({home.x, home.y + window->bounds().size.height});
            },
            [finish, leaving, home](bool f) {
                finish(f);
                // Undoes the slide once the view is off screen: in a window 800 high, from 1200
                // back to 400.
                ViewAnimator::performWithoutAnimation([&] { leaving->view().setCenter(home); });
            });
    }
}

}  // namespace velmora::platform::ui
