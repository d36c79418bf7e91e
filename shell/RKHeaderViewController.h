// The base of the eight hub screens of a running career: the header strip (money,
// reputation with its star, three shard counts, medals), eight tabs that switch between the
// hubs, and a menu button that, after a question, saves the career and goes back to the
// title screen. The header's parts come from each hub's scene and are found by tag.
#pragma once
#include <string>
#include <vector>

#include "career/CareerHeaderScreen.h"
#include "shell/RKViewController.h"

namespace velmora {

class RKHeaderViewController : public RKViewController, public CareerHeaderScreen {
public:
    static constexpr int kHeaderViewTag = 30000;
    static constexpr int kMenuButtonTag = 25000;
    static constexpr int kMoneyTag = 5000;
    static constexpr int kStarTag = 5001;
    static constexpr int kReputationTag = 5002;
    static constexpr int kOffenceShardsTag = 5003;
    static constexpr int kDefenceShardsTag = 5004;
    static constexpr int kFitnessShardsTag = 5005;
    static constexpr int kMedalsTag = 5006;
    static constexpr int kFirstTabTag = 15000;
    static constexpr int kTabCount = 8;
    static constexpr uint32_t kNegativeMoneyColour = 0xFF6666;
    static constexpr uint32_t kMoneyColour = 0x77DD77;
    static constexpr uint32_t kTabColour = 0x141414;
    // A hub scene without its tabs cannot work: the process stops with this status.
    static constexpr int kMissingTabExitStatus = 3;

    // The hub class each tab opens, in tab order.
    static const std::vector<std::string>& tabClasses();
    // The tab tags missing from a screen's header (empty when the scene is complete).
    static std::vector<int> missingTabs(platform::ui::View& screenView);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void buildHeader();
    void refreshHeader() override { refreshHeader(*this); }
    void refreshHeader(const platform::ui::ViewController& hub);
    platform::ui::View* getHeaderView();
    platform::ui::View* getMenuBtn();
    void navHeaderPressed(int tag);
    void navMainMenuPressed();
    void returnToMenu();
    static ScreenPtr getVCFromCtrlTag(int tag);
    static int getCtrlTagFromVc(const platform::ui::ViewController& screen);

    void refreshHeaderMoney(platform::ui::View* header);
    void refreshHeaderReputation(platform::ui::View* header);
    void refreshHeaderShards(platform::ui::View* header);
    void refreshHeaderMedals(platform::ui::View* header);
    void refreshHeaderSelectedIcon(platform::ui::View* header, const platform::ui::ViewController& hub);

    // The money text of a balance and whether it shows below zero.
    static std::string moneyText(int64_t balance);
    // A header part by tag among the header's own views, never inside a tab or other control
    // (the tabs' inner parts use the same tags as the header's labels).
    static platform::ui::View* headerPart(platform::ui::View* header, int tag);

    bool returnToMenuTapped() const { return returnToMenuTapped_; }

private:
    bool returnToMenuTapped_ = false;
};

}  // namespace velmora
