// The chosen opponent (left) beside the player (right) before a fight: faces, names,
// nationalities, reputations, the 32 ability levels in seven groups with facing bars, and the
// equipped specials; a details panel pages every 3 s through the rounds and the win, draw
// and lose purses. Fight is the gate of a pro fight: a suspended or injured player, or an
// opponent out of the ladder's reach, is refused with a dialog.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "career/BoxingPerson.h"
#include "fight/FightConfig.h"
#include "platform/runloop/RunLoop.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "shell/RKViewController.h"
#include "shell/controls/RKButton.h"
#include "shell/controls/RKPanel.h"

namespace velmora {

class FighterCompareViewController : public RKViewController,
                                     public platform::ui::TableViewDataSource,
                                     public platform::ui::TableViewDelegate {
public:
    static constexpr int kPages = 4;
    static constexpr double kPageSeconds = 3.0;
    static constexpr double kPageSlideSeconds = 0.5;
    static constexpr double kBarHeight = 4;
    static constexpr uint32_t kHigherColour = 0xFF5147, kLowerColour = 0x5856D6;
    static constexpr double kLowerAlpha = 0.6;

    FighterCompareViewController();
    ~FighterCompareViewController() override;

    void setFightConfig(std::shared_ptr<FightConfig> config) override { fightConfig_ = std::move(config); }

    void viewDidLoad() override;
    void languageSetup() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The table's rows as keys: the four boxer rows, the seven ability groups and the specials.
    std::vector<std::string> getRowKeys() const;
    const std::vector<std::string>& rowKeys() const { return rowKeys_; }
    // Whether the fight may start; a refusal shows its dialog when `showRefusal`.
    bool isOkToFight(bool showRefusal);
    int32_t getMaxAbilityLevel() const;
    int scrollPanelIndx() const { return scrollPanelIndx_; }
    void scrollDetailsPanelTo(int page, bool animate);
    // A bar's width for a level on a scale: nothing on a scale of 0.
    static double barWidth(double containerWidth, int32_t level, int32_t maxLevel);

    int numberOfRows(platform::ui::TableView& table, int section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& table,
                                                            platform::ui::IndexPath path) override;
    double heightForRow(platform::ui::TableView& table, platform::ui::IndexPath path) override;

    void btnFightPressed();

private:
    BoxingPerson* leftBoxer() const;
    BoxingPerson* rightBoxer() const;
    void setDetailInformation();
    void refreshFightButtonIcon();
    void startDetailsScroller();
    void stopDetailsScroller();
    std::shared_ptr<platform::ui::TableViewCell> handleAbilityCell(platform::ui::TableView& table,
                                                                   const std::string& key);
    std::shared_ptr<platform::ui::TableViewCell> handleSpecialCell(platform::ui::TableView& table, int row);
    std::shared_ptr<platform::ui::TableViewCell> handleBoxerCell(platform::ui::TableView& table,
                                                                 const std::string& key);

    std::shared_ptr<FightConfig> fightConfig_;
    std::vector<std::string> rowKeys_;
    int32_t maxAbilityLevel_ = 0;
    int scrollPanelIndx_ = 0;
    platform::TimerPtr detailScrollTimer_;

    platform::ui::Outlet<platform::ui::TableView> tblAbilities_;
    platform::ui::Outlet<RKButton> btnFight_;
    platform::ui::Outlet<platform::ui::View> viewDetailsParent_, viewDetailsPages_;
    platform::ui::Outlet<platform::ui::Label> lblRounds_, lblWinTitle_, lblDrawTitle_, lblLossTitle_;
    // Win, draw and loss: money, offence, defence and fitness shards, medals.
    platform::ui::Outlet<platform::ui::Label> purseLabels_[3][5];
};

}  // namespace velmora
