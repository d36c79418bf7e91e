// The lifestyle and endorsements hub.
#include "careerscreens/LifestyleViewController.h"

#include <algorithm>
#include <cctype>

#include "career/Endorsement.h"
#include "career/LifestyleHandler.h"
#include "career/LifestyleItem.h"
#include "career/UserAchievements.h"
#include "career/UserBoxer.h"
#include "career/UserEndorsements.h"
#include "career/UserFinance.h"
#include "career/UserManager.h"
#include "career/WorldTables.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "platform/ui/ImageView.h"
#include "shell/ScreenParts.h"

namespace velmora {

using namespace platform::ui;
using P = ScreenParts;

namespace {

// Grid rows index straight into this list, so its order is the order on screen and its size is
// both the number of cells and the total in the items title.
const std::vector<std::shared_ptr<LifestyleItem>>& lifestyleCatalogue() {
    return WorldTables::lifestyle().lifestyle();
}

std::string upperCase(std::string text) {
    // The unsigned char parameter matters: toupper is undefined for negative values, which a plain
    // char above 127 could give. The change works byte by byte, so a letter stored in several
    // bytes is not treated as one letter.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// Shows a percentage with its decimal digit smaller, as it counts.
void countAsPercent(CountingLabel* label) {
    if (!label) return;
    // The closure is kept by the label it points to, so a raw pointer is enough, while an owning
    // one would make the label hold itself alive. The font is read again for each value shown.
    // Values arrive as 0 to 100, not as fractions.
    label->styledFormat = [label](double v) {
        return Helper::getPercentAttributedString(static_cast<float>(v), label->font());
    };
}

void moveBar(RKProgressBar* bar, double value, bool fromEmpty) {
    if (!bar) return;
    // Pending layout is settled first, so the bar has its real size before its progress is set and
    // animated.
    bar->layoutIfNeeded();
    // On first showing, the bar drops to zero and sweeps up. After a purchase it moves on from
    // where it stands.
    if (fromEmpty) bar->setProgressBar(0);
    bar->setProgressBarWithAnim(value, LifestyleViewController::kBarSeconds);
}

void countTo(CountingLabel* label, double value, bool fromEmpty) {
    if (!label) return;
    // This is the same choice as in moveBar, with the same duration, so the number and its bar
    // start and finish together.
    if (fromEmpty)
        label->countFrom(0, value, LifestyleViewController::kBarSeconds);
    else
        label->countFromCurrentValueTo(value, LifestyleViewController::kBarSeconds);
}

}  // namespace

// Each name ties a member to a view of the layout. The methods below treat an outlet as possibly
// empty, so new code should check it before use too.
LifestyleViewController::LifestyleViewController() {
    declareOutlet("lblCurrentLifestyle", lblCurrentLifestyle_);
    declareOutlet("lblCurrentFans", lblCurrentFans_);
    declareOutlet("lblLifestyleItemsTitle", lblLifestyleItemsTitle_);
    declareOutlet("lblEndorsementsTitle", lblEndorsementsTitle_);
    declareOutlet("progressLifestyle", progressLifestyle_);
    declareOutlet("progressFans", progressFans_);
    declareOutlet("lblLifestyleValue", lblLifestyleValue_);
    declareOutlet("lblFansValue", lblFansValue_);
    declareOutlet("collLifestyle", collLifestyle_);
    declareOutlet("tblEndorsements", tblEndorsements_);
}

void LifestyleViewController::viewDidLoad() {
    RKHeaderViewController::viewDidLoad();
    if (collLifestyle_) {
        collLifestyle_->setDataSource(this);
        collLifestyle_->setDelegate(this);
    }
    if (tblEndorsements_) {
        tblEndorsements_->setDataSource(this);
        tblEndorsements_->setDelegate(this);
    }
    // The two bars have different types, and a braced list needs a single element type, so both
    // are cast to their common base.
    for (RKProgressBar* bar : {static_cast<RKProgressBar*>(progressLifestyle_.get()),
                               static_cast<RKProgressBar*>(progressFans_.get())})
        if (bar) bar->setRimColour(Helper::colourFromRGB(kRimColour));
    // The fans bar is filled with an image. The lifestyle bar gets a plain colour instead, chosen
    // in refreshCurrentLifestyle because it depends on the value.
    if (progressFans_) progressFans_->setBarImage(Image::named("ColourProgressBarEnergy"));
    // The formats are installed once here, before viewDidAppear starts the first count.
    countAsPercent(lblLifestyleValue_.get());
    countAsPercent(lblFansValue_.get());
}

// The title of the lifestyle items is absent here because it carries a count.
// refreshLifestyleTitle writes it when the screen has appeared and after each purchase.
void LifestyleViewController::languageSetup() {
    if (lblCurrentLifestyle_)
        lblCurrentLifestyle_->setText(LanguageHelper::get("Endorse_LifestyleCurrentTitle"));
    if (lblEndorsementsTitle_)
        lblEndorsementsTitle_->setText(LanguageHelper::get("Endorse_EndorsementTitle"));
    if (lblCurrentFans_) lblCurrentFans_->setText(LanguageHelper::get("Endorse_FansTitle"));
}

// The lists are scrolled to the top and reloaded before they are seen, so a career changed on
// another screen shows correctly. The bars wait for viewDidAppear, where their animation can be
// watched.
void LifestyleViewController::viewWillAppear(bool animated) {
    RKHeaderViewController::viewWillAppear(animated);
    if (collLifestyle_) {
        collLifestyle_->setContentOffset({0, 0}, false);
        collLifestyle_->reloadData();
    }
    if (tblEndorsements_) {
        tblEndorsements_->setContentOffset({0, 0}, false);
        tblEndorsements_->reloadData();
    }
}

void LifestyleViewController::viewDidAppear(bool animated) {
    RKHeaderViewController::viewDidAppear(animated);
    displayHelpPanel("HELP_POPUP_ENDORSEMENTS");
    refreshCurrentLifestyle(true);
    refreshLifestyleTitle();
    refreshFans(true);
}

// The level is a whole percentage, so the bar gets a fraction and the label the number itself: 40
// moves the bar to 0.4 and counts to 40. The full colour appears at exactly 100, and the colour is
// chosen again on each call, so it switches as soon as a purchase completes the level.
void LifestyleViewController::refreshCurrentLifestyle(bool fromEmpty) {
    const int32_t percent = career().userBoxer()->getLifeStylePercent();
    if (progressLifestyle_)
        progressLifestyle_->setBarColour(
            Helper::colourFromRGB(percent == 100 ? kLifestyleFullColour : kLifestyleColour));
    moveBar(progressLifestyle_.get(), percent / 100.0, fromEmpty);
    countTo(lblLifestyleValue_.get(), percent, fromEmpty);
}

void LifestyleViewController::refreshFans(bool fromEmpty) {
    // Unlike the lifestyle level, this value is already a fraction: 0.65 goes to the bar unchanged
    // and to the label as 65.
    const double fans = career().userBoxer()->fanRelationship();
    moveBar(progressFans_.get(), fans, fromEmpty);
    countTo(lblFansValue_.get(), fans * 100, fromEmpty);
}

void LifestyleViewController::refreshLifestyleTitle() {
    if (!lblLifestyleItemsTitle_) return;
    // With 3 items bought out of 35, the text ends in "(3/35)". The total comes from the
    // catalogue, so it follows the table when items are added.
    lblLifestyleItemsTitle_->setText(LanguageHelper::get("Endorse_LifestyleItemsTitle") + " (" +
                                     std::to_string(career().userBoxer()->getLifeStyleBoughtCount()) + "/" +
                                     std::to_string(lifestyleCatalogue().size()) + ")");
}

// The catalogue is searched from the start for the key, and the title is looked up in the language
// table at the time of the call.
std::optional<std::string> LifestyleViewController::getLifestyleTitle(uint64_t key) {
    for (const auto& item : lifestyleCatalogue())
        if (item->key() == key) return LanguageHelper::get(item->titleKey());
    return std::nullopt;
}

// The endorsements are fetched from the career on each call instead of being kept here. The
// pointer is dereferenced unchecked, so the career must have them by the time this screen is used.
UserEndorsements& LifestyleViewController::endorsements() const {
    return *career().userEndorsements();
}

int64_t LifestyleViewController::balance() const {
    return career().userFinance()->getBalance();
}

// Call this after the purchase has been recorded, because it works from the count of items bought.
void LifestyleViewController::handleAchievements(UserManager& career) {
    const auto bought = static_cast<size_t>(career.userBoxer()->getLifeStyleBoughtCount());
    UserAchievements& achievements = *career.userAchievements();
    const std::pair<size_t, uint32_t> steps[] = {{5, 19}, {10, 20}, {20, 21}, {30, 22}};
    // The steps add up instead of excluding each other: 12 items bought report achievements 19 and
    // 20. Steps passed earlier are reported again on later purchases.
    for (const auto& [least, achievement] : steps)
        if (bought >= least) achievements.achievementGained(achievement);
    // The last achievement compares with the catalogue's size, not a fixed number, so it stays
    // tied to owning the whole list.
    if (bought >= lifestyleCatalogue().size()) achievements.achievementGained(23);
}

// --- Lifestyle items ---

int LifestyleViewController::numberOfItems(CollectionView&, int) {
    return static_cast<int>(lifestyleCatalogue().size());
}

std::shared_ptr<CollectionViewCell> LifestyleViewController::cellForItem(CollectionView& view,
                                                                         IndexPath path) {
    if (path.row < 0 || static_cast<size_t>(path.row) >= lifestyleCatalogue().size()) return nullptr;
    const LifestyleItem& item = *lifestyleCatalogue()[static_cast<size_t>(path.row)];
    const bool bought = career().userBoxer()->isLifestyleBought(item);
    // Both cell kinds use the same tags, so the code below fills either one. Tag 103 holds the
    // price, or the sold word in capitals once the item is bought.
    auto cell = view.dequeueReusableCell(bought ? "LifestyleBoughtCell" : "LifestyleCell");
    P::setLabel(cell.get(), 101, LanguageHelper::get(item.titleKey()));
    P::setImage(cell.get(), 102, item.icon());
    P::setLabel(
        cell.get(), 103,
        bought ? upperCase(LanguageHelper::get("Shop_ProductSold")) : Helper::moneyToShorthand(item.cost()));
    return cell;
}

void LifestyleViewController::didSelectItem(CollectionView&, IndexPath path) {
    // Bought items are not filtered out here. The tap goes on to buyItem, which leaves that
    // decision to whyNotPurchaseLifestyle.
    if (path.row < 0 || static_cast<size_t>(path.row) >= lifestyleCatalogue().size()) return;
    buyItem(lifestyleCatalogue()[static_cast<size_t>(path.row)]);
}

// The purchase is checked twice: first to refuse before any question is asked, then by
// purchaseLifestyle itself when the player says yes, since the career may have changed while the
// dialog was open.
void LifestyleViewController::buyItem(const std::shared_ptr<LifestyleItem>& item) {
    const auto refusal = career().userBoxer()->whyNotPurchaseLifestyle(*item, balance());
    if (refusal) {
        P::play(SoundEffect::Error);
        // Lack of money is explained in a dialog. Any other refusal gives just the error sound.
        if (refusal == PurchaseRefusal::NoFunds) displayDialog(LanguageHelper::get("MiscNoFundsDesc"));
        return;
    }
    P::play(SoundEffect::Click);
    // The dialog may outlast this screen, so its closure holds a weak pointer and does nothing
    // once the screen is gone.
    std::weak_ptr<ViewController> weak = weak_from_this();
    displayQuestionDialog(LanguageHelper::get("Endorse_BuyLifeDesc", {Helper::moneyToShorthand(item->cost()),
                                                                      LanguageHelper::get(item->titleKey())}),
                          [this, weak, item] {
                              // The weak pointer has to be tested first, because career() is
                              // reached through this. The captured shared pointer keeps the item
                              // alive until the answer. If the purchase fails, nothing on the
                              // screen is touched.
                              if (!weak.lock() || !career().userBoxer()->purchaseLifestyle(*item)) return;
                              P::play(SoundEffect::CashRegister);
                              // The steps from here on read the career after the purchase: the
                              // header, the grid where the item now shows as sold, the bar moving
                              // on from its present value, the count, and last the achievements.
                              refreshHeader(*this);
                              if (collLifestyle_) collLifestyle_->reloadData();
                              refreshCurrentLifestyle(false);
                              refreshLifestyleTitle();
                              handleAchievements(career());
                          });
}

// --- Endorsement slots ---

int LifestyleViewController::numberOfRows(TableView& table, int) {
    // The table lists the maximum number of slots from the start, so locked ones are visible with
    // their prices.
    return &table == tblEndorsements_.get() ? UserEndorsements::getMaxSlots() : 0;
}

double LifestyleViewController::heightForRow(TableView&, IndexPath) {
    return kEndorsementRowHeight;
}

// Rows fall into three runs: signed endorsements first, then unlocked but empty slots, then locked
// ones. With 2 signed and 4 slots unlocked, rows 0 and 1 are signed, 2 and 3 vacant, and 4 onwards
// locked.
std::shared_ptr<TableViewCell> LifestyleViewController::cellForRow(TableView& table, IndexPath path) {
    const auto& signed_ = endorsements().currentEndorsements();
    const int row = path.row;
    std::shared_ptr<TableViewCell> cell;
    if (row >= 0 && static_cast<size_t>(row) < signed_.size()) {
        const UserEndorsementEntry& entry = *signed_[static_cast<size_t>(row)];
        cell = table.dequeueReusableCell("EndorseCell");
        // The sponsor can be null. The row then has no icon or title but still shows its weekly
        // money and the weeks left.
        const Endorsement* sponsor = entry.getEndorsement();
        P::setImage(cell.get(), 101, sponsor ? sponsor->icon() : "");
        P::setLabel(cell.get(), 102, sponsor ? sponsor->title() : "");
        P::setLabel(
            cell.get(), 103,
            Helper::moneyToShorthand(entry.moneyPerWeek()) + " " + LanguageHelper::get("MiscPerWeekShort"));
        if (auto* weeks = cell ? cell->viewWithTag<Label>(104) : nullptr) {
            weeks->setText(std::to_string(entry.weeksRemaining()) + " " +
                           LanguageHelper::get("MiscWeeksShort"));
            // Four weeks left gets the warning colour, five gets grey. The colour is set in both
            // cases because a reused cell keeps the one from its last row.
            weeks->setTextColour(entry.weeksRemaining() < kFewWeeks ? Helper::colourFromRGB(kFewWeeksColour)
                                                                    : platform::Colour::grey(0.75));
        }
    } else if (row < endorsements().slotsUnlocked()) {
        cell = table.dequeueReusableCell("EndorseVacantCell");
        P::setLabel(cell.get(), 101, LanguageHelper::get("MiscVacant"));
    } else {
        cell = table.dequeueReusableCell("EndorseLockedCell");
        P::setLabel(cell.get(), 101, LanguageHelper::get("MiscLocked"));
        // Each locked row shows its own price, though a tap on any of them offers the next slot in
        // order.
        P::setLabel(cell.get(), 102, Helper::moneyToShorthand(UserEndorsements::getCostFotSlot(row)));
    }
    if (cell) cell->selectionStyleNone = true;
    return cell;
}

void LifestyleViewController::didSelectRow(TableView&, IndexPath path) {
    // Signed and vacant rows ignore taps. The row number goes no further than this test.
    if (path.row < endorsements().slotsUnlocked()) return;
    buySlot();
}

void LifestyleViewController::buySlot() {
    P::play(SoundEffect::Click);
    // Whichever locked row was tapped, the next slot is the one for sale.
    const int32_t slot = endorsements().slotsUnlocked();
    const auto refusal = endorsements().whyNotBuySlot(balance());
    // This case ends silently, before a price is looked up for the slot.
    if (refusal == PurchaseRefusal::Unavailable) return;
    // The price is prepared before the funds check because both the refusal and the question name
    // it.
    const std::string price = Helper::moneyToShorthand(UserEndorsements::getCostFotSlot(slot));
    if (refusal == PurchaseRefusal::NoFunds) {
        displayDialog(LanguageHelper::get("MiscNoFundsValueDesc", {price}));
        return;
    }
    std::weak_ptr<ViewController> weak = weak_from_this();
    // The slot number is captured with the question, so buySlot is asked for the very slot whose
    // price the player accepted, even if the count of unlocked slots has changed since.
    displayQuestionDialog(LanguageHelper::get("Endorse_UnlockDesc", {price}), [this, weak, slot] {
        if (!weak.lock() || !endorsements().buySlot(slot)) return;
        P::play(SoundEffect::CashRegister);
        refreshHeader(*this);
        if (tblEndorsements_) tblEndorsements_->reloadData();
    });
}

}  // namespace velmora
