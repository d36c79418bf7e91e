// The career's records: every statistic in four groups (boxing, game, money, staff) and the
// fight history, newest first, under the won-drawn-lost record line. It changes nothing.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "shell/RKViewController.h"
#include "shell/controls/RKButton.h"

namespace velmora {

class UserStats;

class StatEntryNumber;
class StatFightHistory;

class StatsViewController : public RKViewController,
                            public platform::ui::TableViewDataSource,
                            public platform::ui::TableViewDelegate {
public:
    static constexpr double kHeaderHeight = 16, kStatHeight = 18, kFightHeight = 24;
    static constexpr uint32_t kNegativeColour = 0xFF6666;
    static constexpr uint32_t kWonColour = 0x009900, kDrawnColour = 0x005CE6, kLostColour = 0xE60000;
    static constexpr double kBadgeCornerRadius = 4;

    // A row of the statistics table: a group header's text, or a statistic.
    struct StatRow {
        std::string header;
        std::shared_ptr<StatEntryNumber> entry;
    };

    StatsViewController();

    void viewDidLoad() override;
    void languageSetup() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    std::vector<StatRow> getRowKeys() const;
    // The shown name of a statistic; none for a title outside the game's list.
    static std::optional<std::string> getStatEntryDisplayName(const std::string& title);
    // "year-period", the period being the week's four-week block counted from 1.
    static std::string periodText(const StatFightHistory& fight);
    void refreshFightRecord();

    const std::vector<StatRow>& statRows() const { return statRows_; }
    const std::vector<std::shared_ptr<StatFightHistory>>& fightHistory() const { return fightHistory_; }

    void btnBackPressed();

    int numberOfRows(platform::ui::TableView& table, int section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& table,
                                                            platform::ui::IndexPath path) override;
    double heightForRow(platform::ui::TableView& table, platform::ui::IndexPath path) override;

private:
    const UserStats& stats() const;
    std::shared_ptr<platform::ui::TableViewCell> handleStatsHeaderRow(platform::ui::TableView& table,
                                                                      const StatRow& row);
    std::shared_ptr<platform::ui::TableViewCell> handleStatsRow(platform::ui::TableView& table,
                                                                const StatRow& row);
    std::shared_ptr<platform::ui::TableViewCell> handleFightHistoryRow(platform::ui::TableView& table,
                                                                       const StatFightHistory& fight);

    std::vector<StatRow> statRows_;
    std::vector<std::shared_ptr<StatFightHistory>> fightHistory_;
    platform::ui::Outlet<platform::ui::Label> lblStats_;
    platform::ui::Outlet<platform::ui::TableView> tblStats_;
    platform::ui::Outlet<platform::ui::Label> lblFightStats_;
    platform::ui::Outlet<platform::ui::Label> lblFightRecord_;
    platform::ui::Outlet<platform::ui::TableView> tblFightHistory_;
    platform::ui::Outlet<RKButton> btnBack_;
};

}  // namespace velmora
