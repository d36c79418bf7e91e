// The money ledger of the season so far: one row per ledger key with its amount in the
// outgoing or the income column, a pie of income against spending, the balance, the
// savings interest level for sale and a way into the item shop.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "career/PurchaseRefusal.h"
#include "platform/ui/Label.h"
#include "platform/ui/PieChartView.h"
#include "platform/ui/TableView.h"
#include "shell/RKHeaderViewController.h"
#include "shell/controls/RKButton.h"

namespace velmora {

class UserManager;

class FinanceViewController : public RKHeaderViewController,
                              public platform::ui::TableViewDataSource,
                              public platform::ui::TableViewDelegate,
                              public platform::ui::PieChartDataSource {
public:
    static constexpr double kRowHeight = 22;
    static constexpr double kPieStartAngle = 1.5707963267948966;
    static constexpr double kPieLabelRadius = 42;
    static constexpr double kPieAnimationTime = 0.5;
    static constexpr int kNameTag = 101, kOutgoingTag = 102, kIncomeTag = 103;
    static constexpr uint32_t kIncomeAchievementLevel = 5, kTopAchievementLevel = 10;
    static constexpr uint32_t kHalfwayAchievement = 7, kTopAchievement = 8;

    FinanceViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void languageSetup() override;

    void refreshFinanceData();
    void refreshTotals();
    void refreshInterest();
    void refreshPieChart();
    void btnShopPressed();
    void btnInterestPressed();

    // Income's share and spending's share of the money moved, in whole percent (income 0
    // and spending 0: 0 and 100).
    static std::pair<int32_t, int32_t> getPieChartSlices(int64_t income, int64_t outgoing);
    // A rate as the percent the player reads (0.07 reads 7).
    static int32_t ratePercent(float rate);
    // Whether the next interest level can be bought now.
    static PurchaseRefusal checkInterest(const UserManager& career);
    // Books the price, raises the level and grants the level achievements.
    static void applyInterest(UserManager& career);

    const std::vector<std::string>& yearly() const { return yearly_; }
    const std::vector<int32_t>& pieSlices() const { return pieSlices_; }

    int numberOfRows(platform::ui::TableView& table, int section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& table,
                                                            platform::ui::IndexPath path) override;
    double heightForRow(platform::ui::TableView&, platform::ui::IndexPath) override { return kRowHeight; }

    int numberOfSlices(platform::ui::PieChartView& chart) override;
    double valueForSlice(platform::ui::PieChartView& chart, int index) override;
    platform::Colour colourForSlice(platform::ui::PieChartView& chart, int index) override;
    std::string textForSlice(platform::ui::PieChartView& chart, int index) override;

private:
    void reloadAfterPurchase();

    std::vector<std::string> yearly_;
    std::vector<int32_t> pieSlices_;
    platform::ui::Outlet<platform::ui::Label> lblYearTitle_, lblSummaryTitle_, lblTitleGrandTotal_;
    platform::ui::Outlet<platform::ui::TableView> tblLastYear_;
    platform::ui::Outlet<RKButton> btnInterest_, btnGetCash_;
    platform::ui::Outlet<platform::ui::PieChartView> pieChart_;
};

}  // namespace velmora
