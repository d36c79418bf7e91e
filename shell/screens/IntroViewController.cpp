// The intro screen.
#include "shell/screens/IntroViewController.h"

#include "career/CareerHost.h"
#include "career/DataManager.h"
#include "foundation/LanguageHelper.h"
#include "shell/AppInfo.h"
#include "shell/GameViewFactory.h"
#include "shell/SoundEffectFactory.h"
#include "shell/popups/ProgressViewController.h"

namespace velmora {

using namespace platform::ui;

IntroViewController::IntroViewController() {
    declareOutlet("btnBack", btnBack_);
    declareOutlet("btnNext", btnNext_);
    declareOutlet("lblTitle", lblTitle_);
    declareOutlet("lblDesc", lblDesc_);
    bindAction("btnBackPressed", [this](Control&) { btnBackPressed(); });
    bindAction("btnStartPressed", [this](Control&) { btnStartPressed(); });
}

void IntroViewController::viewWillAppear(bool animated) {
    RKViewController::viewWillAppear(animated);
    auto& sound = SoundEffectFactory::sharedInstance();
    sound.stopMusic();
    sound.playMusicPlayList(SoundEffectFactory::getGamePlaylist(), true, false);
}

void IntroViewController::languageSetup() {
    if (lblDesc_) lblDesc_->setText(LanguageHelper::get("Intro_GameDesc"));
    if (lblTitle_) lblTitle_->setText(AppInfo::productName());
    if (btnBack_)
        if (Label* l = btnBack_->getLabel()) l->setText(LanguageHelper::get("MiscBack"));
    if (btnNext_)
        if (Label* l = btnNext_->getLabel()) l->setText(LanguageHelper::get("MiscNext"));
}

void IntroViewController::viewDidLayoutSubviews() {
    RKViewController::viewDidLayoutSubviews();
    if (!lblDesc_) return;
    const platform::Rect frame = lblDesc_->frame();
    const platform::Size fit = lblDesc_->sizeThatFits({frame.size.width, 1e6});
    lblDesc_->setFrame({frame.origin, {frame.size.width, fit.height}});
}

void IntroViewController::btnBackPressed() {
    SoundEffectFactory::sharedInstance().playEffect(SoundEffect::Click);
    vcBack();
}

void IntroViewController::btnStartPressed() {
    SoundEffectFactory::sharedInstance().playEffect(SoundEffect::Click);
    std::weak_ptr<ViewController> weak = weak_from_this();
    // The wipe runs on the main thread: the career root is only ever touched there. The host
    // is the app's and outlives this screen.
    CareerHost* host = &careerHost();
    displayPopup(GameViewFactory::popupProgressWithTitle(
        LanguageHelper::get("MiscPleaseWait"), true, kMinWaitSeconds,
        [host] {
            host->close();
            host->dataManager().loadData();
        },
        [this, weak] {
            if (auto self = weak.lock()) vcShow(GameViewFactory::createCharacterView(true));
        }));
}

}  // namespace velmora
