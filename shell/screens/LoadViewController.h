// The loading screen, root of the navigation stack: each time it becomes visible it fades
// its logo in, fills its bar, and (without waiting for the bar) preloads the sound effects,
// starts the menu music, records the build version, starts the remote-configuration read
// and the leaderboard sign-in, and fades to a new title screen once the name lists are read
// and the player's files checked.
#pragma once
#include "platform/ui/ImageView.h"
#include "shell/RKViewController.h"
#include "shell/controls/RKProgressBar.h"

namespace velmora {

class LoadViewController : public RKViewController {
public:
    static constexpr double kLogoFadeSeconds = 0.6;
    static constexpr double kBarSeconds = 1.0;
    static constexpr uint32_t kBarColour = 0x008AE6;

    LoadViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    void load();
    static void handleVersionIncrement();

private:
    void runLoadingSteps();
    platform::ui::Outlet<platform::ui::ImageView> imgLogo_;
    platform::ui::Outlet<RKProgressBar> progressBar_;
};

}  // namespace velmora
