// The ledger, the pie and the interest purchase.
#include "careerscreens/FinanceViewController.h"

#include <cmath>

#include "career/UserAchievements.h"
#include "career/UserFinance.h"
#include "career/UserManager.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "platform/runloop/RunLoop.h"
#include "shell/GameViewFactory.h"
#include "shell/ScreenParts.h"

namespace velmora {

using namespace platform::ui;
using P = ScreenParts;

FinanceViewController::FinanceViewController() {
    declareOutlet("lblYearTitle", lblYearTitle_);
    declareOutlet("lblSummaryTitle", lblSummaryTitle_);
    declareOutlet("lblTitleGrandTotal", lblTitleGrandTotal_);
    declareOutlet("tblLastYear", tblLastYear_);
    declareOutlet("btnInterest", btnInterest_);
    declareOutlet("btnGetCash", btnGetCash_);
    declareOutlet("pieChart", pieChart_);
    bindAction("btnShopPressed", [this](Control&) { btnShopPressed(); });
    bindAction("btnInterestPressed", [this](Control&) { btnInterestPressed(); });
}

void FinanceViewController::viewDidLoad() {
    RKHeaderViewController::viewDidLoad();
    if (tblLastYear_) {
        tblLastYear_->setDataSource(this);
        tblLastYear_->setDelegate(this);
    }
    if (pieChart_) {
        pieChart_->setDataSource(this);
        pieChart_->startAngle = kPieStartAngle;
        pieChart_->labelRadius = kPieLabelRadius;
        pieChart_->animationTime = kPieAnimationTime;
        pieChart_->labelColour = P::rgb(0xFFFFFF);
        pieChart_->labelShadowColour = P::rgb(0x000000);
        // The ledger font of the header has no "%" glyph; this one does.
        pieChart_->labelFont = {"AvenirNextCondensed-DemiBold", 20};
    }
}

void FinanceViewController::languageSetup() {
    if (btnGetCash_)
        if (Label* label = btnGetCash_->getLabel()) label->setText(LanguageHelper::get("Finance_GetCash"));
    if (lblSummaryTitle_) lblSummaryTitle_->setText(LanguageHelper::get("Finance_Summary"));
    if (lblYearTitle_) lblYearTitle_->setText(LanguageHelper::get("Finance_DurationSeason"));
}

void FinanceViewController::viewWillAppear(bool animated) {
    RKHeaderViewController::viewWillAppear(animated);
    refreshFinanceData();
    refreshTotals();
    refreshInterest();
    if (tblLastYear_) {
        tblLastYear_->setContentOffset({0, 0}, false);
        tblLastYear_->reloadData();
    }
}

void FinanceViewController::viewDidAppear(bool animated) {
    RKHeaderViewController::viewDidAppear(animated);
    refreshPieChart();
    displayHelpPanel("HELP_POPUP_FINANCE");
}

void FinanceViewController::refreshFinanceData() {
    yearly_ = career().userFinance()->getEntryKeys(true);
}

void FinanceViewController::refreshTotals() {
    if (!lblTitleGrandTotal_) return;
    const int64_t balance = career().userFinance()->getBalance();
    const std::string words = LanguageHelper::get("Finance_GrandTotal");
    lblTitleGrandTotal_->setStyledText(Helper::highlightWithAttribute(
        words + " " + Helper::commasToMoney(balance), words, P::valueColour(balance), P::rgb(0xFFFFFF)));
}

void FinanceViewController::refreshInterest() {
    if (!btnInterest_) return;
    if (Label* label = btnInterest_->getLabel())
        label->setText(LanguageHelper::get("Finance_Interest") + ": " +
                       std::to_string(ratePercent(career().userFinance()->getInterestRate())) + "%");
}

void FinanceViewController::refreshPieChart() {
    const UserFinance& finance = *career().userFinance();
    const auto [income, outgoing] = getPieChartSlices(finance.getIncome(), finance.getOutgoing());
    pieSlices_ = {income, outgoing};
    if (!pieChart_) return;
    pieChart_->reloadData();
    if (income == 0 || outgoing == 0) return;
    std::weak_ptr<ViewController> weak = weak_from_this();
    platform::RunLoop::main().dispatchAfter(kPieAnimationTime, [this, weak] {
        if (weak.lock() && pieChart_) pieChart_->setSliceSelected(0);
    });
}

std::pair<int32_t, int32_t> FinanceViewController::getPieChartSlices(int64_t income, int64_t outgoing) {
    if (income == 0 && outgoing == 0) return {0, 100};
    const double share = static_cast<double>(income) / static_cast<double>(income - outgoing) * 100.0;
    const auto c = static_cast<int32_t>(share);
    return {c, 100 - c};
}

int32_t FinanceViewController::ratePercent(float rate) {
    return static_cast<int32_t>(std::lround(rate * 100.0));
}

PurchaseRefusal FinanceViewController::checkInterest(const UserManager& career) {
    const UserFinance& finance = *career.userFinance();
    if (finance.isInterestMaxed()) return PurchaseRefusal::AtLimit;
    if (finance.getBalance() < finance.getInterestIncCost()) return PurchaseRefusal::NoFunds;
    return PurchaseRefusal::None;
}

void FinanceViewController::applyInterest(UserManager& career) {
    UserFinance& finance = *career.userFinance();
    finance.addEntry(FINANCE_INTEREST_INC, -int64_t{finance.getInterestIncCost()});
    finance.promoteInterestLevel();
    if (finance.interestLevel() == static_cast<int32_t>(kIncomeAchievementLevel))
        career.userAchievements()->achievementGained(kHalfwayAchievement);
    if (finance.interestLevel() == static_cast<int32_t>(kTopAchievementLevel))
        career.userAchievements()->achievementGained(kTopAchievement);
}

void FinanceViewController::btnShopPressed() {
    P::play(SoundEffect::Click);
    vcShow(GameViewFactory::shopView(0));
}

void FinanceViewController::btnInterestPressed() {
    P::play(SoundEffect::Click);
    const UserFinance& finance = *career().userFinance();
    const int32_t cost = finance.getInterestIncCost();
    switch (checkInterest(career())) {
        case PurchaseRefusal::AtLimit:
            displayDialog(LanguageHelper::get("Finance_InterestMaxDesc"));
            return;
        case PurchaseRefusal::NoFunds:
            displayDialog(LanguageHelper::get("MiscNoFundsValueDesc", {Helper::moneyToShorthand(cost)}));
            return;
        default:
            break;
    }
    const std::string next = std::to_string(ratePercent(finance.getInterestNextRate())) + "%";
    std::weak_ptr<ViewController> weak = weak_from_this();
    displayQuestionDialog(
        LanguageHelper::get("Finance_InterestIncDesc", {Helper::moneyToShorthand(cost), next}), [this, weak] {
            // Asked again: a second Yes, or money spent meanwhile, buys nothing.
            if (!weak.lock() || checkInterest(career()) != PurchaseRefusal::None) return;
            P::play(SoundEffect::CashRegister);
            applyInterest(career());
            reloadAfterPurchase();
        });
}

void FinanceViewController::reloadAfterPurchase() {
    refreshHeader(*this);
    refreshFinanceData();
    refreshTotals();
    refreshInterest();
    refreshPieChart();
    if (tblLastYear_) tblLastYear_->reloadData();
}

int FinanceViewController::numberOfRows(TableView&, int) {
    return static_cast<int>(yearly_.size());
}

std::shared_ptr<TableViewCell> FinanceViewController::cellForRow(TableView& table, IndexPath path) {
    auto cell = table.dequeueReusableCell("FinanceCell");
    if (!cell || path.row < 0 || path.row >= static_cast<int>(yearly_.size())) return cell;
    const std::string& key = yearly_[static_cast<size_t>(path.row)];
    const UserFinance& finance = *career().userFinance();
    const MoneyEntry* entry = finance.getEntry(key);
    const int64_t amount = entry ? entry->amount() : 0;
    const platform::Colour colour = P::valueColour(amount);
    P::setLabel(cell.get(), kNameTag, UserFinance::getEntryDisplayName(key).value_or(""), colour);
    P::setLabel(cell.get(), kOutgoingTag, amount < 0 ? Helper::commasToMoney(amount) : "", colour);
    P::setLabel(cell.get(), kIncomeTag, amount >= 0 ? Helper::commasToMoney(amount) : "", colour);
    return cell;
}

int FinanceViewController::numberOfSlices(PieChartView&) {
    return static_cast<int>(pieSlices_.size());
}

double FinanceViewController::valueForSlice(PieChartView&, int index) {
    return index >= 0 && index < static_cast<int>(pieSlices_.size()) ? pieSlices_[static_cast<size_t>(index)]
                                                                     : 0;
}

platform::Colour FinanceViewController::colourForSlice(PieChartView&, int index) {
    return P::rgb(index == 0 ? P::kGreen : P::kRed);
}

std::string FinanceViewController::textForSlice(PieChartView& chart, int index) {
    return std::to_string(static_cast<int32_t>(valueForSlice(chart, index))) + "%";
}

}  // namespace velmora
