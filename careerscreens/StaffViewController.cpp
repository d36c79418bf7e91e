// The staff hub.
#include "careerscreens/StaffViewController.h"

#include <algorithm>
#include <numeric>

#include "career/DataManager.h"
#include "career/StaffShard.h"
#include "career/UserFinance.h"
#include "career/UserManager.h"
#include "career/UserStaff.h"
#include "careerscreens/StaffRow.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "foundation/SortHelper.h"
#include "platform/ui/Control.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ViewAnimator.h"
#include "shell/GameViewFactory.h"
#include "shell/ScreenParts.h"

namespace velmora {

using namespace platform::ui;
using P = ScreenParts;

// Shows the team as a table with one row per slot, and lets the player sack a member, buy the next
// slot or go to the staff market. The sorted copy in staff_ feeds the member rows, the wage total
// and the sack button's lookup, so after a change to the team reloadStaff must run before
// refreshStaffWages. Sacking and buying both wait for the answer to a question dialog, then
// refresh what the change affects.
UserStaff& StaffViewController::team() const {
    return *career().userStaff();
}

StaffViewController::StaffViewController() {
    declareOutlet("lblTitle", lblTitle_);
    declareOutlet("lblTotalWageBill", lblTotalWageBill_);
    declareOutlet("tblStaff", tblStaff_);
    bindAction("btnEmptyAddBtnPressed", [this](Control&) { btnEmptyAddBtnPressed(); });
    bindAction("btnUnlockSlotPressed", [this](Control&) { btnUnlockSlotPressed(); });
    bindAction("btnSackPressed", [this](Control& c) { btnSackPressed(c); });
}

void StaffViewController::viewDidLoad() {
    RKHeaderViewController::viewDidLoad();
    if (tblStaff_) {
        tblStaff_->setDataSource(this);
        tblStaff_->setDelegate(this);
    }
}

void StaffViewController::languageSetup() {
    if (lblTitle_) lblTitle_->setText(LanguageHelper::get("Staff_Title"));
}

void StaffViewController::viewWillAppear(bool animated) {
    RKHeaderViewController::viewWillAppear(animated);
    // The reload comes first because the wage total is summed from the list it fills.
    reloadStaff(true);
    refreshStaffWages();
}

void StaffViewController::viewDidAppear(bool animated) {
    RKHeaderViewController::viewDidAppear(animated);
    displayHelpPanel("HELP_POPUP_STAFF");
}

void StaffViewController::reloadStaff(bool scrollToTop) {
    // Done even when no table is connected, since the wage total depends on this list too.
    staff_ = SortHelper::sortStaffByReputation(team().currentStaff());
    if (!tblStaff_) return;
    if (scrollToTop) tblStaff_->setContentOffset({0, 0}, false);
    tblStaff_->reloadData();
}

void StaffViewController::refreshStaffWages() {
    if (!lblTotalWageBill_) return;
    // The 64-bit start value matters: std::accumulate sums in the type of its initial value, so a
    // plain 0 would add up in int.
    const int64_t bill = std::accumulate(staff_.begin(), staff_.end(), int64_t{0},
                                         [](int64_t sum, const auto& m) { return sum + m->wagePerWeek(); });
    // A bill of zero, as with an empty team, shows the not-applicable text instead of an amount.
    lblTotalWageBill_->setText(bill == 0 ? LanguageHelper::get("MiscNotApplicable")
                                         : Helper::moneyToShorthand(bill));
}

void StaffViewController::btnEmptyAddBtnPressed() {
    P::play(SoundEffect::Click);
    vcShow(GameViewFactory::staffSearchView());
}

void StaffViewController::btnUnlockSlotPressed() {
    P::play(SoundEffect::Click);
    // Whichever locked row was pressed, the next slot is the one for sale.
    const int32_t slot = team().staffAllowed();
    const std::optional<int32_t> price = team().nextSlotCost();
    const auto refusal = team().whyNotBuySlot(career().userFinance()->getBalance());
    // Ends silently when there is nothing to sell, and guarantees a price before it is read below.
    // An empty refusal equals neither reason tested here, so it goes on to the question.
    if (!price || refusal == PurchaseRefusal::Unavailable) return;
    const std::string money = Helper::moneyToShorthand(*price);
    if (refusal == PurchaseRefusal::NoFunds) {
        displayDialog(LanguageHelper::get("MiscNoFundsValueDesc", {money}));
        return;
    }
    std::weak_ptr<ViewController> weak = weak_from_this();
    displayQuestionDialog(LanguageHelper::get("Staff_SlotDesc", {money}), [this, weak, slot] {
        // The slot number is the one from the time of the press, not looked up again. If the
        // screen is gone or the purchase fails, there is no sound and no refresh.
        if (!weak.lock() || !team().buySlot(slot)) return;
        P::play(SoundEffect::CashRegister);
        refreshHeader(*this);
        // Keeps the scroll position. The wage total needs no update, as a new slot adds no member.
        reloadStaff(false);
    });
}

// A cost of zero or less selects the text that mentions no payment.
std::string StaffViewController::sackQuestion(const StaffPerson& member, int32_t cost) {
    if (cost <= 0) return LanguageHelper::get("Staff_FireNoMinDesc", {member.getName()});
    return LanguageHelper::get("Staff_FireMinDesc", {member.getName(), Helper::commasToMoney(cost)});
}

void StaffViewController::btnSackPressed(Control& button) {
    P::play(SoundEffect::Click);
    if (!tblStaff_) return;
    const std::optional<int> row = StaffRow::rowOfButton(button, *tblStaff_);
    if (!row || *row < 0 || static_cast<size_t>(*row) >= staff_.size()) return;
    // The shared pointer is copied into the callback, so the member outlives the reload that
    // replaces the list.
    const std::shared_ptr<StaffPerson> member = staff_[static_cast<size_t>(*row)];
    std::weak_ptr<ViewController> weak = weak_from_this();
    displayQuestionDialog(sackQuestion(*member, member->getTerminateContractCost()), [this, weak, member] {
        if (!weak.lock()) return;
        // The member has to leave the team before the reload, and the reload has to come before
        // the wage total, or the old wage would still be counted.
        team().dismissToPool(*member, career().staffPool());
        reloadStaff(false);
        refreshStaffWages();
        refreshHeader(*this);
    });
}

// There is one row per slot price, so open and locked slots are both covered, whatever the size of
// the team.
int StaffViewController::numberOfRows(TableView&, int) {
    return static_cast<int>(team().slotCosts().size());
}

double StaffViewController::heightForRow(TableView&, IndexPath) {
    return StaffRow::kHeight;
}

// Members fill the first rows, then come vacant slots, then locked ones. With 3 members, 5 slots
// allowed and 8 prices, rows 0 to 2 are members, 3 and 4 vacant, and 5 to 7 locked.
std::shared_ptr<TableViewCell> StaffViewController::cellForRow(TableView& table, IndexPath path) {
    const int row = path.row;
    std::shared_ptr<TableViewCell> cell;
    if (row >= 0 && static_cast<size_t>(row) < staff_.size()) {
        const StaffPerson& member = *staff_[static_cast<size_t>(row)];
        // The concrete type decides the layout: a StaffShard gets the cell with week bars, anyone
        // else the plain one.
        if (const auto* coach = dynamic_cast<const StaffShard*>(&member))
            cell = handleShardRow(table, *coach);
        else
            cell = handleStaffRow(table, member);
    } else if (row < team().staffAllowed()) {
        cell = handleVacantRow(table);
    } else {
        cell = handleLockedRow(table, row);
    }
    if (cell) cell->selectionStyleNone = true;
    return cell;
}

std::shared_ptr<TableViewCell> StaffViewController::handleStaffRow(TableView& table,
                                                                   const StaffPerson& member) {
    auto cell = table.dequeueReusableCell("StaffCell");
    if (cell) StaffRow::fill(*cell, member);
    return cell;
}

std::shared_ptr<TableViewCell> StaffViewController::handleShardRow(TableView& table,
                                                                   const StaffShard& member) {
    auto cell = table.dequeueReusableCell("ShardCell");
    if (!cell) return cell;
    StaffRow::fill(*cell, member);
    showWeekBars(*cell, member.getWeeksAsInt());
    return cell;
}

void StaffViewController::showWeekBars(View& cell, int32_t week) {
    // Clamping keeps the pulsing bar among the four that exist. In week 2, bars 1 and 2 are filled
    // and bar 2 pulses; in week 6 all four are filled and bar 4 pulses.
    const int32_t pulsing = std::clamp(week, 1, 4);
    for (int32_t bar = 1; bar <= 4; ++bar) {
        View* view = cell.viewWithTag(kFirstWeekBarTag + bar - 1);
        if (!view) continue;
        view->layer().removeAnimation("backgroundColor");  // a reused cell's old pulse
        // Sets the colour the pulse starts from, so it must come before the animation, which fades
        // to the faint colour and back.
        view->setBackgroundColour(bar <= week ? Helper::colourFromRGB(kWeekDoneColour)
                                              : platform::Colour::grey(1, kWeekFaintAlpha));
        if (bar != pulsing) continue;
        ViewAnimator::animate(kPulseSeconds, 0, kAnimationAutoreverse | kAnimationRepeat, [view] {
            view->setBackgroundColour(platform::Colour::grey(1, kWeekFaintAlpha));
        });
    }
}

std::shared_ptr<TableViewCell> StaffViewController::handleVacantRow(TableView& table) {
    auto cell = table.dequeueReusableCell("VacantCell");
    P::setLabel(cell.get(), 101, LanguageHelper::get("MiscVacant"));
    return cell;
}

std::shared_ptr<TableViewCell> StaffViewController::handleLockedRow(TableView& table, int row) {
    auto cell = table.dequeueReusableCell("LockedCell");
    const auto& costs = team().slotCosts();
    // Each locked row shows its own slot's price, although a press on any of them offers the next
    // slot. A row outside the price list falls back to 0.
    const int64_t price =
        row >= 0 && static_cast<size_t>(row) < costs.size() ? costs[static_cast<size_t>(row)] : 0;
    P::setLabel(cell.get(), 101, LanguageHelper::get("Staff_SlotUnlock", {Helper::moneyToShorthand(price)}));
    return cell;
}

}  // namespace velmora
