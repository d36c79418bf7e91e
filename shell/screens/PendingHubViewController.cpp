// The stand-in hub screen.
#include "shell/screens/PendingHubViewController.h"

#include "foundation/LanguageHelper.h"

namespace velmora {

PendingHubViewController::PendingHubViewController() {
    declareOutlet("lblTitle", lblTitle_);
    declareOutlet("lblDesc", lblDesc_);
}

void PendingHubViewController::languageSetup() {
    if (lblTitle_) lblTitle_->setText(className());
    if (lblDesc_) lblDesc_->setText(LanguageHelper::get("Pending_ScreenDesc"));
}

}  // namespace velmora
