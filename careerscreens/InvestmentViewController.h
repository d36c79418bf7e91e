// The businesses for sale and owned: a grid of the fifteen investments, each bought once
// and then repaired back to full condition for its weekly profit, a button that repairs
// them all, and the weekly income of everything owned.
#pragma once
#include <cstdint>
#include <string>

#include "career/PurchaseRefusal.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CountingLabel.h"
#include "platform/ui/Label.h"
#include "shell/RKHeaderViewController.h"
#include "shell/controls/RKButton.h"
#include "shell/effects/ParticleFactory.h"

namespace velmora {

class Investment;
class UserInvestmentEntry;
class UserManager;

class InvestmentViewController : public RKHeaderViewController,
                                 public platform::ui::CollectionViewDataSource,
                                 public platform::ui::CollectionViewDelegate {
public:
    static constexpr int kTitleTag = 101, kSecondTag = 102, kProfitTag = 103, kFourthTag = 104;
    static constexpr double kCountSeconds = 1.0;
    static constexpr uint32_t kDarkGrey = 0x555555;
    static constexpr float kLowCondition = 0.5f;

    InvestmentViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void languageSetup() override;

    void refreshTotalMoneyPerWeek();
    void refreshInvestmentTitle();
    void btnRepairAllPressed();
    void handleBuyPressed(platform::ui::IndexPath path, const Investment& investment);
    void handleRepairPressed(platform::ui::IndexPath path, const Investment& investment);

    // The weekly income label's text for a value.
    static std::string weeklyIncomeText(double value);
    // The purchase checks, in the order the player hears them.
    static PurchaseRefusal checkBuy(const UserManager& career, const Investment& investment);
    static PurchaseRefusal checkRepair(const UserManager& career, const UserInvestmentEntry* entry);
    static PurchaseRefusal checkRepairAll(const UserManager& career);
    // The price named and checked for repairing one business.
    static int64_t repairPrice(const UserInvestmentEntry& entry);
    // The ownership achievements for the number of businesses owned.
    static void handleAchievements(UserManager& career);

    int numberOfItems(platform::ui::CollectionView& view, int section) override;
    std::shared_ptr<platform::ui::CollectionViewCell> cellForItem(platform::ui::CollectionView& view,
                                                                  platform::ui::IndexPath path) override;
    void didSelectItem(platform::ui::CollectionView& view, platform::ui::IndexPath path) override;

private:
    void handleNotBoughtCell(platform::ui::View& cell, const Investment& investment);
    void handleBoughtCell(platform::ui::View& cell, const Investment& investment,
                          const UserInvestmentEntry& entry);
    void reloadItem(platform::ui::IndexPath path);
    // Runs `step` on Yes, only while this screen exists.
    void ask(const std::string& question, std::function<void()> step);
    // Tells the player why a tap on a business can't go on; true when it is refused.
    bool refused(PurchaseRefusal why);

    ParticleFactory::Particles particles_;
    platform::ui::Outlet<platform::ui::Label> lblTitle_;
    platform::ui::Outlet<platform::ui::CountingLabel> lblTotalMoneyPerWeek_;
    platform::ui::Outlet<RKButton> btnRepairAll_;
    platform::ui::Outlet<platform::ui::CollectionView> collInvestments_;
};

}  // namespace velmora
