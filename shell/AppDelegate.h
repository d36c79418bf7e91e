// The application delegate: the launch steps, the reactions to the app going to the
// background and coming back (notifications scheduled, server clock dropped, a save while
// the inbox allows it; a new server-time sync), the close of the window, and the two
// presenters any screen can ask for by notification (mail composer, leaderboard view).
//
// The window backend reports focus and minimising through the main run loop's application
// state; the delegate follows that state.
#pragma once
#include <memory>
#include <string>

#include "platform/runloop/RunLoop.h"
#include "platform/ui/Window.h"
#include "shell/NotificationCenter.h"

namespace velmora {

class CareerHost;

class AppDelegate {
public:
    // How long the launch waits (on the run loop, never blocking it) before it observes the
    // show requests.
    static constexpr double kObserverDelay = 1.0;

    // The delegate hands `careers` to every screen; the host must outlive the delegate.
    explicit AppDelegate(CareerHost& careers);
    ~AppDelegate();
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    // Runs the launch steps and puts the main storyboard's navigation stack, with the
    // loading screen at its root, into the window. Returns true.
    bool didFinishLaunching(platform::ui::Window& window);
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
    // The window is being closed: what entering the background does (in the background
    // already, only its save), so the career is saved when the inbox allows it, whatever
    // was saved before; then waits until every pending store write has reached the disk.
    void applicationWindowWillClose();

    void addObservers();
    void removeObservers();
    bool isObserving() const;
    static void createFileStructure();
    // Extracts the bundled archive "<regionName>.zip" into the region folder unless a region
    // of that name is there already. Only a plain name is taken (no folders, no "..").
    static void extractDefaultRegionData(const std::string& regionName);
    // The top-most screen from the window's root: the top of a navigation stack, then what a
    // screen presents, as far as it goes; nullptr without a window.
    platform::ui::ViewController* topViewController() const;
    static platform::ui::ViewController* topViewController(platform::ui::ViewController* root);

    void sendMailTriggered(const Notification& note);
    void gameCenterTriggered(const Notification& note);

    platform::ui::Window* window() const { return window_; }

private:
    // What the career model and the server clock take from the shell: the review-page
    // opener and the frame driver. Set before the first server-time sync.
    static void installServices();
    void followApplicationState(platform::ApplicationState state);
    void registerLifecycleObservers();
    // The save of going to the background, while the inbox allows it.
    void saveWhenAllowed();

    CareerHost& careers_;
    platform::ui::Window* window_ = nullptr;
    platform::ApplicationState lastState_ = platform::ApplicationState::Active;
    int stateObserver_ = 0;
    int lifecycleObserver_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace velmora
