// The message and question popup.
#include "shell/popups/GenericInfoViewController.h"

#include "shell/SoundEffectFactory.h"

namespace velmora {

using namespace platform::ui;

GenericInfoViewController::GenericInfoViewController() {
    declareOutlet("lblMessage", lblMessage_);
    declareOutlet("btnOk", btnOk_);
    declareOutlet("btnNo", btnNo_);
    declareOutlet("btnYes", btnYes_);
    bindAction("btnOkPressed", [this](Control&) { btnOkPressed(); });
    bindAction("btnAcceptPrressed", [this](Control&) { btnAcceptPrressed(); });
    bindAction("btnRejectPressed", [this](Control&) { btnRejectPressed(); });
}

void GenericInfoViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    if (btnType_ > kYesNoButtons) return;  // the scene's own visibility stays
    const bool ok = btnType_ == kOkButton;
    const bool yesNo = btnType_ == kYesNoButtons;
    if (btnOk_) btnOk_->setHidden(!ok);
    if (btnYes_) btnYes_->setHidden(!yesNo);
    if (btnNo_) btnNo_->setHidden(!yesNo);
}

void GenericInfoViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    languageSetup();
}

void GenericInfoViewController::languageSetup() {
    if (lblMessage_) lblMessage_->setText(message_);
}

void GenericInfoViewController::btnOkPressed() {
    close(SoundEffect::Yes, okBlock_);
}
void GenericInfoViewController::btnAcceptPrressed() {
    close(SoundEffect::Yes, yesBlock_);
}
void GenericInfoViewController::btnRejectPressed() {
    close(SoundEffect::No, noBlock_);
}

void GenericInfoViewController::close(unsigned sound, const Block& block) {
    // A second press while the popup fades out would run a second answer.
    if (closing_) return;
    closing_ = true;
    SoundEffectFactory::sharedInstance().playEffect(sound);
    dismissViewController(true, block);
}

}  // namespace velmora
