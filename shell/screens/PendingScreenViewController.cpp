// The stand-in screen for screens that come later.
#include "shell/screens/PendingScreenViewController.h"

#include "foundation/LanguageHelper.h"
#include "shell/SoundEffectFactory.h"

namespace velmora {

using namespace platform::ui;

PendingScreenViewController::PendingScreenViewController() {
    declareOutlet("lblTitle", lblTitle_);
    declareOutlet("lblDesc", lblDesc_);
    declareOutlet("btnBack", btnBack_);
    bindAction("btnBackPressed", [this](Control&) { btnBackPressed(); });
}

void PendingScreenViewController::languageSetup() {
    if (lblTitle_) lblTitle_->setText(className());
    if (lblDesc_) lblDesc_->setText(LanguageHelper::get("Pending_ScreenDesc"));
    if (btnBack_)
        if (Label* label = btnBack_->getLabel()) label->setText(LanguageHelper::get("MiscBack"));
}

void PendingScreenViewController::btnBackPressed() {
    SoundEffectFactory::sharedInstance().playEffect(SoundEffect::Click);
    // Shown as a popup it closes itself; on the stack it goes back.
    if (presentingViewController())
        dismissViewController(true);
    else
        vcBack();
}

}  // namespace velmora
