// The new-career form: first name and surname, a nationality from every country with its
// flag, and a face built from layered parts; Next resets the two reward timers, starts the
// career behind the please-wait popup (nothing is saved yet) and then opens the inbox.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "career/AvatarContainer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "shell/RKViewController.h"
#include "shell/controls/RKAvatarView.h"
#include "shell/controls/RKButton.h"

namespace velmora {

class CreateCharacterViewController : public RKViewController,
                                      public platform::ui::TableViewDataSource,
                                      public platform::ui::TableViewDelegate {
public:
    static constexpr double kRowHeight = 30;
    static constexpr double kInvalidAlpha = 0.3;
    static constexpr uint32_t kSelectedRowColour = 0xFBFB37AA;
    static constexpr int kRowBackgroundTag = 100;
    static constexpr int kFlagTag = 101;
    static constexpr int kNameTag = 102;
    static constexpr int kDaySeconds = 86400;
    static constexpr int kHourSeconds = 3600;
    // The please-wait popup's shortest stay while the new career is made.
    static constexpr float kMinWaitSeconds = 0.5f;

    CreateCharacterViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void languageSetup() override;

    bool clearDataOnDisplay() const { return clearDataOnDisplay_; }
    // True from Next until the new career's inbox opens: a second Next does nothing.
    bool startingCareer() const { return startingCareer_; }
    void setClearDataOnDisplay(bool clear) override { clearDataOnDisplay_ = clear; }

    static std::shared_ptr<AvatarContainer> getStartingAvatar();
    void clearAll();
    void refreshAvatar();
    // Validation; on failure Next dims and, when asked, the reason is shown.
    bool okToContinue(bool showError);
    static void resetRewardTimers();

    void btnNextPressed();
    void btnBackPressed();
    void btnRandomPressed();
    // The part buttons: one step of the avatar builder, then the face is drawn again.
    void stepAvatar(void (*step)(AvatarContainer&));

    // Text field events (the field is the first name's or the surname's).
    void fieldEditBegin(platform::ui::TextField* field, const char* placeholderKey);
    void fieldEditEnd(platform::ui::TextField* field, const char* placeholderKey);

    // Table.
    int numberOfRows(platform::ui::TableView& table, int section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& table,
                                                            platform::ui::IndexPath path) override;
    double heightForRow(platform::ui::TableView&, platform::ui::IndexPath) override { return kRowHeight; }
    void didSelectRow(platform::ui::TableView& table, platform::ui::IndexPath path) override;

    const std::vector<std::string>& natFilenames() const { return natFilenames_; }
    const std::optional<std::string>& selectedNat() const { return selectedNat_; }
    const std::shared_ptr<AvatarContainer>& avatarContainer() const { return avatarContainer_; }

private:
    void startCareer(std::vector<std::function<void()>> steps);

    std::vector<std::string> natFilenames_;
    std::optional<std::string> selectedNat_;
    std::shared_ptr<AvatarContainer> avatarContainer_;
    bool clearDataOnDisplay_ = false;
    bool startingCareer_ = false;

    platform::ui::Outlet<platform::ui::TextField> txtFirstName_, txtSurname_;
    platform::ui::Outlet<platform::ui::TableView> tblNat_;
    platform::ui::Outlet<RKAvatarView> avatarView_;
    platform::ui::Outlet<RKButton> btnBack_, btnNext_, btnSkin_, btnHair_, btnEyebrow_, btnEyes_,
        btnFacialHair_, btnGloves_, btnRandom_;
};

}  // namespace velmora
