// The message and question popup.
#include "shell/popups/GenericInfoViewController.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/GeometryOps.h"
#include "shell/SoundEffectFactory.h"

namespace velmora {

using namespace platform::ui;

namespace {
// The box keeps this much of the screen free above and below.
constexpr double kScreenMargin = 20;
// The smallest font a message that is too long even for the screen's height shrinks to.
constexpr double kSmallestFontScale = 0.5;
}  // namespace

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
    if (lblMessage_ && lblMessage_->superview()) {
        sceneLabel_ = lblMessage_->frame();
        scenePanel_ = lblMessage_->superview()->frame();
    }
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
    if (!lblMessage_) return;
    lblMessage_->setText(message_);
    fitPanelToMessage();
}

// The text's box grows downwards by what the message needs beyond the scene's height, the
// buttons moving down with it, and the whole box stays on the screen, centred once it grows.
void GenericInfoViewController::fitPanelToMessage() {
    View* panel = lblMessage_->superview();
    if (!panel) return;
    const double chrome = scenePanel_.size.height - sceneLabel_.size.height;
    const double room = view().bounds().size.height - 2 * kScreenMargin - chrome;
    const double needed = std::ceil(lblMessage_->sizeThatFits({sceneLabel_.size.width, 0}).height);
    const double height = std::max(sceneLabel_.size.height, std::min(needed, room));
    // Only what even the screen cannot hold is drawn smaller.
    lblMessage_->setAdjustsFontSizeToFitWidth(needed > height);
    lblMessage_->setMinimumScaleFactor(kSmallestFontScale);

    const double grown = height - lblMessage_->frame().size.height;
    lblMessage_->setFrame({sceneLabel_.origin, {sceneLabel_.size.width, height}});
    for (Control* button : {btnOk_.get(), btnNo_.get(), btnYes_.get()})
        if (button) button->setFrame(offsetBy(button->frame(), 0, grown));
    platform::Rect box = scenePanel_;
    box.size.height += height - sceneLabel_.size.height;
    box.origin.y = std::min(scenePanel_.origin.y, (view().bounds().size.height - box.size.height) / 2);
    panel->setFrame(box);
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
