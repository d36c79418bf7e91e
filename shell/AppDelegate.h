// The application delegate: the launch steps, the reactions to the app going to the
// background and coming back (notifications scheduled, server clock dropped, a save while
// the inbox allows it; a new server-time sync), the close of the window, and the two
// presenters any screen can ask for by notification (mail composer, leaderboard view).
//
// The window backend reports focus and minimising through the main run loop's application
// state; the delegate follows that state.
#pragma once
#include <memory>

#include "platform/runloop/RunLoop.h"
#include "platform/ui/Window.h"
#include "shell/NotificationCenter.h"

namespace velmora {

class AppDelegate {
public:
    // How long the launch waits (on the run loop, never blocking it) before it observes the
    // show requests.
    static constexpr double kObserverDelay = 1.0;

    AppDelegate();
    ~AppDelegate();
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    // Runs the launch steps and puts the main storyboard's navigation stack, with the
    // loading screen at its root, into the window. Returns true.
    bool didFinishLaunching(platform::ui::Window& window);
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
    // The window is being closed: what entering the background does (unless the app is
    // already there), so the career is saved when the inbox allows it.
    void applicationWindowWillClose();

    void addObservers();
    void removeObservers();
    bool isObserving() const;
    static void createFileStructure();

    void sendMailTriggered(const Notification& note);
    void gameCenterTriggered(const Notification& note);

    platform::ui::Window* window() const { return window_; }

private:
    void followApplicationState(platform::ApplicationState state);
    void registerLifecycleObservers();

    platform::ui::Window* window_ = nullptr;
    platform::ApplicationState lastState_ = platform::ApplicationState::Active;
    int stateObserver_ = 0;
    int lifecycleObserver_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace velmora
