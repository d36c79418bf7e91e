// The staff market: the hireable people of one job at a time under five tabs, optionally
// only those the boxer's reputation reaches. A hire is checked (free slot, reputation, one
// week's wage, one doctor, one manager), confirmed with the contract terms, and moves the
// person from the market into the team.
#pragma once
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "career/UserStaff.h"
#include "platform/ui/TableView.h"
#include "shell/RKViewController.h"
#include "shell/controls/RKButton.h"

namespace velmora {

class StaffPerson;

class StaffSearchViewController : public RKViewController,
                                  public platform::ui::TableViewDataSource,
                                  public platform::ui::TableViewDelegate {
public:
    static constexpr uint32_t kTabDark = 0x141414;
    static constexpr int kTabCount = 5;

    StaffSearchViewController();

    void viewDidLoad() override;
    void languageSetup() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Tab 0 to 4: doctor, manager, fitness coach, attack trainer, defence trainer.
    void tabPressed(int tab);
    void btnRepPressed();
    void btnAddStaffPressed(platform::ui::Control& button);
    void btnBackPressed();
    void applyFilter(bool scrollToTop, bool animated);
    void refreshButtons();

    std::type_index staffClazz() const { return staffClazz_; }
    const std::vector<std::shared_ptr<StaffPerson>>& filteredStaff() const { return filteredStaff_; }

    // The dialog text of a refused hire.
    std::string refusalText(HireRefusal refusal) const;
    // The hiring question with the member's job, name, wage and, for a minimum contract, its
    // length in whole months.
    static std::string hireQuestion(const StaffPerson& member);
    // The staff-count achievements after a hire.
    static void handleAchievements(UserManager& career);

    int numberOfRows(platform::ui::TableView& table, int section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& table,
                                                            platform::ui::IndexPath path) override;
    double heightForRow(platform::ui::TableView& table, platform::ui::IndexPath path) override;

private:
    void setupButtons();
    void showHelpDialog();
    static void selectButton(RKButton* button, bool selected);
    void hire(const std::shared_ptr<StaffPerson>& member);

    std::type_index staffClazz_;
    std::vector<std::shared_ptr<StaffPerson>> filteredStaff_;
    platform::ui::Outlet<RKButton> tabs_[kTabCount];
    platform::ui::Outlet<RKButton> btnRep_;
    platform::ui::Outlet<RKButton> btnBack_;
    platform::ui::Outlet<platform::ui::TableView> tblStaff_;
};

}  // namespace velmora
