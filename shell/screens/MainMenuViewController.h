// The title screen: new career, continue (only with a stored career), about, the sound and
// music switches, the language button, contact and bug-report mails and another game's store
// page. Its buttons fade in in a random order while two gloves slide in and meet with a
// flash; leaving fades them out and slides the gloves away. On appearing it may show the
// cross-promotion panel, and when it does not it asks for permission to notify.
#pragma once
#include <functional>
#include <vector>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/RKViewController.h"
#include "shell/controls/RKButton.h"
#include "shell/effects/ParticleFactory.h"

namespace velmora {

class MainMenuViewController : public RKViewController {
public:
    static constexpr uint32_t kSwitchOnColour = 0x5856D6;
    static constexpr uint32_t kSwitchOffColour = 0xFF5147;
    static constexpr double kAnimateInDelay = 0.25;
    static constexpr double kExitSeconds = 0.5;
    static constexpr double kDisabledAlpha = 0.3;
    static constexpr int kMinRunsForAd = 3;

    MainMenuViewController();

    void viewDidLoad() override;
    void languageSetup() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    void newGamePressed();
    void continueGamePressed();
    void aboutPressed();
    void soundPressed();
    void musicPressed();
    void btnLanguagePressed();
    void contactUsPressed();
    void otherGamesPressed();

    // A whole career is stored (a file holding less was kept aside when it was read).
    static bool isLoadAvailable();
    void refreshContinueBtn();
    void refreshSoundBtns(double duration);
    void refreshLanaguage();
    void emailGeneral();
    void emailBug();
    void showAd();

    void animateInit();
    void animateIn();
    void gloveInAnimation(double duration);
    void animateScreenFlash(double duration);
    void animateOut(double duration, std::function<void()> completion);
    void gloveOutAnimation(double duration);
    platform::Rect getBlueGlovePosition(bool offScreen);
    platform::Rect getRedGlovePosition(bool offScreen);
    // A dimmed (0.2) or lit (0.8) look for an image view.
    static void btnImageAlpha(platform::ui::View* view, bool lit) {
        if (view) view->setAlpha(lit ? 0.8 : 0.2);
    }

    // The seven buttons: contact, other games, new game, continue, sound, music, language.
    std::vector<RKButton*> buttons() const;

private:
    void showScreen(ScreenPtr screen);
    // The stored career turned out not whole when Continue read it (its file is kept aside
    // and nothing of it is played): the title screen comes back without Continue and says so.
    void continueRefused();
    double targetAlpha(const RKButton* button) const;
    platform::Size gloveArea(const platform::ui::ImageView* glove);
    ParticleFactory::Particles particles_;
    platform::ui::Outlet<RKButton> btnNewGame_, btnContinueGame_, btnContactUs_, btnOtherGames_, btnSound_,
        btnMusic_, btnLanguage_;
    platform::ui::Outlet<platform::ui::ImageView> imgBlueGlove_, imgRedGlove_;
    platform::ui::Outlet<platform::ui::Label> lblNameAndVersion_;
};

}  // namespace velmora
