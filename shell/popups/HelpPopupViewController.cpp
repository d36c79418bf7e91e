// The help popup.
#include "shell/popups/HelpPopupViewController.h"

#include "foundation/GameOptions.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "shell/SoundEffectFactory.h"

namespace velmora {

using namespace platform::ui;

HelpPopupViewController::HelpPopupViewController() {
    declareOutlet("lblText", lblText_);
    declareOutlet("btnDontShowAgain", btnDontShowAgain_);
    bindAction("btnDismissPressed", [this](Control&) { btnDismissPressed(); });
    bindAction("btnDontShowAgainPressed", [this](Control&) { btnDontShowAgainPressed(); });
}

HelpPopupViewController::~HelpPopupViewController() {
    if (dismissTimer_) dismissTimer_->invalidate();
}

void HelpPopupViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    if (lblText_) lblText_->setText(message_);
    dontShowAgain_ = false;
    dismissAllowed_ = false;
    refreshDontShowBtn();
}

void HelpPopupViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    if (dismissTimer_) dismissTimer_->invalidate();
    // The timer must not keep a closed popup alive, nor touch it afterwards.
    std::weak_ptr<ViewController> weak = weak_from_this();
    dismissTimer_ =
        platform::RunLoop::main().scheduleTimer(kDismissDelay, false, [this, weak](platform::Timer&) {
            if (!weak.expired()) dismissAllowed_ = true;
        });
}

void HelpPopupViewController::btnDismissPressed() {
    if (!dismissAllowed_ || closing_) return;
    closing_ = true;
    SoundEffectFactory::sharedInstance().playEffect(SoundEffect::Click);
    if (helpKey_ && dontShowAgain_) GameOptions::shownHelp(*helpKey_);
    dismissViewController(true, completeBlock_);
}

void HelpPopupViewController::btnDontShowAgainPressed() {
    SoundEffectFactory::sharedInstance().playEffect(SoundEffect::Click);
    dontShowAgain_ = !dontShowAgain_;
    refreshDontShowBtn();
}

void HelpPopupViewController::refreshDontShowBtn() {
    RKButton* button = btnDontShowAgain_.get();
    if (!button) return;
    button->setHidden(!showDontShowAgainPanel_);
    if (!showDontShowAgainPanel_) return;
    if (Label* label = button->getLabel()) {
        label->setText(LanguageHelper::get(dontShowAgain_ ? "Help_WontShow" : "Help_DontShow"));
        label->setTextColour(dontShowAgain_ ? platform::Colour::grey(1)
                                            : Helper::colourFromRGB(kToggleOffColour));
    }
    if (ImageView* icon = button->getIcon())
        icon->setImageNamed(dontShowAgain_ ? "TickGreen.png" : "CrossRed.png");
    if (View* backing = button->getIconView())
        backing->setBackgroundColour(platform::Colour::rgba(0, 0, 0, 0));
}

}  // namespace velmora
