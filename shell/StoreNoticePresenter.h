// Brings what the player must know about their own files to the screen while the game
// runs. The stores post notices from any thread (a career save fails on the store writer's);
// each is shown on the top screen as soon as that screen can take a dialog, else when the
// next screen appears (RKViewController::tellStoreNotices). A career that could not be saved
// is said once more before the window closes.
#pragma once
#include <functional>

namespace velmora::platform::ui {
class Window;
}  // namespace velmora::platform::ui

namespace velmora {

class StoreNoticePresenter {
public:
    // From now on, notices posted while the game runs are shown in `window` (until it goes).
    static void install(platform::ui::Window& window);
    // Shows the waiting notices on the top screen when it is on screen, not changing and
    // showing nothing over it.
    static void showOnTopScreen(platform::ui::Window& window);
    // After the close's last save: when the career's last save failed, a dialog says so (with
    // any notice still waiting) over whatever is shown and true comes back; `read` runs once
    // the player has closed it. False (and `read` never called) when the career was saved or
    // no dialog could be shown.
    static bool tellBeforeClosing(platform::ui::Window& window, std::function<void()> read);
};

}  // namespace velmora
