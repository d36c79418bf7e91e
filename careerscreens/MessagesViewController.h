// The inbox, home screen of a running career: a dashboard of the boxer above this week's
// messages. Whenever the inbox is empty it decides how time moves on: a retired boxer is
// saved and told so, the last week of the year opens the season review, a due story event
// opens the event screen, and otherwise the career's weekly tick runs behind the busy overlay.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "career/Message.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "shell/RKHeaderViewController.h"
#include "shell/controls/RKAvatarView.h"

namespace velmora {

class UserManager;

class MessagesViewController : public RKHeaderViewController,
                               public platform::ui::TableViewDataSource,
                               public platform::ui::TableViewDelegate {
public:
    static constexpr double kWeekTickDelay = 0.1;
    static constexpr double kAfterLastReadDelay = 0.15;
    static constexpr double kBarSeconds = 0.5;
    static constexpr double kFlashSeconds = 0.4;
    static constexpr double kFlashWidth = 60;
    static constexpr int kWeekTag = 101, kIconTag = 102, kTitleTag = 103, kMessageTag = 104;
    // Width of the strip at a message row's left edge that holds the turned week label.
    static constexpr double kWeekStripWidth = 10;
    // Space under a message's text, at the foot of its row.
    static constexpr double kMessageBottomGap = 2;
    static constexpr uint32_t kMoneyColour = 0x77DD77, kNegativeMoneyColour = 0xFF6666;
    static constexpr uint32_t kRimColour = 0x404040, kReputationColour = 0xFFA500, kMaxColour = 0xCC0000;
    static constexpr uint32_t kLifestyleColour = 0x0059B3;
    static constexpr int kMaxReputation = 99;

    MessagesViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    // Dashboard.
    void refreshPersonalInfo();
    void refreshAvatar();
    void refreshName();
    void refreshClass();
    void refreshMoney();
    void refreshShards(platform::ui::View* panel, int32_t shardType);
    void refreshMedals();
    void refreshReputation(bool reset);
    void refreshFans(bool reset);
    void refreshAvailability();
    void refreshStats();
    void refreshDate();
    void refreshEndorsement(bool reset);
    void refreshInvestStaff();
    void refreshTraining();

    // Time.
    void gameTimeProceed();
    void handleNextWeek();
    bool isAdvancing() const { return advancing_; }
    void markMessageAsRead(const Message* message, platform::ui::IndexPath path);
    static std::string getRetireText(const UserManager& career);

    // Buttons.
    void btnCellNavigatePressed(platform::ui::Control& sender);
    void btnCellQuestionYesPressed(platform::ui::Control& sender);
    void btnCellQuestionNoPressed(platform::ui::Control& sender);
    void btnShopPressed(int64_t section);
    void btnStatsPressed();
    void refreshMessagesTableView();

    // Table.
    int numberOfRows(platform::ui::TableView& table, int section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& table,
                                                            platform::ui::IndexPath path) override;
    double heightForRow(platform::ui::TableView& table, platform::ui::IndexPath path) override;
    void didSelectRow(platform::ui::TableView& table, platform::ui::IndexPath path) override;
    // The bounding height of a message text laid out at a width in the message font.
    static double messageTextHeight(const std::string& text, double width);

    int32_t weekDateFlash() const { return weekDateFlash_; }

private:
    // The message whose cell holds the button, with its row.
    std::shared_ptr<Message> messageForButton(platform::ui::Control& button, platform::ui::IndexPath& path);
    void openResponse(const Message& message);
    // Runs `step` later on the main run loop, only while this screen still exists.
    void later(double seconds, void (MessagesViewController::*step)());
    void proceedIfAllRead();
    void flashDate(platform::ui::View& panel);

    int32_t weekDateFlash_ = 0;
    bool advancing_ = false;

    platform::ui::Outlet<platform::ui::ScrollView> scrollPersonalInfo_;
    platform::ui::Outlet<RKAvatarView> avatarView_;
    platform::ui::Outlet<platform::ui::View> nameView_, classView_, moneyView_, shardOffView_, shardDefView_,
        shardFitView_, medalView_, repView_, fansView_, availabilityView_, statsView_, dateView_,
        endorseView_, investStaffView_, trainingView_;
    platform::ui::Outlet<platform::ui::TableView> tblMessages_;
};

}  // namespace velmora
