// The training screen.
#include "careerscreens/TrainingViewController.h"

#include "career/UserAchievements.h"
#include "career/UserBoxer.h"
#include "career/UserFinance.h"
#include "career/UserManager.h"
#include "career/UserTraining.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "platform/ui/ImageView.h"
#include "shell/ScreenParts.h"

namespace velmora {

using namespace platform::ui;
using P = ScreenParts;

namespace {

// Runs the training screen, where owned bars are moved between a shared pool and six activities,
// and where more bars and pills can be bought. This table drives it: each row holds the member
// functions that read and change one activity, plus its texts and images, so the handlers and
// cellForRow need no case per activity. A button press is traced to its row, the row to its entry
// here, and the change is made on the career's UserTraining, after which the affected views are
// redrawn. Purchases are checked before the question and again on confirmation.
const TrainingViewController::Activity kActivities[TrainingViewController::kRowCount] = {
    {&UserTraining::punchBag, &UserTraining::setPunchBag, &UserTraining::drugPunchBag,
     &UserTraining::takePunchBagPill, LanguageHelper::key("Training_PunchBag"),
     LanguageHelper::key("Training_PunchBagDesc"), "TrainPunchBag", "PillOrange"},
    {&UserTraining::shadowBoxing, &UserTraining::setShadowBoxing, &UserTraining::drugShadowBoxing,
     &UserTraining::takeShadowBoxingPill, LanguageHelper::key("Training_ShadowBox"),
     LanguageHelper::key("Training_ShadowBoxDesc"), "TrainShadowBoxing", "PillGreen"},
    {&UserTraining::skipping, &UserTraining::setSkipping, &UserTraining::drugSkipping,
     &UserTraining::takeSkippingPill, LanguageHelper::key("Training_Skip"),
     LanguageHelper::key("Training_SkipDesc"), "TrainSkipping", "PillRed"},
    {&UserTraining::spar, &UserTraining::setSpar, &UserTraining::drugSpar, &UserTraining::takeSparPill,
     LanguageHelper::key("Training_Spar"), LanguageHelper::key("Training_SparDesc"), "TrainSpar",
     "PillYellow"},
    {&UserTraining::speedBag, &UserTraining::setSpeedBag, &UserTraining::drugSpeedBag,
     &UserTraining::takeSpeedBagPill, LanguageHelper::key("Training_SpeedBag"),
     LanguageHelper::key("Training_SpeedBagDesc"), "TrainSpeedBag", "PillBlue"},
    {&UserTraining::weights, &UserTraining::setWeights, &UserTraining::drugWeights,
     &UserTraining::takeWeightPill, LanguageHelper::key("Training_Weights"),
     LanguageHelper::key("Training_WeightsDesc"), "TrainWeights", "PillPurple"}};

// The pill button shows one of two things: the price while no pill is running, or the number of
// weeks followed by the short word for weeks. At 0 weeks it shows the cost, at 3 it starts with "3
// ".
std::string pillText(const UserTraining& training, int32_t weeks) {
    if (weeks <= 0) return Helper::moneyToShorthand(training.getPillCost());
    return std::to_string(weeks) + " " + LanguageHelper::get("MiscWeeksShort");
}

}  // namespace

// Follows the career to its boxer and the boxer's training on every call, so no copy can go stale.
// All three have to exist before any method here that uses it is called.
UserTraining& TrainingViewController::training() const {
    return *career().userBoxer()->training();
}

// Any row outside the table, negative ones included, falls back to the first activity, so the
// index stays valid. The button handlers therefore reject a row of -1 themselves; otherwise a
// failed lookup would change the punch bag.
const TrainingViewController::Activity& TrainingViewController::activity(int row) {
    return kActivities[row >= 1 && row < kRowCount ? row : 0];
}

TrainingViewController::TrainingViewController() {
    declareOutlet("lblAvBars", lblAvBars_);
    declareOutlet("viewAvBarPArent", viewAvBarPArent_);
    declareOutlet("btnBuyBar", btnBuyBar_);
    declareOutlet("tblTraining", tblTraining_);
    bindAction("btnBackPressed", [this](Control&) { btnBackPressed(); });
    bindAction("btnBuyBarPressed", [this](Control&) { btnBuyBarPressed(); });
    // The three cell actions receive the pressed control because the same handler serves every
    // row; the control's position is what identifies the activity.
    bindAction("cellSubtractPressed", [this](Control& c) { cellSubtractPressed(c); });
    bindAction("cellAddPressed", [this](Control& c) { cellAddPressed(c); });
    bindAction("cellDrugPressed", [this](Control& c) { cellDrugPressed(c); });
}

void TrainingViewController::viewDidLoad() {
    RKViewController::viewDidLoad();
    if (!tblTraining_) return;
    tblTraining_->setDataSource(this);
    tblTraining_->setDelegate(this);
}

void TrainingViewController::languageSetup() {
    if (lblAvBars_) lblAvBars_->setText(LanguageHelper::get("Training_AvBarsTitle"));
}

// Bars, money and pill weeks can change while another screen is in front, so the bar strip, the
// buy button and the rows are all redrawn on each appearance.
void TrainingViewController::viewWillAppear(bool animated) {
    RKViewController::viewWillAppear(animated);
    refreshAvailableBars();
    refreshBuyBtn();
    if (tblTraining_) tblTraining_->reloadData();
}

void TrainingViewController::viewDidAppear(bool animated) {
    RKViewController::viewDidAppear(animated);
    displayHelpPanel("HELP_POPUP_TRAINING");
}

// Colours the strip from left to right: assigned bars, then owned but free ones, then places not
// yet bought. With 5 used and 3 empty, indexes 0 to 4 are assigned, 5 to 7 are owned, and 8
// onwards are faint white.
platform::Colour TrainingViewController::refreshBar(int index, int used, int empty) {
    if (index >= used + empty) return platform::Colour{1, 1, 1, kNotOwnedAlpha};
    return Helper::colourFromRGB(index < used ? kAssignedColour : kOwnedColour);
}

void TrainingViewController::refreshAvailableBars() {
    if (!viewAvBarPArent_) return;
    const int used = training().getUsedCount();
    const int empty = training().getUnusedCount();
    // The cells are found by consecutive tags from kFirstBarCellTag, so the layout needs one for
    // each possible bar. A tag with no view is skipped.
    for (int i = 0; i < UserTraining::kMaxBars; ++i)
        if (View* cell = viewAvBarPArent_->viewWithTag(kFirstBarCellTag + i))
            cell->setBackgroundColour(refreshBar(i, used, empty));
}

void TrainingViewController::refreshBuyBtn() {
    if (!btnBuyBar_) return;
    const int owned = training().getTotalBarCount();
    // The hidden flag is written both ways, so the button also comes back if the count is below
    // the limit again. At the limit the method stops before asking for the cost of a bar that
    // cannot be bought.
    btnBuyBar_->setHidden(owned >= UserTraining::kMaxBars);
    if (owned >= UserTraining::kMaxBars) return;
    if (Label* label = btnBuyBar_->getLabel())
        label->setText(Helper::moneyToShorthand(UserTraining::getBarCost(owned)));
}

void TrainingViewController::btnBackPressed() {
    P::play(SoundEffect::Click);
    vcBack();
}

// Quotes the price of the next bar and asks before buying. Only a lack of funds gets its own
// message here; any other refusal is caught by buyBar once the question is confirmed.
void TrainingViewController::btnBuyBarPressed() {
    P::play(SoundEffect::Click);
    const int owned = training().getTotalBarCount();
    if (owned >= UserTraining::kMaxBars) return;
    const int64_t price = UserTraining::getBarCost(owned);
    const std::string priceText = Helper::moneyToShorthand(price);
    if (CareerPurchases::checkTrainingBar(career(), price) == PurchaseRefusal::NoFunds) {
        displayDialog(LanguageHelper::get("MiscNoFundsValueDesc", {priceText}));
        return;
    }
    // The question can outlive this screen, so the callback holds a weak pointer and does nothing
    // if the screen is gone. It carries the quoted price along, so the amount charged is the one
    // the player agreed to.
    std::weak_ptr<ViewController> weak = weak_from_this();
    displayQuestionDialog(LanguageHelper::get("Training_BarBuyDesc", {priceText}), [this, weak, price] {
        if (weak.lock()) buyBar(price);
    });
}

void TrainingViewController::buyBar(int64_t price) {
    // Checked again because the career may have changed between the question and the answer. A
    // refusal at this point plays the error sound and leaves the career untouched.
    if (CareerPurchases::checkTrainingBar(career(), price) != PurchaseRefusal::None) {
        P::play(SoundEffect::Error);
        return;
    }
    P::play(SoundEffect::CashRegister);
    CareerPurchases::buyTrainingBar(career(), price);
    // Runs after the purchase because it reads the new total. The rows are not reloaded, as a new
    // bar goes to the pool and not to an activity.
    handleAchievements();
    refreshAvailableBars();
    refreshBuyBtn();
}

// The thresholds are separate tests, not a chain, so a total of 20 reports both 48 and 49. They
// are reported again on each later purchase, which also covers a threshold passed earlier without
// being reported.
void TrainingViewController::handleAchievements() {
    const int total = training().getTotalBarCount();
    auto& achievements = *career().userAchievements();
    if (total >= 10) achievements.achievementGained(48);
    if (total >= 20) achievements.achievementGained(49);
    if (total >= 30) achievements.achievementGained(50);
}

// Converts the button's origin to table coordinates and asks the table which row lies there. Cells
// are reused, so a row number stored in the button could be out of date. The result is -1 when
// there is no table or no row at that point.
int TrainingViewController::rowOfButton(Control& button) const {
    if (!tblTraining_) return -1;
    const std::optional<IndexPath> path =
        tblTraining_->indexPathForRowAtPoint(button.convertPointToView({0, 0}, tblTraining_.get()));
    return path ? path->row : -1;
}

void TrainingViewController::barsChanged() {
    refreshAvailableBars();
    refreshBuyBtn();
    if (tblTraining_) tblTraining_->reloadData();
}

// Returns one bar from the activity to the pool. With 3 bars in the row and 2 available, the
// result is 2 and 3. Both writes belong together: leaving one out would lose or create a bar.
void TrainingViewController::cellSubtractPressed(Control& sender) {
    const int row = rowOfButton(sender);
    if (row < 0) return;
    const Activity& a = activity(row);
    UserTraining& t = training();
    if ((t.*a.bars)() <= 0) {
        P::play(SoundEffect::Error);
        return;
    }
    P::play(SoundEffect::Click);
    (t.*a.setBars)((t.*a.bars)() - 1);
    t.setBarsAvailable(t.barsAvailable() + 1);
    barsChanged();
}

// The reverse move, refused with the error sound when the row is full or the pool is empty. Both
// limits are tested before either value is written, so a refused press changes nothing.
void TrainingViewController::cellAddPressed(Control& sender) {
    const int row = rowOfButton(sender);
    if (row < 0) return;
    const Activity& a = activity(row);
    UserTraining& t = training();
    if ((t.*a.bars)() >= kMaxBarsPerRow || t.barsAvailable() <= 0) {
        P::play(SoundEffect::Error);
        return;
    }
    P::play(SoundEffect::Click);
    (t.*a.setBars)((t.*a.bars)() + 1);
    t.setBarsAvailable(t.barsAvailable() - 1);
    barsChanged();
}

// Lack of funds is explained in a dialog, while the other refusals only play the error sound. The
// activity's pill weeks are part of the check, so the answer can differ from row to row at the
// same price.
void TrainingViewController::cellDrugPressed(Control& sender) {
    const int row = rowOfButton(sender);
    if (row < 0) return;
    const int64_t price = training().getPillCost();
    const std::string priceText = Helper::moneyToShorthand(price);
    switch (CareerPurchases::checkPill(career(), (training().*activity(row).pillWeeks)(), price)) {
        case PurchaseRefusal::None:
            break;
        case PurchaseRefusal::NoFunds:
            displayDialog(LanguageHelper::get("MiscNoFundsValueDesc", {priceText}));
            return;
        default:
            P::play(SoundEffect::Error);
            return;
    }
    P::play(SoundEffect::Click);
    std::weak_ptr<ViewController> weak = weak_from_this();
    // The callback keeps the row number and not the button, because the cell holding the button
    // may show another row by the time the player answers.
    displayQuestionDialog(LanguageHelper::get("Training_PillBuyDesc", {priceText}), [this, weak, row, price] {
        if (weak.lock()) buyPill(row, price);
    });
}

void TrainingViewController::buyPill(int row, int64_t price) {
    const Activity& a = activity(row);
    if (CareerPurchases::checkPill(career(), (training().*a.pillWeeks)(), price) != PurchaseRefusal::None) {
        P::play(SoundEffect::Error);
        return;
    }
    P::play(SoundEffect::CashRegister);
    // The takePill pointer from the table decides which activity the pill is for, so the purchase
    // code needs no knowledge of rows. The reload that follows lets pillText choose again between
    // price and weeks.
    CareerPurchases::buyPill(career(), (training().*a.pillWeeks)(), a.takePill, price);
    if (tblTraining_) tblTraining_->reloadData();
}

int TrainingViewController::numberOfRows(TableView&, int) {
    return kRowCount;
}

double TrainingViewController::heightForRow(TableView&, IndexPath) {
    return kRowHeight;
}

// Every text and image is set on each call, since a reused cell still shows its previous activity.
// Parts are found by tag and skipped when absent.
std::shared_ptr<TableViewCell> TrainingViewController::cellForRow(TableView& table, IndexPath path) {
    auto cell = table.dequeueReusableCell("TrainCell");
    if (!cell) return cell;
    cell->selectionStyleNone = true;
    const Activity& a = activity(path.row);
    // The reference is const, so drawing a row cannot change the training, and the bars and
    // pillWeeks entries in the table have to point to const getters.
    const UserTraining& t = training();
    if (auto* label = cell->viewWithTag<Label>(kNameTag)) label->setText(LanguageHelper::get(a.nameKey));
    if (auto* label = cell->viewWithTag<Label>(kDescTag)) label->setText(LanguageHelper::get(a.descKey));
    if (auto* image = cell->viewWithTag<ImageView>(kBatteryTag))
        image->setImageNamed(Helper::getBatteryLevelIcon((t.*a.bars)()));
    if (auto* image = cell->viewWithTag<ImageView>(kImageTag)) image->setImageNamed(a.image);
    if (auto* pill = cell->viewWithTag<RKButton>(kPillTag)) {
        if (ImageView* icon = pill->getIcon()) icon->setImageNamed(a.pillImage);
        if (Label* label = pill->getLabel()) label->setText(pillText(t, (t.*a.pillWeeks)()));
    }
    return cell;
}

}  // namespace velmora
