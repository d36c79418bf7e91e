// The help popup: a text, a close control that is accepted one second after the popup has
// appeared, and an optional don't-show-again toggle; closing with the toggle set records the
// help key so its panel is not offered again.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/runloop/RunLoop.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "shell/controls/RKButton.h"

namespace velmora {

class HelpPopupViewController : public platform::ui::ViewController {
public:
    using Block = std::function<void()>;
    static constexpr double kDismissDelay = 1.0;
    static constexpr uint32_t kToggleOffColour = 0xAAAAAA;  // light grey

    HelpPopupViewController();
    ~HelpPopupViewController() override;

    // nullopt for a custom panel (no key to record).
    void setHelpKey(std::optional<std::string> key) { helpKey_ = std::move(key); }
    void setMessage(std::string message) { message_ = std::move(message); }
    void setShowDontShowAgainPanel(bool show) { showDontShowAgainPanel_ = show; }
    void setCompleteBlock(Block block) { completeBlock_ = std::move(block); }
    const std::optional<std::string>& helpKey() const { return helpKey_; }
    const std::string& message() const { return message_; }
    bool showDontShowAgainPanel() const { return showDontShowAgainPanel_; }
    bool dontShowAgain() const { return dontShowAgain_; }
    bool dismissAllowed() const { return dismissAllowed_; }

    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    void btnDismissPressed();
    void btnDontShowAgainPressed();
    void refreshDontShowBtn();

private:
    std::optional<std::string> helpKey_;
    std::string message_;
    bool showDontShowAgainPanel_ = false;
    bool dontShowAgain_ = false;
    bool dismissAllowed_ = false;
    bool closing_ = false;
    Block completeBlock_;
    platform::TimerPtr dismissTimer_;
    platform::ui::Outlet<platform::ui::Label> lblText_;
    platform::ui::Outlet<RKButton> btnDontShowAgain_;
};

}  // namespace velmora
