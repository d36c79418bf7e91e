// The screen between the title screen's new-game action and the new-career form: the game's
// description; Start wipes the career in memory behind a please-wait popup and opens the form.
#pragma once
#include "platform/ui/Label.h"
#include "shell/RKViewController.h"
#include "shell/controls/RKButton.h"

namespace velmora {

class IntroViewController : public RKViewController {
public:
    static constexpr float kMinWaitSeconds = 1.0f;

    IntroViewController();

    void viewWillAppear(bool animated) override;
    void languageSetup() override;
    void viewDidLayoutSubviews() override;

    void btnBackPressed();
    void btnStartPressed();

private:
    platform::ui::Outlet<RKButton> btnBack_, btnNext_;
    platform::ui::Outlet<platform::ui::Label> lblTitle_, lblDesc_;
};

}  // namespace velmora
