// A screen: owns its root view (built from its scene when it has one, loaded on first use),
// receives the appearance callbacks, presents other controllers modally and sits in a
// navigation stack. Outlets and actions declared in the constructor are bound by name when
// the scene loads; views are also reachable by outlet name or tag.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Outlet.h"
#include "platform/ui/View.h"

namespace velmora::platform::ui {

class Control;
class GestureRecognizer;
class NavigationController;

enum class ModalPresentationStyle { FullScreen, OverFullScreen };
enum class ModalTransitionStyle { CoverVertical, CrossDissolve };

class ViewController : public std::enable_shared_from_this<ViewController> {
public:
    using ControlAction = std::function<void(Control& sender)>;
    using GestureAction = std::function<void(GestureRecognizer& sender)>;
    // How long a modal presentation or dismissal animates.
    static constexpr double kModalTransitionDuration = 0.3;

    ViewController();
    virtual ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    // The class name (set by the controller registry; scenes are found by it).
    const std::string& className() const { return className_; }
    void setClassName(std::string name) { className_ = std::move(name); }
    // The scene to build the view from: a storyboard name and a scene identifier.
    void setScene(std::string storyboard, std::string identifier);
    const std::string& storyboardName() const { return storyboard_; }
    // A plain controller standing in for a class nobody registered: its scene's actions are
    // not checked against it.
    bool isStandIn() const { return standIn_; }
    void setStandIn(bool standIn) { standIn_ = standIn; }

    View& view();
    std::shared_ptr<View> viewPtr();
    bool isViewLoaded() const { return view_ != nullptr; }
    // Problems found while building the scene (unknown types, properties, missing outlets).
    const std::vector<std::string>& loadDiagnostics() const { return diagnostics_; }

    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool /*animated*/) {}
    virtual void viewDidAppear(bool /*animated*/) {}
    virtual void viewWillDisappear(bool /*animated*/) {}
    virtual void viewDidDisappear(bool /*animated*/) {}
    virtual void viewDidLayoutSubviews() {}

    // --- Outlets and actions ---
    template <class T>
    void declareOutlet(const std::string& name, Outlet<T>& slot, bool required = true);
    void bindAction(const std::string& name, ControlAction action);
    void bindGesture(const std::string& name, GestureAction action);
    const ControlAction* controlAction(const std::string& name) const;
    const GestureAction* gestureAction(const std::string& name) const;
    struct OutletDeclaration {
        std::string name;
        bool required;
        std::function<bool(const std::shared_ptr<View>&)> bind;  // false: wrong kind of view
    };
    const std::vector<OutletDeclaration>& declaredOutlets() const { return outlets_; }
    // Any view of the scene by outlet name, or by tag (the view itself first).
    template <class T = View>
    T* outlet(const std::string& name) {
        return dynamic_cast<T*>(view().viewWithOutlet(name));
    }
    template <class T = View>
    T* viewWithTag(int tag) {
        return dynamic_cast<T*>(view().viewWithTag(tag));
    }

    // --- Containment and presentation ---
    NavigationController* navigationController() const;
    ViewController* parent() const { return parent_; }
    ModalPresentationStyle modalPresentationStyle = ModalPresentationStyle::FullScreen;
    ModalTransitionStyle modalTransitionStyle = ModalTransitionStyle::CoverVertical;
    void presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                               std::function<void()> completion = {});
    // Dismisses the controller this one presents (or, when it presents none, itself).
    void dismissViewController(bool animated, std::function<void()> completion = {});
    ViewController* presentedViewController() const { return presented_.get(); }
    ViewController* presentingViewController() const { return presenting_; }

    // Appearance calls, for containers and the window.
    void callWillAppear(bool animated);
    void callDidAppear(bool animated);
    void callWillDisappear(bool animated);
    void callDidDisappear(bool animated);
    bool isAppearing() const { return appeared_; }
    // The child a container shows (its appearance follows the container's); nullptr for others.
    virtual ViewController* visibleChild() const { return nullptr; }

protected:
    // Builds the view: the scene when one is set, else an empty view the size of the screen.
    virtual void loadView();
    void setView(std::shared_ptr<View> view);
    void setParent(ViewController* parent) { parent_ = parent; }
    friend class NavigationController;

private:
    void bindOutlets();
    void finishPresent(bool animated, const std::function<void()>& completion);

    std::string className_ = "ViewController";
    std::string storyboard_;
    std::string sceneId_;
    std::shared_ptr<View> view_;
    std::vector<std::string> diagnostics_;
    std::vector<OutletDeclaration> outlets_;
    std::map<std::string, ControlAction> controlActions_;
    std::map<std::string, GestureAction> gestureActions_;
    ViewController* parent_ = nullptr;
    std::shared_ptr<ViewController> presented_;
    ViewController* presenting_ = nullptr;
    bool appeared_ = false;
    bool standIn_ = false;
    // Expires with the controller: its transition callbacks check it before touching it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

template <class T>
void ViewController::declareOutlet(const std::string& name, Outlet<T>& slot, bool required) {
    outlets_.push_back({name, required, [&slot](const std::shared_ptr<View>& v) {
                            auto typed = std::dynamic_pointer_cast<T>(v);
                            if (!typed) return false;
                            slot.set(typed);
                            return true;
                        }});
}

using ViewControllerPtr = std::shared_ptr<ViewController>;

}  // namespace velmora::platform::ui
