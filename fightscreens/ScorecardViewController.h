// The judges' cards after a bout that went the distance: three tables side by side, round by
// round with running totals, scrolled together, and the winner's name or a draw. Continue
// records the decision (once per fight, however often the screen is shown) and opens the
// fight statistics.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "fight/FightConfig.h"
#include "fight/FightStats.h"
#include "platform/graphics/Colour.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "shell/RKViewController.h"
#include "shell/controls/RKButton.h"

namespace velmora {

class ScorecardViewController : public RKViewController,
                                public platform::ui::TableViewDataSource,
                                public platform::ui::TableViewDelegate {
public:
    static constexpr int kJudges = 3;
    static constexpr double kRowHeight = 18;
    static constexpr int kScoreLeftTag = 101, kTotalLeftTag = 102, kRoundTag = 103, kScoreRightTag = 104,
                         kTotalRightTag = 105;

    ScorecardViewController();

    void setFightConfig(std::shared_ptr<FightConfig> config) override { fightConfig_ = std::move(config); }
    void setFightStats(std::shared_ptr<FightStats> stats) override { fightStats_ = std::move(stats); }

    void viewDidLoad() override;
    void languageSetup() override;
    void viewWillAppear(bool animated) override;

    // The number of rounds on the cards (r); every table has r + 2 rows.
    int roundCount() const;
    const Scorecard* scorecard() const { return scorecard_; }
    const std::array<platform::Colour, kJudges>& judgePenColours() const { return judgePenColours_; }
    // One of the nine pens judges write with (black the most, then blue, green and red).
    static platform::Colour getRefPenColour();

    int numberOfRows(platform::ui::TableView& table, int section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& table,
                                                            platform::ui::IndexPath path) override;
    double heightForRow(platform::ui::TableView&, platform::ui::IndexPath) override { return kRowHeight; }

    // One table moved: the other two follow it.
    void scrollViewDidScroll(platform::ui::ScrollView& scrolled);
    void btnContinuePressed();

private:
    void setHeader();
    void setBody();
    void setFooter();
    void setTableHeader(int judge);
    int judgeOf(const platform::ui::TableView& table) const;
    platform::ui::TableView* table(int judge) const;
    std::shared_ptr<platform::ui::TableViewCell> handleRow(platform::ui::TableView& table, int round,
                                                           const RefScorecard& card,
                                                           const platform::Colour& pen);
    std::shared_ptr<platform::ui::TableViewCell> handleFooterTitle(platform::ui::TableView& table);
    std::shared_ptr<platform::ui::TableViewCell> handleFooter(platform::ui::TableView& table,
                                                              const RefScorecard& card,
                                                              const platform::Colour& pen);

    std::shared_ptr<FightConfig> fightConfig_;
    std::shared_ptr<FightStats> fightStats_;
    const Scorecard* scorecard_ = nullptr;
    std::array<platform::Colour, kJudges> judgePenColours_{};
    bool syncingScroll_ = false;

    platform::ui::Outlet<platform::ui::View> viewFighterLeft_, viewFighterRight_;
    platform::ui::Outlet<platform::ui::Label> lblFighterNameLeft_, lblVs_, lblFighterNameRight_;
    std::array<platform::ui::Outlet<platform::ui::View>, kJudges> viewJudge_;
    std::array<platform::ui::Outlet<platform::ui::Label>, kJudges> lblJudgeTitle_, lblJudgeName_;
    // Per judge: score left, total left, round, score right, total right.
    std::array<std::array<platform::ui::Outlet<platform::ui::Label>, 5>, kJudges> lblJudgeHeadings_;
    std::array<platform::ui::Outlet<platform::ui::TableView>, kJudges> tblRef_;
    platform::ui::Outlet<platform::ui::Label> lblWinnerTitle_, lblWinnerName_;
    platform::ui::Outlet<platform::ui::Control> btnContinue_;
};

}  // namespace velmora
