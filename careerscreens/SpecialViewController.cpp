// The specials screen.
#include "careerscreens/SpecialViewController.h"

#include "career/BoxingPerson.h"
#include "career/CareerPurchases.h"
#include "career/SpecialAbilityHandler.h"
#include "career/UserAchievements.h"
#include "career/UserBoxer.h"
#include "career/UserManager.h"
#include "career/UserSettings.h"
#include "career/WorldTables.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "foundation/SortHelper.h"
#include "platform/ui/ImageView.h"
#include "shell/GameViewFactory.h"
#include "shell/ScreenParts.h"

namespace velmora {

using namespace platform::ui;
using platform::Colour;
using P = ScreenParts;

namespace {

// Lists the special abilities, sells unlocks for medals and puts a chosen one into the boxer's
// slot. The catalogue is shared and read-only here; the screen keeps a sorted copy for the grid
// and remembers the selection by type, so sorting again does not lose it. After a tap, the
// selected panel decides which of the unlock and use buttons shows, and the button handlers check
// the state again before acting. Unlocking stays on the screen, while using an ability changes the
// boxer and goes back.
const SpecialAbilityHandler& specialCatalogue() {
    return WorldTables::specials();
}
std::string titleOf(SpecialType type) {
    return SpecialAbilityHandler::getSpecialTitle(type).value_or("");
}

// Abilities unlocked by an event have no medal price to show, so they get a short event text in
// its place.
std::string costText(const SpecialAbility& special) {
    return special.eventUnlock() ? LanguageHelper::get("Special_EventShort")
                                 : std::to_string(special.medalCost());
}

void setButtonText(RKButton* button, const std::string& text) {
    if (!button) return;
    if (Label* label = button->getLabel()) label->setText(text);
}

}  // namespace

SpecialViewController::SpecialViewController() {
    declareOutlet("lbTitle", lbTitle_);
    declareOutlet("lblSelectedDesc", lblSelectedDesc_);
    declareOutlet("btnSort", btnSort_);
    declareOutlet("btnMedals", btnMedals_);
    declareOutlet("btnUnlock", btnUnlock_);
    declareOutlet("btnUse", btnUse_);
    declareOutlet("collSpecials", collSpecials_);
    bindAction("btnBackPressed", [this](Control&) { btnBackPressed(); });
    bindAction("btnMedalsPressed", [this](Control&) { btnMedalsPressed(); });
    bindAction("btnSortPressed", [this](Control&) { btnSortPressed(); });
    bindAction("btnUnlock", [this](Control&) { btnUnlock(); });
    bindAction("btnUsePressed", [this](Control&) { btnUsePressed(); });
}

// The first call fixes original_, the ability in the slot being edited, or none for an empty slot.
// Later calls move only the selection, so btnUsePressed() still replaces the ability the screen
// was opened with.
void SpecialViewController::setSelectedSpecial(std::shared_ptr<SpecialAbility> special) {
    selected_ = special ? std::optional<SpecialType>(special->specialType()) : std::nullopt;
    if (inputTaken_) return;
    inputTaken_ = true;
    original_ = selected_;
}

void SpecialViewController::viewDidLoad() {
    RKViewController::viewDidLoad();
    if (collSpecials_) {
        collSpecials_->setDataSource(this);
        collSpecials_->setDelegate(this);
    }
    particles_ = ParticleFactory::buildParticlesDefault();
}

void SpecialViewController::languageSetup() {
    if (lbTitle_) lbTitle_->setText(LanguageHelper::get("Special_Title"));
    setButtonText(btnUse_.get(), LanguageHelper::get("Special_Use"));
}

void SpecialViewController::viewWillAppear(bool animated) {
    RKViewController::viewWillAppear(animated);
    // Allows one use per appearance; btnUsePressed() sets it.
    used_ = false;
    refreshSpecials();
    refreshSortButton();
    // The medal count may have grown in the shop, which this screen can open, so it is read again
    // on each return.
    refreshUserMedals();
    refreshSelectedPanel();
    if (collSpecials_) collSpecials_->setContentOffset({0, 0}, false);
    reloadCollection();
}

void SpecialViewController::viewDidAppear(bool animated) {
    RKViewController::viewDidAppear(animated);
    displayHelpPanel("HELP_POPUP_SPECIAL_BUY");
}

void SpecialViewController::reloadCollection() {
    if (collSpecials_) collSpecials_->reloadData();
}

// --- Catalogue --------------------------------------------------------------------------------

void SpecialViewController::refreshSpecials() {
    const std::vector<SpecialAbility>& all = specialCatalogue().specials();
    sortedSpecials_ = career().userSettings()->specialSort() != 0
                          ? SortHelper::sortSpecialsByMedalCost(all, titleOf)
                          : SortHelper::sortSpecialsByDisplayName(all, titleOf);
}

void SpecialViewController::refreshSortButton() {
    const bool byCost = career().userSettings()->specialSort() != 0;
    setButtonText(btnSort_.get(), LanguageHelper::get(byCost ? "Special_SortCost" : "Special_SortName"));
}

void SpecialViewController::refreshUserMedals() {
    setButtonText(btnMedals_.get(), std::to_string(boxer().medals()));
}

bool SpecialViewController::isUnlocked(SpecialType type) const {
    return boxer().isSpecialUnlocked(static_cast<int32_t>(type));
}

// An ability in another slot counts as in use, but the one the screen was opened with does not. If
// slot abilities are A and B and A is being edited, B is blocked while A can still be chosen.
bool SpecialViewController::isSpecialInUse(SpecialType type) const {
    return boxer().isSpecialUsed(static_cast<int32_t>(type)) && !(original_ && *original_ == type);
}

bool SpecialViewController::isUsable(SpecialType type) const {
    return isUnlocked(type) && !isSpecialInUse(type);
}

// Null when nothing is selected or the catalogue has no entry for the type, so callers must test
// it.
const SpecialAbility* SpecialViewController::selectedEntry() const {
    return selected_ ? specialCatalogue().getSpecialForType(*selected_) : nullptr;
}

// Without a selection the text gives the unlocked and total counts, and both buttons are hidden.
// With one, a locked ability shows the unlock button unless it comes from an event, and an
// unlocked one shows the use button unless another slot holds it. The two buttons are thus never
// visible together.
void SpecialViewController::refreshSelectedPanel() {
    const SpecialAbility* entry = selectedEntry();
    if (!entry) {
        if (lblSelectedDesc_)
            lblSelectedDesc_->setText(LanguageHelper::get(
                "Special_SelectItem", {std::to_string(boxer().unlockedSpecialAbilities().size()),
                                       std::to_string(specialCatalogue().specials().size())}));
        if (btnUnlock_) btnUnlock_->setHidden(true);
        if (btnUse_) btnUse_->setHidden(true);
        return;
    }
    const SpecialType type = entry->specialType();
    const std::string extra = entry->eventUnlock() ? LanguageHelper::get("Special_EventUnlockOnly") : "";
    // The event note is appended to the description and also passed as the part to highlight, so
    // both must be the same string. It is empty for abilities sold for medals.
    if (lblSelectedDesc_)
        lblSelectedDesc_->setStyledText(Helper::highlightWithAttribute(
            SpecialAbilityHandler::getSpecialDesc(type).value_or("") + extra, extra, Colour{1, 1, 1, 1},
            Helper::colourFromRGB(kHighlightColour)));
    setButtonText(btnUnlock_.get(), costText(*entry));
    const bool unlocked = isUnlocked(type);
    if (btnUnlock_) btnUnlock_->setHidden(unlocked || entry->eventUnlock());
    if (btnUse_) btnUse_->setHidden(!unlocked || isSpecialInUse(type));
}

void SpecialViewController::btnSortPressed() {
    P::play(SoundEffect::Click);
    UserSettings& settings = *career().userSettings();
    // Switches between the two orders: 0 becomes 1, and 1 becomes 2, which wraps to 0. A stored
    // value above 1 also returns to 0.
    const int32_t next = settings.specialSort() + 1;
    settings.setSpecialSort(next > 1 ? 0 : next);
    refreshSpecials();
    refreshSortButton();
    reloadCollection();
}

// --- Actions ----------------------------------------------------------------------------------

void SpecialViewController::btnBackPressed() {
    P::play(SoundEffect::Click);
    vcBack();
}

void SpecialViewController::btnMedalsPressed() {
    P::play(SoundEffect::Click);
    // Target 2 makes the shop scroll to its medal section.
    vcShow(GameViewFactory::shopView(2));
}

// Checks before asking, so the question appears only when the purchase could go ahead. Too few
// medals gets a dialog with the price; other refusals end quietly.
void SpecialViewController::btnUnlock() {
    P::play(SoundEffect::Click);
    const SpecialAbility* entry = selectedEntry();
    if (!entry) return;
    const std::string cost = std::to_string(entry->medalCost());
    switch (CareerPurchases::checkSpecialUnlock(career(), *entry)) {
        case PurchaseRefusal::None:
            break;
        case PurchaseRefusal::ShortOfMedals:
            displayDialog(LanguageHelper::get("Special_NoMedals", {cost}));
            return;
        default:
            return;
    }
    const SpecialType type = entry->specialType();
    std::weak_ptr<ViewController> weak = weak_from_this();
    // Keeps the type rather than the entry or the current selection, so the answer applies to the
    // ability named in the question even if the selection moves meanwhile.
    displayQuestionDialog(LanguageHelper::get("Special_SlotDesc", {cost}), [this, weak, type] {
        if (weak.lock()) unlockSelected(type);
    });
}

void SpecialViewController::unlockSelected(SpecialType type) {
    const SpecialAbility* entry = specialCatalogue().getSpecialForType(type);
    // Checked again because the question may be answered late or twice; by then the ability may be
    // unlocked or the medals spent.
    if (!entry || CareerPurchases::checkSpecialUnlock(career(), *entry) != PurchaseRefusal::None) {
        P::play(SoundEffect::Error);
        return;
    }
    P::play(SoundEffect::CashRegister);
    CareerPurchases::buySpecialUnlock(career(), *entry);
    // Must follow the purchase, since it counts the unlocked abilities including the new one.
    handleAchievements(career());
    if (btnUnlock_ && btnUnlock_->superview())
        ParticleFactory::explodeAtPoint(
            &view(), btnUnlock_->superview()->convertPointToView(btnUnlock_->center(), &view()), particles_);
    refreshUserMedals();
    refreshSelectedPanel();
    reloadCollection();
}

// The thresholds build on each other: with 4 unlocked, both 35 and 36 are reported, and an
// achievement is reported again at each later unlock.
void SpecialViewController::handleAchievements(UserManager& career) {
    const size_t unlocked = career.userBoxer()->unlockedSpecialAbilities().size();
    UserAchievements& achievements = *career.userAchievements();
    if (unlocked >= 2) achievements.achievementGained(35);
    if (unlocked >= 4) achievements.achievementGained(36);
    if (unlocked >= 6) achievements.achievementGained(37);
}

void SpecialViewController::btnUsePressed() {
    P::play(SoundEffect::Click);
    // Only an unlocked entry that no other slot holds goes in, and only once per visit.
    if (used_ || !selected_ || !isUsable(*selected_)) return;
    // Set before the boxer changes, so a second tap while the screen is closing cannot add or
    // replace again.
    used_ = true;
    BoxingPerson& person = boxer();
    // An edited slot swaps its old ability for the new one; a screen opened without an ability
    // adds one instead.
    if (original_)
        person.replaceSpecialAbility(static_cast<int32_t>(*original_), static_cast<int32_t>(*selected_));
    else
        person.addSpecialAbility(static_cast<int32_t>(*selected_));
    vcBack();
}

// --- Collection -------------------------------------------------------------------------------

int SpecialViewController::numberOfItems(CollectionView&, int) {
    return static_cast<int>(sortedSpecials_.size());
}

std::shared_ptr<CollectionViewCell> SpecialViewController::cellForItem(CollectionView& view, IndexPath path) {
    if (path.row < 0 || static_cast<size_t>(path.row) >= sortedSpecials_.size()) return nullptr;
    auto cell = view.dequeueReusableCell("SpecialCell");
    if (!cell) return cell;
    const SpecialAbility& entry = sortedSpecials_[static_cast<size_t>(path.row)];
    const SpecialType type = entry.specialType();
    const bool unlocked = isUnlocked(type);
    const bool inUse = isSpecialInUse(type);
    const bool usable = unlocked && !inUse;
    if (View* frame = cell->viewWithTag(kFrameTag)) {
        const bool selected = selected_ && *selected_ == type;
        // Only a locked ability that is not selected is faded, so a selected one stays readable
        // even before it is bought.
        frame->setAlpha(selected || unlocked || inUse ? 1.0 : kLockedAlpha);
        frame->setBorderColour(selected ? Helper::colourFromRGB(kSelectedBorderColour)
                                        : Colour{1, 1, 1, 0.8});
        frame->setBorderWidth(selected ? 2 : 1);
    }
    // The icon's second argument is true for an ability that is locked or held by another slot,
    // matching the dimmed title below.
    if (auto* icon = cell->viewWithTag<ImageView>(kIconTag))
        icon->setImageNamed(SpecialAbilityHandler::getSpecialIcon(type, !usable).value_or(""));
    if (auto* title = cell->viewWithTag<Label>(kTitleTag)) {
        title->setText(titleOf(type));
        title->setTextColour(unlocked && !inUse ? Colour{1, 1, 1, 1}
                                                : Helper::colourFromRGB(kDimmedTitleColour));
    }
    if (auto* label = cell->viewWithTag<Label>(kInUseTag)) {
        label->setText(LanguageHelper::get("Special_InUsed"));
        // Both this label and the cost label are set on each pass, since a reused cell may carry
        // the state of another ability.
        label->setHidden(!inUse);
    }
    if (auto* label = cell->viewWithTag<Label>(kCostTag)) {
        label->setText(costText(entry));
        label->setHidden(unlocked);
    }
    return cell;
}

// Selecting is allowed for locked and used abilities too, so their description can be read; the
// panel then hides the buttons that do not apply. The reload moves the highlighted border from the
// old cell to the new one.
void SpecialViewController::didSelectItem(CollectionView&, IndexPath path) {
    if (path.row < 0 || static_cast<size_t>(path.row) >= sortedSpecials_.size()) return;
    P::play(SoundEffect::Click);
    selected_ = sortedSpecials_[static_cast<size_t>(path.row)].specialType();
    refreshSelectedPanel();
    reloadCollection();
}

}  // namespace velmora
