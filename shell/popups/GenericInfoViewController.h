// The message and question popup: a text with one OK button (type 1) or Yes and No buttons
// (type 2). Each button plays its sound and closes the popup; the caller's block for that
// button runs after the popup has gone. A message longer than the scene's box makes the box
// taller (up to the screen's height, then a smaller font), so the text is never cut or drawn
// under the buttons.
#pragma once
#include <functional>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"

namespace velmora {

class GenericInfoViewController : public platform::ui::ViewController {
public:
    using Block = std::function<void()>;
    enum ButtonType : unsigned { kNoButton = 0, kOkButton = 1, kYesNoButtons = 2 };

    GenericInfoViewController();

    void setMessage(std::string message) { message_ = std::move(message); }
    void setBtnType(unsigned type) { btnType_ = type; }
    void setOkBlock(Block block) { okBlock_ = std::move(block); }
    void setYesBlock(Block block) { yesBlock_ = std::move(block); }
    void setNoBlock(Block block) { noBlock_ = std::move(block); }
    const std::string& message() const { return message_; }
    unsigned btnType() const { return btnType_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void languageSetup();

    void btnOkPressed();
    void btnAcceptPrressed();
    void btnRejectPressed();

private:
    void close(unsigned sound, const Block& block);
    void fitPanelToMessage();

    std::string message_;
    unsigned btnType_ = kOkButton;
    Block okBlock_, yesBlock_, noBlock_;
    bool closing_ = false;
    platform::Rect scenePanel_, sceneLabel_;  // the box and the text as the scene has them
    platform::ui::Outlet<platform::ui::Label> lblMessage_;
    platform::ui::Outlet<platform::ui::Control> btnOk_, btnNo_, btnYes_;
};

}  // namespace velmora
