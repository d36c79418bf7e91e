// The staff hub: ten slots, employed members first (the coaches with their four week bars),
// then vacant slots that open the staff market, then locked slots bought one after another.
// Sacking pays the rest of a member's minimum contract and returns him to the market.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "shell/RKHeaderViewController.h"

namespace velmora {

class UserStaff;

class StaffPerson;
class StaffShard;

class StaffViewController : public RKHeaderViewController,
                            public platform::ui::TableViewDataSource,
                            public platform::ui::TableViewDelegate {
public:
    static constexpr uint32_t kWeekDoneColour = 0x5856D6;
    static constexpr double kWeekFaintAlpha = 0.1;
    static constexpr double kPulseSeconds = 1.0;
    static constexpr int kFirstWeekBarTag = 110;

    StaffViewController();

    void viewDidLoad() override;
    void languageSetup() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    void reloadStaff(bool scrollToTop);
    void refreshStaffWages();
    const std::vector<std::shared_ptr<StaffPerson>>& staff() const { return staff_; }

    void btnEmptyAddBtnPressed();
    void btnUnlockSlotPressed();
    void btnSackPressed(platform::ui::Control& button);
    // The sacking question for a member whose contract costs `cost` to end.
    static std::string sackQuestion(const StaffPerson& member, int32_t cost);

    int numberOfRows(platform::ui::TableView& table, int section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& table,
                                                            platform::ui::IndexPath path) override;
    double heightForRow(platform::ui::TableView& table, platform::ui::IndexPath path) override;

private:
    UserStaff& team() const;
    std::shared_ptr<platform::ui::TableViewCell> handleStaffRow(platform::ui::TableView& table,
                                                                const StaffPerson& member);
    std::shared_ptr<platform::ui::TableViewCell> handleShardRow(platform::ui::TableView& table,
                                                                const StaffShard& member);
    std::shared_ptr<platform::ui::TableViewCell> handleVacantRow(platform::ui::TableView& table);
    std::shared_ptr<platform::ui::TableViewCell> handleLockedRow(platform::ui::TableView& table, int row);
    static void showWeekBars(platform::ui::View& cell, int32_t week);

    std::vector<std::shared_ptr<StaffPerson>> staff_;
    platform::ui::Outlet<platform::ui::Label> lblTitle_;
    platform::ui::Outlet<platform::ui::Label> lblTotalWageBill_;
    platform::ui::Outlet<platform::ui::TableView> tblStaff_;
};

}  // namespace velmora
