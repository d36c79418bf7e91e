// The investment grid and its purchases.
#include "careerscreens/InvestmentViewController.h"

#include "career/Investment.h"
#include "career/InvestmentHandler.h"
#include "career/UserAchievements.h"
#include "career/UserBoxer.h"
#include "career/UserFinance.h"
#include "career/UserInvestments.h"
#include "career/UserManager.h"
#include "career/WorldTables.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "platform/ui/GeometryOps.h"
#include "shell/ScreenParts.h"

namespace velmora {

using namespace platform::ui;
using P = ScreenParts;

namespace {

const std::vector<std::shared_ptr<Investment>>& investmentCatalogue() {
    return WorldTables::investments().investments();
}

std::string perWeek(const std::string& amount) {
    return amount + " " + LanguageHelper::get("MiscPerWeekShort");
}

// A cell's weekly profit, signed.
std::string profitText(int64_t amount) {
    return std::string("+").append(perWeek(Helper::moneyToShorthand(amount)));
}

// What the player is told when a tap on a business is refused; none for a business already
// bought or not owned, where the tap just ends.
const char* refusalTextKey(PurchaseRefusal why) {
    switch (why) {
        case PurchaseRefusal::NoFunds:
            return LanguageHelper::key("MiscNoFundsDesc");
        case PurchaseRefusal::Reputation:
            return LanguageHelper::key("Invest_RepDesc");
        case PurchaseRefusal::FullCondition:
            return LanguageHelper::key("Invest_MaxEffDesc");
        default:
            return nullptr;
    }
}

}  // namespace

InvestmentViewController::InvestmentViewController() {
    declareOutlet("lblTitle", lblTitle_);
    declareOutlet("lblTotalMoneyPerWeek", lblTotalMoneyPerWeek_);
    declareOutlet("btnRepairAll", btnRepairAll_);
    declareOutlet("collInvestments", collInvestments_);
    bindAction("btnRepairAllPressed", [this](Control&) { btnRepairAllPressed(); });
}

void InvestmentViewController::viewDidLoad() {
    RKHeaderViewController::viewDidLoad();
    if (collInvestments_) {
        collInvestments_->setDataSource(this);
        collInvestments_->setDelegate(this);
    }
    particles_ = ParticleFactory::buildParticlesDefault();
}

void InvestmentViewController::viewDidLayoutSubviews() {
    RKHeaderViewController::viewDidLayoutSubviews();
    if (!collInvestments_) return;
    // Three square items a row.
    const double spacing = collInvestments_->layout.interitemSpacing;
    const double side = (collInvestments_->bounds().size.width - 3 * spacing) / 3;
    if (side > 0 && collInvestments_->layout.itemSize.width != side) {
        collInvestments_->layout.itemSize = {side, side};
        collInvestments_->reloadData();
    }
}

void InvestmentViewController::languageSetup() {
    if (btnRepairAll_)
        if (Label* label = btnRepairAll_->getLabel()) label->setText(LanguageHelper::get("Invest_RepairAll"));
}

void InvestmentViewController::viewWillAppear(bool animated) {
    RKHeaderViewController::viewWillAppear(animated);
    if (lblTotalMoneyPerWeek_) lblTotalMoneyPerWeek_->format = weeklyIncomeText;
    refreshInvestmentTitle();
    refreshTotalMoneyPerWeek();
    if (collInvestments_) {
        collInvestments_->setContentOffset({0, 0}, false);
        collInvestments_->reloadData();
    }
}

void InvestmentViewController::viewDidAppear(bool animated) {
    RKHeaderViewController::viewDidAppear(animated);
    displayHelpPanel("HELP_POPUP_INVESTMENTS");
}

std::string InvestmentViewController::weeklyIncomeText(double value) {
    const auto whole = static_cast<int64_t>(value);
    return whole <= 0 ? "-" : perWeek(Helper::commasToMoney(whole));
}

void InvestmentViewController::refreshTotalMoneyPerWeek() {
    if (!lblTotalMoneyPerWeek_) return;
    const int64_t total = career().userInvestments()->getTotalIncomePerWeek();
    lblTotalMoneyPerWeek_->setTextColour(P::rgb(total <= 0 ? kDarkGrey : P::kGreen));
    lblTotalMoneyPerWeek_->countFromCurrentValueTo(static_cast<double>(total), kCountSeconds);
}

void InvestmentViewController::refreshInvestmentTitle() {
    if (!lblTitle_) return;
    const size_t owned = career().userInvestments()->boughtInvestments().size();
    lblTitle_->setText(LanguageHelper::get("Invest_ViewTitle") + " (" + std::to_string(owned) + "/" +
                       std::to_string(investmentCatalogue().size()) + ")");
}

// --- Checks ---

PurchaseRefusal InvestmentViewController::checkBuy(const UserManager& career, const Investment& investment) {
    if (career.userInvestments()->getEntry(investment)) return PurchaseRefusal::Sold;
    if (career.userFinance()->getBalance() < investment.cost()) return PurchaseRefusal::NoFunds;
    if (static_cast<int32_t>(career.userBoxer()->getReputation()) < investment.reputation())
        return PurchaseRefusal::Reputation;
    return PurchaseRefusal::None;
}

int64_t InvestmentViewController::repairPrice(const UserInvestmentEntry& entry) {
    return Helper::roundMoney(entry.getRepairCost());
}

PurchaseRefusal InvestmentViewController::checkRepair(const UserManager& career,
                                                      const UserInvestmentEntry* entry) {
    if (!entry) return PurchaseRefusal::NothingOwned;
    if (entry->condition() >= 1.0f) return PurchaseRefusal::FullCondition;
    if (career.userFinance()->getBalance() < repairPrice(*entry)) return PurchaseRefusal::NoFunds;
    return PurchaseRefusal::None;
}

PurchaseRefusal InvestmentViewController::checkRepairAll(const UserManager& career) {
    const UserInvestments& investments = *career.userInvestments();
    if (investments.boughtInvestments().empty()) return PurchaseRefusal::NothingOwned;
    const int64_t total = investments.getRepairAllCost();
    if (total == 0) return PurchaseRefusal::NothingToRepair;
    if (career.userFinance()->getBalance() < total) return PurchaseRefusal::NoFunds;
    return PurchaseRefusal::None;
}

void InvestmentViewController::handleAchievements(UserManager& career) {
    const auto owned = static_cast<int64_t>(career.userInvestments()->boughtInvestments().size());
    UserAchievements& achievements = *career.userAchievements();
    const std::pair<int64_t, uint32_t> steps[] = {{2, 9}, {5, 10}, {8, 11}, {11, 12}};
    for (const auto& [above, achievement] : steps)
        if (owned > above) achievements.achievementGained(achievement);
    if (owned == static_cast<int64_t>(investmentCatalogue().size())) achievements.achievementGained(13);
}

// --- Actions ---

void InvestmentViewController::ask(const std::string& question, std::function<void()> step) {
    std::weak_ptr<ViewController> weak = weak_from_this();
    displayQuestionDialog(question, [weak, step = std::move(step)] {
        if (weak.lock()) step();
    });
}

bool InvestmentViewController::refused(PurchaseRefusal why) {
    if (why == PurchaseRefusal::None) return false;
    if (const char* textKey = refusalTextKey(why)) {
        P::play(SoundEffect::Error);
        displayDialog(LanguageHelper::get(textKey));
    }
    return true;
}

void InvestmentViewController::handleBuyPressed(IndexPath path, const Investment& investment) {
    if (refused(checkBuy(career(), investment))) return;
    P::play(SoundEffect::Click);
    const Investment* target = &investment;
    ask(LanguageHelper::get("Invest_BuyDesc", {Helper::moneyToShorthand(investment.cost()),
                                               Helper::moneyToShorthand(investment.getMaxProfit())}),
        [this, path, target] {
            // Asked again: a second Yes buys nothing.
            if (checkBuy(career(), *target) != PurchaseRefusal::None) return;
            P::play(SoundEffect::CashRegister);
            career().userInvestments()->buy(*target);
            handleAchievements(career());
            if (collInvestments_) {
                const platform::Rect frame =
                    collInvestments_->convertRectToView(collInvestments_->rectForItem(path), &view());
                ParticleFactory::explodeAtPoint(&view(), centreOf(frame), particles_);
            }
            refreshTotalMoneyPerWeek();
            refreshInvestmentTitle();
            refreshHeader(*this);
            reloadItem(path);
        });
}

void InvestmentViewController::handleRepairPressed(IndexPath path, const Investment& investment) {
    const UserInvestmentEntry* entry = career().userInvestments()->getEntry(investment);
    if (refused(checkRepair(career(), entry))) return;
    P::play(SoundEffect::Click);
    const Investment* target = &investment;
    ask(LanguageHelper::get("Invest_RepairDesc", {Helper::commasToMoney(repairPrice(*entry))}),
        [this, path, target] {
            UserInvestmentEntry* owned = career().userInvestments()->getEntry(*target);
            if (checkRepair(career(), owned) != PurchaseRefusal::None) return;
            P::play(SoundEffect::CashRegister);
            career().userInvestments()->repair(*owned, true);
            refreshTotalMoneyPerWeek();
            refreshHeader(*this);
            reloadItem(path);
        });
}

void InvestmentViewController::btnRepairAllPressed() {
    const PurchaseRefusal why = checkRepairAll(career());
    if (why == PurchaseRefusal::NothingOwned) return P::play(SoundEffect::Error);
    P::play(SoundEffect::Click);
    if (why == PurchaseRefusal::NothingToRepair)
        return displayDialog(LanguageHelper::get("Invest_RepairAllDesc2"));
    if (why == PurchaseRefusal::NoFunds) return displayDialog(LanguageHelper::get("Invest_RepairAllDesc3"));
    const int64_t total = career().userInvestments()->getRepairAllCost();
    ask(LanguageHelper::get("Invest_RepairAllDesc1", {Helper::commasToMoney(total)}), [this] {
        if (checkRepairAll(career()) != PurchaseRefusal::None) return;
        P::play(SoundEffect::CashRegister);
        career().userInvestments()->repairAll(true);
        refreshTotalMoneyPerWeek();
        refreshHeader(*this);
        if (collInvestments_) collInvestments_->reloadData();
    });
}

void InvestmentViewController::reloadItem(IndexPath) {
    // A bought item changes to the other cell kind; reloading keeps the grid's cells in step.
    if (collInvestments_) collInvestments_->reloadData();
}

// --- Grid ---

int InvestmentViewController::numberOfItems(CollectionView&, int) {
    return static_cast<int>(investmentCatalogue().size());
}

std::shared_ptr<CollectionViewCell> InvestmentViewController::cellForItem(CollectionView& grid,
                                                                          IndexPath path) {
    if (path.row < 0 || path.row >= static_cast<int>(investmentCatalogue().size())) return nullptr;
    const Investment& investment = *investmentCatalogue()[static_cast<size_t>(path.row)];
    const UserInvestmentEntry* entry = career().userInvestments()->getEntry(investment);
    auto cell = grid.dequeueReusableCell(entry ? "InvestBoughtCell" : "InvestCell");
    if (!cell) return nullptr;
    if (entry)
        handleBoughtCell(*cell, investment, *entry);
    else
        handleNotBoughtCell(*cell, investment);
    return cell;
}

void InvestmentViewController::handleNotBoughtCell(View& cell, const Investment& investment) {
    P::setLabel(&cell, kTitleTag, LanguageHelper::get(investment.title()));
    P::setLabel(&cell, kSecondTag, std::to_string(investment.reputation()));
    P::setLabel(&cell, kProfitTag, profitText(investment.getMaxProfit()), P::rgb(P::kGreen));
    P::setLabel(&cell, kFourthTag, Helper::moneyToShorthand(investment.cost()));
}

void InvestmentViewController::handleBoughtCell(View& cell, const Investment& investment,
                                                const UserInvestmentEntry& entry) {
    const int32_t profit = investment.getWeeklyProfit(entry.condition());
    P::setLabel(&cell, kTitleTag, LanguageHelper::get(investment.title()));
    P::setImage(&cell, kSecondTag, investment.icon());
    P::setLabel(&cell, kProfitTag, profitText(profit),
                P::rgb(profit == investment.getMaxProfit() ? P::kGreen : P::kRed));
    P::setLabel(&cell, kFourthTag, std::to_string(static_cast<int32_t>(entry.condition() * 100)) + "%",
                P::rgb(entry.condition() < kLowCondition ? P::kRed : 0xFFFFFF));
}

void InvestmentViewController::didSelectItem(CollectionView&, IndexPath path) {
    if (path.row < 0 || path.row >= static_cast<int>(investmentCatalogue().size())) return;
    const Investment& investment = *investmentCatalogue()[static_cast<size_t>(path.row)];
    if (career().userInvestments()->getEntry(investment))
        handleRepairPressed(path, investment);
    else
        handleBuyPressed(path, investment);
}

}  // namespace velmora
