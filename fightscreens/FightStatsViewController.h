// The fight statistics that close every bout: both fighters and a round-by-round table of
// the damage each dealt with each punch. Appearing records the bout's statistics and history
// line in the career, Next settles the fight (both once per fight) and opens the purse.
#pragma once
#include <memory>

#include "fight/FightConfig.h"
#include "fight/FightStats.h"
#include "platform/ui/TableView.h"
#include "shell/RKViewController.h"
#include "shell/controls/RKButton.h"

namespace velmora {

class FightStatsViewController : public RKViewController,
                                 public platform::ui::TableViewDataSource,
                                 public platform::ui::TableViewDelegate {
public:
    static constexpr int kFixedRows = 4;
    static constexpr double kAvatarHeight = 140, kNameHeight = 28, kDescHeight = 20, kHeaderHeight = 24,
                            kStatHeight = 20;

    FightStatsViewController();

    void setFightConfig(std::shared_ptr<FightConfig> config) override { fightConfig_ = std::move(config); }
    void setFightStats(std::shared_ptr<FightStats> stats) override { stats_ = std::move(stats); }

    void viewDidLoad() override;
    void languageSetup() override;
    void viewWillAppear(bool animated) override;

    int numberOfRows(platform::ui::TableView& table, int section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& table,
                                                            platform::ui::IndexPath path) override;
    double heightForRow(platform::ui::TableView& table, platform::ui::IndexPath path) override;

    void btnBackPressed();
    // Whether the beaten opponent headed the roster he was chosen from.
    bool beatTheFirst() const;

private:
    // The opponent's place in the roster he was chosen from (-1 when not in it).
    int opponentPlace() const;
    std::shared_ptr<platform::ui::TableViewCell> handleAvatarCell(platform::ui::TableView& table);
    std::shared_ptr<platform::ui::TableViewCell> handleNameCell(platform::ui::TableView& table);
    std::shared_ptr<platform::ui::TableViewCell> handleTableDescCell(platform::ui::TableView& table);
    std::shared_ptr<platform::ui::TableViewCell> handleHeaderCell(platform::ui::TableView& table);
    std::shared_ptr<platform::ui::TableViewCell> handleStatRoundDamageCell(platform::ui::TableView& table,
                                                                           int round);

    std::shared_ptr<FightConfig> fightConfig_;
    std::shared_ptr<FightStats> stats_;
    // Taken before the fight is settled (settling moves the rosters).
    int opponentPlace_ = -1;

    platform::ui::Outlet<platform::ui::TableView> tblStats_;
    platform::ui::Outlet<RKButton> btnBack_;
};

}  // namespace velmora
