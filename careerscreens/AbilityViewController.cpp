// The abilities hub.
#include "careerscreens/AbilityViewController.h"

#include <algorithm>
#include <array>
#include <utility>

#include "career/AbilityLevel.h"
#include "career/BoxingAbilities.h"
#include "career/CareerPurchases.h"
#include "career/SpecialAbilityHandler.h"
#include "career/StaffPerson.h"
#include "career/UserAchievements.h"
#include "career/UserBoxer.h"
#include "career/UserFinance.h"
#include "career/UserManager.h"
#include "career/UserMessages.h"
#include "career/UserSettings.h"
#include "career/UserStaff.h"
#include "career/WorldTables.h"
#include "careerscreens/AbilityRows.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "shell/GameViewFactory.h"
#include "shell/ScreenParts.h"
#include "shell/controls/RKShardProgressBar.h"

namespace velmora {

using namespace platform::ui;
using platform::Colour;
using P = ScreenParts;

// Drives the abilities screen: a table of ability rows, a reputation bar and a strip of special
// slots. viewWillAppear() fills rowKeys_, and the table calls turn a row number into a key and
// then into an ability. Taps go through CareerPurchases, checked first and bought second; the row
// is then marked in animateIndxes_ and the table reloaded, and the rebuilt cell uses up the mark
// to animate its bar. Single and batch promotions meet in postPromotion(), which handles a
// reputation gain, achievements and redrawing. Most outlets are tested before use, so the screen
// copes without them.
AbilityViewController::AbilityViewController() {
    declareOutlet("lblRepTitle", lblRepTitle_);
    declareOutlet("lblRepValue", lblRepValue_);
    declareOutlet("imgRepIcon", imgRepIcon_);
    declareOutlet("barReputation", barReputation_);
    declareOutlet("moreInfoBtn", moreInfoBtn_);
    declareOutlet("tblAbilities", tblAbilities_);
    declareOutlet("lblSpecialTitle", lblSpecialTitle_);
    declareOutlet("collSpecials", collSpecials_);
    declareOutlet("viewSpecialsClosed", viewSpecialsClosed_);
    declareOutlet("lblSpecialsClosed", lblSpecialsClosed_);
    bindAction("btnMoreInfo", [this](Control&) { btnMoreInfo(); });
    bindAction("cellAbilityUpgrade", [this](Control& c) { cellAbilityUpgrade(c); });
}

void AbilityViewController::viewDidLoad() {
    RKHeaderViewController::viewDidLoad();
    if (tblAbilities_) {
        tblAbilities_->setDataSource(this);
        tblAbilities_->setDelegate(this);
        // The long press sits on the table, not on each button, so handleBatchPromote() has to
        // work out what lies under the finger.
        batchRecognizer_ = std::make_shared<LongPressGestureRecognizer>(
            [this](GestureRecognizer& g) { handleBatchPromote(g); });
        batchRecognizer_->minimumPressDuration = kBatchPressSeconds;
        tblAbilities_->addGestureRecognizer(batchRecognizer_);
    }
    if (collSpecials_) {
        collSpecials_->setDataSource(this);
        collSpecials_->setDelegate(this);
    }
    particles_ = ParticleFactory::buildParticlesDefault();
    if (barReputation_) barReputation_->setRimColour(P::rgb(kRimColour));
}

void AbilityViewController::languageSetup() {
    if (lblRepTitle_) lblRepTitle_->setText(LanguageHelper::get("Messages_OverallRep"));
    if (moreInfoBtn_)
        if (Label* label = moreInfoBtn_->getLabel()) label->setText(LanguageHelper::get("Ability_MoreInfo"));
    // The number in the text is the constant isSpecialsOpen() tests, so the promise and the rule
    // cannot drift apart.
    if (lblSpecialsClosed_)
        lblSpecialsClosed_->setText(
            LanguageHelper::get("Ability_SpecialClosed", {std::to_string(kSpecialsOpenReputation)}));
}

void AbilityViewController::viewWillAppear(bool animated) {
    RKHeaderViewController::viewWillAppear(animated);
    // Drops marks left from an earlier visit, for rows that were not rebuilt in time, so no bar
    // animates without a fresh purchase.
    animateIndxes_.clear();
    // Has to come before reloadData(), because the row count, heights and cells are all read from
    // rowKeys_.
    rowKeys_ = getRowKeys();
    if (tblAbilities_) {
        tblAbilities_->setContentOffset({0, 0}, false);
        tblAbilities_->reloadData();
    }
    refreshSpecials();
    refreshSpecialTitle();
    if (collSpecials_) {
        collSpecials_->setContentOffset({0, 0}, false);
        collSpecials_->reloadData();
    }
}

void AbilityViewController::viewDidAppear(bool animated) {
    RKHeaderViewController::viewDidAppear(animated);
    // The batch hint gets its turn only when the first panel returns false, so the two are not
    // both put up in one visit.
    if (!displayHelpPanel("HELP_POPUP_ABILITY") && showBatchHelp())
        displayHelpPanel("HELP_POPUP_BATCH_PROMOTE");
    refreshMoreInfoButton();
    // Waits until the screen is visible, so that the player sees the bar fill from empty.
    refreshReputation(true);
}

std::vector<std::string> AbilityViewController::getRowKeys() {
    return AbilityRows::rowKeys();
}

// Returns nullptr for a row outside the list, otherwise whatever the boxer has under the row's
// key. The key is written for each valid row, headers included, so callers must test the returned
// pointer, not the key.
AbilityLevel* AbilityViewController::abilityAt(IndexPath path, std::string* key) const {
    if (path.row < 0 || static_cast<size_t>(path.row) >= rowKeys_.size()) return nullptr;
    const std::string& rowKey = rowKeys_[static_cast<size_t>(path.row)];
    if (key) *key = rowKey;
    return boxer().abilities()->getAbility(rowKey);
}

// --- Reputation -------------------------------------------------------------------------------

void AbilityViewController::refreshReputation(bool fromEmpty) {
    // The whole part picks the star and the fraction fills the bar: 42.7 gives the star for 42 and
    // a bar at 0.7.
    const float reputation = boxer().getReputation();
    const int32_t whole = static_cast<int32_t>(reputation);
    if (imgRepIcon_) imgRepIcon_->setImageNamed(Helper::getStarImage(whole));
    const bool maxed = whole >= kMaxReputation;
    if (lblRepValue_) {
        if (maxed)
            lblRepValue_->setText(LanguageHelper::get("MiscMaxShort"));
        else
            lblRepValue_->setStyledText(
                Helper::getReputationAttributedString(reputation, lblRepValue_->font()));
    }
    if (!barReputation_) return;
    barReputation_->setBarColour(P::rgb(maxed ? kMaxReputationColour : kReputationColour));
    barReputation_->layoutIfNeeded();
    // After a purchase fromEmpty is false, and the bar moves on from where it stands.
    if (fromEmpty) barReputation_->setProgressBar(0);
    // At the maximum the fraction would be 0 and the bar empty, so a full bar is set instead.
    barReputation_->setProgressBarWithAnim(maxed ? 1.0 : reputation - static_cast<float>(whole), kBarSeconds);
}

void AbilityViewController::burstAtReputation() {
    if (!lblRepValue_ || !lblRepValue_->superview()) return;
    // A view's centre is given in its superview's coordinates, hence the conversion from there and
    // the early return without a superview.
    ParticleFactory::explodeAtPoint(
        &view(), lblRepValue_->superview()->convertPointToView(lblRepValue_->center(), &view()), particles_);
}

// --- More info --------------------------------------------------------------------------------

void AbilityViewController::btnMoreInfo() {
    P::play(SoundEffect::Click);
    UserSettings& settings = *career().userSettings();
    // The choice lives in the user settings, not in this screen, so it is still there on the next
    // visit. It has to change before the reload, as cellForRow() reads it to pick the cell layout.
    settings.setAbilityMoreInfo(!settings.abilityMoreInfo());
    reloadTable();
    refreshMoreInfoButton();
}

void AbilityViewController::refreshMoreInfoButton() {
    if (!moreInfoBtn_) return;
    const bool on = career().userSettings()->abilityMoreInfo();
    // The two states swap their colours: white with coloured text when on, the reverse when off.
    moreInfoBtn_->setBackgroundColour(on ? Colour{1, 1, 1, 1} : P::rgb(kSelectedLabelColour));
    if (Label* label = moreInfoBtn_->getLabel())
        label->setTextColour(on ? P::rgb(kSelectedLabelColour) : Colour{1, 1, 1, 1});
}

// --- Upgrades ---------------------------------------------------------------------------------

void AbilityViewController::cellAbilityUpgrade(Control& sender) {
    if (!tblAbilities_) return;
    // Cells are reused, so a button does not know its row. Its top left corner is converted to
    // table coordinates and the table is asked which row lies there.
    const std::optional<IndexPath> path =
        tblAbilities_->indexPathForRowAtPoint(sender.convertPointToView({0, 0}, tblAbilities_.get()));
    std::string key;
    // A missing path gives a null ability, so past the next check the path is known to hold a
    // value.
    AbilityLevel* ability = path ? abilityAt(*path, &key) : nullptr;
    if (!ability) return;
    // The same button does two jobs: once promotion is available it costs money, until then it
    // spends shards. refreshUpgradeButton() makes the same choice for the icon and price.
    if (ability->isPromotionAvailable())
        handlePromote(*ability, *path);
    else
        handleUpgrade(key, *ability, *path);
}

void AbilityViewController::handleUpgrade(const std::string& key, AbilityLevel& ability, IndexPath path) {
    const int32_t kind = BoxingAbilities::getAbilityShardType(key);
    // A refusal is answered with the error sound alone and leaves everything as it was.
    if (CareerPurchases::checkShardUpgrade(career(), ability, kind) != PurchaseRefusal::None) {
        P::play(SoundEffect::Error);
        return;
    }
    P::play(SoundEffect::Click);
    CareerPurchases::buyShardUpgrade(career(), ability, kind);
    // Marked before reloadTable(), because the cells built by the reload look for the mark.
    animateIndxes_.push_back(path);
    refreshHeader(*this);
    reloadTable();
    refreshReputation(false);
}

void AbilityViewController::handlePromote(AbilityLevel& ability, IndexPath path) {
    if (CareerPurchases::checkPromotion(career(), ability) != PurchaseRefusal::None) {
        P::play(SoundEffect::Error);
        return;
    }
    // Both values must be read before the purchase, which can raise the reputation;
    // postPromotion() needs the old ones to see what changed.
    const int32_t repBefore = wholeReputation();
    const bool openBefore = isSpecialsOpen();
    P::play(SoundEffect::CashRegister);
    CareerPurchases::buyPromotion(career(), ability);
    postPromotion(repBefore, openBefore, path);
}

// Runs after the purchase, with the state from before it. Both values are passed in because a
// batch may lift the reputation several levels at once, and only the difference from start to end
// matters here.
void AbilityViewController::postPromotion(int32_t repBefore, bool specialsOpenBefore, IndexPath path) {
    animateIndxes_.push_back(path);
    // Compares whole levels: going from 42.2 to 42.9 is no gain, from 42.9 to 43.1 is.
    if (repBefore < wholeReputation()) {
        P::play(SoundEffect::LevelUp2);
        burstAtReputation();
        // True only for the promotion that crosses the threshold, so the announcement is not
        // repeated on later gains.
        if (!specialsOpenBefore && isSpecialsOpen()) {
            displayHelpPanelCustom(LanguageHelper::get("Ability_SpecialOpenDesc"));
            refreshSpecials();
            refreshSpecialTitle();
        }
        // Inside the level check, so the staff message can come at most once per gain and not
        // after each promotion.
        handleOutgrownStaffMessage(career());
    }
    // Outside the level check, since a promotion can max out a group without lifting the whole
    // reputation.
    handleAchievements(career());
    refreshHeader(*this);
    reloadTable();
    refreshReputation(false);
}

void AbilityViewController::handleOutgrownStaffMessage(UserManager& career) {
    const StaffPerson* worst = career.userStaff()->getWorstStaffMember();
    // The message goes out when the weakest member is at least kOutgrownStaffGap below the boxer's
    // whole reputation; a difference of exactly the gap counts. Without staff there is nothing to
    // compare.
    if (!worst || wholeReputationOf(career) - kOutgrownStaffGap < worst->getReputation()) return;
    career.userMessages()->addResponseMessage("Msg_Staff", LanguageHelper::get("Message_StaffRepExceedTitle"),
                                              LanguageHelper::get("Message_StaffRepExceedDesc"),
                                              ResponseKey::Staff);
}

// Looks at the current state, not at what has just changed, so each call reports again whatever
// still holds, including achievements reported before.
void AbilityViewController::handleAchievements(UserManager& career) {
    const BoxingAbilities& abilities = *career.userBoxer()->abilities();
    // Checked together, then granted in the game's own order (energy before defence).
    const std::array<std::pair<uint32_t, bool>, 7> groups = {{
        {28, abilities.isAbilitiesMaxed(BoxingAbilities::listOfJabAbilityKeys(false))},
        {29, abilities.isAbilitiesMaxed(BoxingAbilities::listOfCrossAbilityKeys(false))},
        {30, abilities.isAbilitiesMaxed(BoxingAbilities::listOfHookAbilityKeys(false))},
        {31, abilities.isAbilitiesMaxed(BoxingAbilities::listOfUppercutAbilityKeys(false))},
        {32, abilities.isAbilitiesMaxed(BoxingAbilities::listOfHaymakerAbilityKeys(false))},
        {34, abilities.isAbilitiesMaxed(BoxingAbilities::listOfEnergyAbilityKeys(false))},
        {33, abilities.isAbilitiesMaxed(BoxingAbilities::listOfDefenseAbilityKeys(false))},
    }};
    UserAchievements& achievements = *career.userAchievements();
    for (const auto& [type, maxed] : groups)
        if (maxed) achievements.achievementGained(type);
    const float reputation = career.userBoxer()->getReputation();
    // Each ten points has its own number, and the lower ones are reported as well: a reputation of
    // 35 gives 51, 52 and 53. This catches up on steps jumped over by a batch.
    for (uint32_t step = 1; step <= 9; ++step)
        if (reputation >= static_cast<float>(step * 10)) achievements.achievementGained(50 + step);
    if (reputation >= static_cast<float>(kMaxReputation)) achievements.achievementGained(60);
}

// --- Batch promotion --------------------------------------------------------------------------

void AbilityViewController::handleBatchPromote(GestureRecognizer& recognizer) {
    // A long press reports several states while the finger is down; reacting to the first alone
    // opens one popup per press.
    if (recognizer.state() != GestureState::Began || !tblAbilities_) return;
    const platform::Point at = recognizer.locationInView(tblAbilities_.get());
    const std::optional<IndexPath> path = tblAbilities_->indexPathForRowAtPoint(at);
    if (!path || !abilityAt(*path)) return;
    TableViewCell* cell = tblAbilities_->cellForRow(*path);
    // The two cell layouts carry their upgrade button under different tags, so the lookup must
    // follow the same setting as cellForRow().
    const int tag = career().userSettings()->abilityMoreInfo() ? kDescUpgradeTag : kUpgradeTag;
    View* button = cell ? cell->viewWithTag(tag) : nullptr;
    // The press counts only on a visible upgrade button, not elsewhere in the row. The point is
    // converted first because pointInside() expects the button's own coordinates.
    if (!button || button->isHidden() || !button->pointInside(tblAbilities_->convertPointToView(at, button)))
        return;
    P::play(SoundEffect::Click);
    batchPromotePopup(*path);
}

void AbilityViewController::batchPromotePopup(IndexPath path) {
    std::string key;
    if (!abilityAt(path, &key)) return;
    // Taken before the popup opens, since the promotions happen while it is up.
    const int32_t repBefore = wholeReputation();
    const bool openBefore = isSpecialsOpen();
    // The popup's callback may run after this screen is gone. The weak pointer is checked before
    // the captured this is used.
    std::weak_ptr<ViewController> weak = weak_from_this();
    displayPopup(GameViewFactory::popupBatchPromoteWithAbilityKey(key,
                                                                  [this, weak, repBefore, openBefore, path] {
                                                                      if (weak.lock())
                                                                          postPromotion(repBefore, openBefore,
                                                                                        path);
                                                                  },
                                                                  {}));
}

bool AbilityViewController::showBatchHelp() const {
    const UserBoxer& b = boxer();
    // One kind of shard above 50 is enough, but the balance must be above 100000 too; exactly 50
    // or 100000 does not count.
    const bool manyShards = b.shardsOffense() > 50 || b.shardsDefense() > 50 || b.shardsFitness() > 50;
    return manyShards && career().userFinance()->getBalance() > 100000;
}

// --- Special slots ----------------------------------------------------------------------------

bool AbilityViewController::isSpecialsOpen() const {
    return wholeReputation() >= kSpecialsOpenReputation;
}

void AbilityViewController::refreshSpecials() {
    const bool open = isSpecialsOpen();
    // The strip and the closed notice are always set to opposite states, so one of them is
    // showing.
    if (collSpecials_) collSpecials_->setHidden(!open);
    if (viewSpecialsClosed_) viewSpecialsClosed_->setHidden(open);
}

void AbilityViewController::refreshSpecialTitle() {
    if (!lblSpecialTitle_) return;
    const std::string title = LanguageHelper::get("Ability_SpecialTitle");
    if (!isSpecialsOpen()) {
        lblSpecialTitle_->setText(title);
        return;
    }
    // Equipped over open slots: two equipped with three open adds " (2/3)".
    lblSpecialTitle_->setText(title + " (" + std::to_string(boxer().specialAbilities().size()) + "/" +
                              std::to_string(boxer().specialSlotsOpen()) + ")");
}

int AbilityViewController::numberOfItems(CollectionView&, int) {
    // The number of tiles is fixed; slots not yet open appear as locked tiles instead of being
    // left out.
    return kSlotCount;
}

std::shared_ptr<CollectionViewCell> AbilityViewController::cellForItem(CollectionView& view, IndexPath path) {
    const auto& equipped = boxer().specialAbilities();
    const int equippedCount = static_cast<int>(equipped.size());
    // Tiles run in order: equipped, vacant, locked. With 2 equipped and 3 slots open, rows 0 and 1
    // show specials, row 2 is vacant and the rest are locked. didSelectItem() splits the rows the
    // same way, so change both together.
    if (path.row < equippedCount) {
        auto cell = view.dequeueReusableCell("SpecialCell");
        if (!cell) return cell;
        const auto type = static_cast<SpecialType>(equipped[static_cast<size_t>(path.row)]);
        if (auto* icon = cell->viewWithTag<ImageView>(101))
            icon->setImageNamed(SpecialAbilityHandler::getSpecialIcon(type, false).value_or(""));
        P::setLabel(cell.get(), 102, SpecialAbilityHandler::getSpecialTitle(type).value_or(""));
        return cell;
    }
    if (path.row < boxer().specialSlotsOpen()) return view.dequeueReusableCell("VacantCell");
    auto cell = view.dequeueReusableCell("LockedCell");
    // Shows the price of this tile's own slot; a tap on it offers the next slot in order, at that
    // slot's price.
    if (cell) P::setLabel(cell.get(), 101, Helper::moneyToShorthand(UserBoxer::getSpecialSlotCost(path.row)));
    return cell;
}

void AbilityViewController::didSelectItem(CollectionView&, IndexPath path) {
    P::play(SoundEffect::Click);
    const auto& equipped = boxer().specialAbilities();
    const int equippedCount = static_cast<int>(equipped.size());
    if (path.row >= equippedCount && path.row < boxer().specialSlotsOpen()) {
        vcShow(GameViewFactory::specialView(nullptr));
    } else if (path.row < equippedCount) {
        const auto type = static_cast<SpecialType>(equipped[static_cast<size_t>(path.row)]);
        const SpecialAbility* entry = WorldTables::specials().getSpecialForType(type);
        // The view gets its own copy, as the entry belongs to the shared table. A type missing
        // from the table opens the view as a vacant slot would.
        vcShow(GameViewFactory::specialView(entry ? std::make_shared<SpecialAbility>(*entry) : nullptr));
    } else {
        // Slots open in order: any locked tile buys the next one.
        unlockSpecialSlot(boxer().specialSlotsOpen());
    }
}

// The slot is a zero-based index: with 3 slots open the next one is slot 3, and its cost is both
// quoted and charged.
void AbilityViewController::unlockSpecialSlot(int32_t slot) {
    const int64_t cost = UserBoxer::getSpecialSlotCost(slot);
    const std::string costText = Helper::moneyToShorthand(cost);
    // Only a lack of money is explained to the player; other refusals end here without a word.
    switch (CareerPurchases::checkSpecialSlot(career(), cost)) {
        case PurchaseRefusal::None:
            break;
        case PurchaseRefusal::NoFunds:
            displayDialog(LanguageHelper::get("MiscNoFundsValueDesc", {costText}));
            return;
        default:
            return;
    }
    std::weak_ptr<ViewController> weak = weak_from_this();
    displayQuestionDialog(LanguageHelper::get("Ability_SlotDesc", {costText}), [this, weak, cost] {
        if (!weak.lock()) return;
        // Checked again on confirmation, because the career may have changed while the question
        // was open.
        if (CareerPurchases::checkSpecialSlot(career(), cost) != PurchaseRefusal::None) {
            P::play(SoundEffect::Error);
            return;
        }
        P::play(SoundEffect::CashRegister);
        CareerPurchases::buySpecialSlot(career(), cost);
        // Everything below reads the career, so it has to follow the purchase: the header, the
        // count in the title and the tiles.
        refreshHeader(*this);
        refreshSpecials();
        refreshSpecialTitle();
        if (collSpecials_) collSpecials_->reloadData();
    });
}

// --- Table ------------------------------------------------------------------------------------

void AbilityViewController::reloadTable() {
    if (tblAbilities_) tblAbilities_->reloadData();
}

int AbilityViewController::numberOfRows(TableView&, int) {
    return static_cast<int>(rowKeys_.size());
}

double AbilityViewController::heightForRow(TableView&, IndexPath path) {
    // A row outside the list gets the ordinary height, while cellForRow() returns no cell for it.
    if (path.row < 0 || static_cast<size_t>(path.row) >= rowKeys_.size()) return kAbilityRowHeight;
    return AbilityRows::headerGroup(rowKeys_[static_cast<size_t>(path.row)]) ? kHeaderRowHeight
                                                                             : kAbilityRowHeight;
}

std::shared_ptr<TableViewCell> AbilityViewController::cellForRow(TableView& table, IndexPath path) {
    if (path.row < 0 || static_cast<size_t>(path.row) >= rowKeys_.size()) return nullptr;
    const std::string& key = rowKeys_[static_cast<size_t>(path.row)];
    // Headers are sorted out first, as they look the same in both modes. Only the plain ability
    // cell is given the path, because it alone plays the bar animation.
    std::shared_ptr<TableViewCell> cell = AbilityRows::headerGroup(key) ? handleHeaderCell(table, key)
                                          : career().userSettings()->abilityMoreInfo()
                                              ? handleAbilityDescCell(table, key)
                                              : handleAbilityCell(table, key, path);
    if (cell) cell->selectionStyleNone = true;
    return cell;
}

std::shared_ptr<TableViewCell> AbilityViewController::handleHeaderCell(TableView& table,
                                                                       const std::string& key) {
    auto cell = table.dequeueReusableCell("HeaderCell");
    const AbilityRows::Group* group = AbilityRows::headerGroup(key);
    if (!cell || !group) return cell;
    if (auto* image = cell->viewWithTag<ImageView>(101)) image->setImageNamed(group->image);
    P::setLabel(cell.get(), 102, LanguageHelper::get(group->textKey));
    return cell;
}

// Finds and removes one mark, so the animation plays once and a row scrolled away and back is
// drawn still. If a row was marked twice, the second mark waits for its next cell.
bool AbilityViewController::takeAnimation(IndexPath path) {
    auto it = std::find(animateIndxes_.begin(), animateIndxes_.end(), path);
    if (it == animateIndxes_.end()) return false;
    animateIndxes_.erase(it);
    return true;
}

std::shared_ptr<TableViewCell> AbilityViewController::handleAbilityCell(TableView& table,
                                                                        const std::string& key,
                                                                        IndexPath path) {
    auto cell = table.dequeueReusableCell("UserAbilitiesCell");
    const AbilityLevel* ability = boxer().abilities()->getAbility(key);
    if (!cell || !ability) return cell;
    const bool maxed = ability->isLevelMaxed();
    const Colour nameColour = maxed ? P::rgb(kMaxedColour) : Colour{1, 1, 1, 1};
    P::setLabel(cell.get(), kNameTag, BoxingAbilities::getAbilityDisplayName(key).value_or(key), nameColour);
    if (auto* star = cell->viewWithTag<ImageView>(kStarTag))
        star->setImageNamed(Helper::getStarImage(ability->currentLevel()));
    P::setLabel(cell.get(), kLevelTag, std::to_string(ability->currentLevel()));
    if (auto* bar = cell->viewWithTag<RKShardProgressBar>(kBarTag)) {
        const int bar_max = ability->getMaxShardsForCurrentLevel();
        // The bar animates only for a row just bought; in other cases it is set directly, so
        // scrolling does not set bars moving.
        if (takeAnimation(path))
            bar->setShardsCurrentWithAnim(ability->currentShards(), bar_max, maxed, kBarSeconds);
        else
            bar->setShardsCurrent(ability->currentShards(), bar_max, maxed);
    }
    P::setLabel(cell.get(), kValueTag, boxer().abilities()->getAbilityValueString(key).value_or(""));
    auto* button = cell->viewWithTag<RKButton>(kUpgradeTag);
    // Set in both directions, since a reused cell may come from a maxed ability with its button
    // hidden.
    if (button) button->setHidden(maxed);
    refreshUpgradeButton(button, key, *ability);
    return cell;
}

// Leaves the animation marks alone: one set in this mode waits until the plain cell for that row
// is built or the screen appears again.
std::shared_ptr<TableViewCell> AbilityViewController::handleAbilityDescCell(TableView& table,
                                                                            const std::string& key) {
    auto cell = table.dequeueReusableCell("UserAbilitiesDescCell");
    const AbilityLevel* ability = boxer().abilities()->getAbility(key);
    if (!cell || !ability) return cell;
    P::setLabel(cell.get(), kDescTag, BoxingAbilities::getAbilityDescription(key).value_or(""));
    P::setLabel(cell.get(), kDescValueTag, boxer().abilities()->getAbilityValueString(key).value_or(""));
    refreshUpgradeButton(cell->viewWithTag<RKButton>(kDescUpgradeTag), key, *ability);
    return cell;
}

// Shows what the next tap would cost and colours it when the player is short. This is display
// only: the button stays usable, and the tap handlers make the real check.
void AbilityViewController::refreshUpgradeButton(RKButton* button, const std::string& key,
                                                 const AbilityLevel& ability) const {
    if (!button) return;
    ImageView* icon = button->getIcon();
    Label* label = button->getLabel();
    bool short_ = false;
    std::string text;
    if (ability.isPromotionAvailable()) {
        if (icon) icon->setImageNamed("Money");
        text = Helper::moneyToShorthand(ability.getPromoteCost());
        short_ = career().userFinance()->getBalance() < ability.getPromoteCost();
    } else {
        const int32_t kind = BoxingAbilities::getAbilityShardType(key);
        // A negative requirement is shown as 0.
        const int32_t need = std::max(ability.getShardsRequiredForPromotion(), 0);
        if (icon) icon->setImageNamed(Helper::getShardImage(kind));
        text = std::to_string(need);
        // Having exactly enough is not short: 12 needed and 12 held stays white.
        short_ = boxer().getShardCountForType(kind) < need;
    }
    // The icon is already set by now, so a button without a label still shows the right kind of
    // cost.
    if (!label) return;
    label->setText(text);
    label->setTextColour(short_ ? P::rgb(kShortColour) : Colour{1, 1, 1, 1});
}

}  // namespace velmora
