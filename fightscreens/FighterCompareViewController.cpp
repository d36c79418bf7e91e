// The fighter comparison.
#include "fightscreens/FighterCompareViewController.h"

#include <algorithm>

#include "career/BoxingAbilities.h"
#include "career/CountryFactory.h"
#include "career/SpecialAbilityHandler.h"
#include "career/UserBoxer.h"
#include "career/UserManager.h"
#include "fight/Fighter.h"
#include "fightscreens/FightLooks.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewAnimator.h"
#include "shell/GameViewFactory.h"
#include "shell/ScreenParts.h"
#include "shell/controls/RKAvatarView.h"

namespace velmora {

using namespace platform::ui;
using P = ScreenParts;

namespace {

// Marker keys for the rows that are not abilities. rowKeys_ mixes them with the ability keys from
// BoxingAbilities, and heightForRow and cellForRow tell the kinds apart by comparing strings. A
// key that matches no marker is drawn as an ability, so a new kind of row needs its own branch in
// cellForRow.
constexpr const char* kAvatarRow = "NON_ABILITY_AVATAR";
constexpr const char* kNameRow = "NON_ABILITY_NAME";
constexpr const char* kNatRow = "NON_ABILITY_NAT";
constexpr const char* kRepRow = "NON_ABILITY_REP";
constexpr const char* kSpecialsHeader = "NON_ABILITY_HEADER_SPECIALS";
constexpr const char* kSpecialRow = "NON_ABILITY_SPECIAL_ITEM";

// Pairs each header marker with the key of its caption; the text itself is fetched in cellForRow
// when the row is drawn. getRowKeys spells the same markers out again, so the two lists have to
// agree: a header missing here would fall through to the ability branch.
const std::pair<const char*, const char*> kHeaders[] = {
    {"NON_ABILITY_HEADER_DEFENSE", LanguageHelper::key("Punch_DefenceTitle")},
    {"NON_ABILITY_HEADER_ENERGY", LanguageHelper::key("Punch_EnergyTitle")},
    {"NON_ABILITY_HEADER_JAB", LanguageHelper::key("Punch_JabTitle")},
    {"NON_ABILITY_HEADER_CROSS", LanguageHelper::key("Punch_CrossTitle")},
    {"NON_ABILITY_HEADER_HOOK", LanguageHelper::key("Punch_HookTitle")},
    {"NON_ABILITY_HEADER_UPPERCUT", LanguageHelper::key("Punch_UppercutTitle")},
    {"NON_ABILITY_HEADER_HAYMAKER", LanguageHelper::key("Punch_HaymakerTitle")},
    {kSpecialsHeader, LanguageHelper::key("Compare_SpecialTitle")}};

// Doubles as the test for a header row: nullptr means the key is not a header, and both
// heightForRow and cellForRow branch on that.
const char* headerTextKey(const std::string& key) {
    for (const auto& [marker, text] : kHeaders)
        if (key == marker) return text;
    return nullptr;
}

// The constructor joins these two lists into outlet names, for example "lbl" + "Draw" + "Medals".
// Their order is also the index order of purseLabels_, so it must match the purses and values
// arrays in setDetailInformation.
const char* const kPurseNames[3] = {"Win", "Draw", "Loss"};
const char* const kPurseParts[5] = {"Money", "ShardOff", "ShardDef", "ShardFit", "Medals"};

// Gives 0 when the boxer, the abilities or the single ability is missing, so callers can compare
// and scale both sides without null checks.
int32_t levelOf(const BoxingPerson* boxer, const std::string& key) {
    const AbilityLevel* level = boxer && boxer->abilities() ? boxer->abilities()->getAbility(key) : nullptr;
    return level ? level->currentLevel() : 0;
}

}  // namespace

FighterCompareViewController::FighterCompareViewController() {
    declareOutlet("tblAbilities", tblAbilities_);
    declareOutlet("btnFight", btnFight_);
    declareOutlet("viewDetailsParent", viewDetailsParent_);
    declareOutlet("viewDetailsPages", viewDetailsPages_);
    declareOutlet("lblRounds", lblRounds_);
    declareOutlet("lblWinTitle", lblWinTitle_);
    declareOutlet("lblDrawTitle", lblDrawTitle_);
    declareOutlet("lblLossTitle", lblLossTitle_);
    // Binds the 3 x 5 grid of purse labels, with the outcome as the first index and the kind of
    // reward as the second.
    for (int p = 0; p < 3; ++p)
        for (int v = 0; v < 5; ++v)
            declareOutlet(std::string("lbl") + kPurseNames[p] + kPurseParts[v], purseLabels_[p][v]);
    bindAction("btnBackPressed", [this](Control&) {
        P::play(SoundEffect::Click);
        vcBack();
    });
    bindAction("btnFightPressed", [this](Control&) { btnFightPressed(); });
}

// Covers a screen that is destroyed without viewWillDisappear having run; stopping a second time
// does nothing.
FighterCompareViewController::~FighterCompareViewController() {
    stopDetailsScroller();
}

// A borrowed pointer, null when the configuration, its left fighter or that fighter's boxer is
// missing. It is looked up anew on each call, so a changed configuration is picked up without any
// cached state.
BoxingPerson* FighterCompareViewController::leftBoxer() const {
    auto fighter = fightConfig_ ? fightConfig_->fighterLeft() : nullptr;
    return fighter ? fighter->boxer().get() : nullptr;
}

BoxingPerson* FighterCompareViewController::rightBoxer() const {
    auto fighter = fightConfig_ ? fightConfig_->fighterRight() : nullptr;
    return fighter ? fighter->boxer().get() : nullptr;
}

void FighterCompareViewController::viewDidLoad() {
    RKViewController::viewDidLoad();
    if (tblAbilities_) {
        tblAbilities_->setDataSource(this);
        tblAbilities_->setDelegate(this);
    }
    // The table has its data source from here on, so the row list is filled at once;
    // viewWillAppear builds it again from the configuration as it stands then.
    rowKeys_ = getRowKeys();
}

// Sets only the fixed captions. The line about the rounds depends on the configuration and is
// written by setDetailInformation.
void FighterCompareViewController::languageSetup() {
    if (btnFight_ && btnFight_->getLabel())
        btnFight_->getLabel()->setText(LanguageHelper::get("Compare_Fight"));
    FightLooks::setButtonCaption(view(), "btnBack", LanguageHelper::get("MiscBack"));
    if (lblWinTitle_) lblWinTitle_->setText(LanguageHelper::get("Compare_DetailsWin"));
    if (lblDrawTitle_) lblDrawTitle_->setText(LanguageHelper::get("Compare_DetailsDraw"));
    if (lblLossTitle_) lblLossTitle_->setText(LanguageHelper::get("Compare_DetailsLose"));
}

// Lists the rows from top to bottom: four boxer rows, then each ability group under its header,
// then the specials. The specials come last and share one key, so handleSpecialCell can work out a
// row's special from its distance to the header.
std::vector<std::string> FighterCompareViewController::getRowKeys() const {
    std::vector<std::string> keys{kAvatarRow, kNameRow, kNatRow, kRepRow};
    const std::pair<const char*, std::vector<std::string>> groups[] = {
        {"NON_ABILITY_HEADER_DEFENSE", BoxingAbilities::listOfDefenseAbilityKeys(true)},
        {"NON_ABILITY_HEADER_ENERGY", BoxingAbilities::listOfEnergyAbilityKeys(true)},
        {"NON_ABILITY_HEADER_JAB", BoxingAbilities::listOfJabAbilityKeys(true)},
        {"NON_ABILITY_HEADER_CROSS", BoxingAbilities::listOfCrossAbilityKeys(true)},
        {"NON_ABILITY_HEADER_HOOK", BoxingAbilities::listOfHookAbilityKeys(true)},
        {"NON_ABILITY_HEADER_UPPERCUT", BoxingAbilities::listOfUppercutAbilityKeys(true)},
        {"NON_ABILITY_HEADER_HAYMAKER", BoxingAbilities::listOfHaymakerAbilityKeys(true)}};
    for (const auto& [header, abilityKeys] : groups) {
        keys.emplace_back(header);
        keys.insert(keys.end(), abilityKeys.begin(), abilityKeys.end());
    }
    const size_t left = leftBoxer() ? leftBoxer()->specialAbilities().size() : 0;
    const size_t right = rightBoxer() ? rightBoxer()->specialAbilities().size() : 0;
    // The longer list decides the number of rows: with 2 specials on the left and 5 on the right
    // there are 5 rows, and the left side stays blank in the last 3. With none on either side the
    // header is left out too.
    const size_t specials = std::max(left, right);
    if (specials > 0) {
        keys.emplace_back(kSpecialsHeader);
        keys.insert(keys.end(), specials, kSpecialRow);
    }
    return keys;
}

// The row keys and the highest level must be set before reloadData, because the cells are chosen
// by the first and the ability bars are scaled by the second. The details panel goes back to its
// first page without sliding.
void FighterCompareViewController::viewWillAppear(bool animated) {
    RKViewController::viewWillAppear(animated);
    rowKeys_ = getRowKeys();
    maxAbilityLevel_ = getMaxAbilityLevel();
    scrollPanelIndx_ = 0;
    setDetailInformation();
    scrollDetailsPanelTo(0, false);
    refreshFightButtonIcon();
    if (tblAbilities_) {
        tblAbilities_->setContentOffset({0, 0}, false);
        tblAbilities_->reloadData();
    }
}

// The pages turn only from the time the screen has appeared until it is about to disappear.
void FighterCompareViewController::viewDidAppear(bool animated) {
    RKViewController::viewDidAppear(animated);
    displayHelpPanel("HELP_POPUP_COMPARE_FIGHTERS");
    startDetailsScroller();
}

void FighterCompareViewController::viewWillDisappear(bool animated) {
    RKViewController::viewWillDisappear(animated);
    stopDetailsScroller();
}

// Decides whether the bout may start. An event fight passes without a look at the player's state
// or the opponent's eligibility. Otherwise the first reason that applies wins, so a player both
// suspended and injured is told of the suspension. Without a configuration the answer is no, and
// no dialog is shown even if showRefusal is set.
bool FighterCompareViewController::isOkToFight(bool showRefusal) {
    if (!fightConfig_) return false;
    if (fightConfig_->isEventFight()) return true;
    const char* refusal = nullptr;
    const auto& player = career().userBoxer();
    BoxingPerson* left = leftBoxer();
    BoxingPerson* right = rightBoxer();
    if (player->isSuspended())
        refusal = LanguageHelper::key("Compare_Suspended");
    else if (player->isInjured())
        refusal = LanguageHelper::key("Compare_Injured");
    else if (!left || !right || !fightConfig_->isEligibleOpponent(*left, *right))
        refusal = LanguageHelper::key("Compare_NotEligible");
    if (!refusal) return true;
    // The icon refresh asks with showRefusal off, so merely opening the screen does not bring up
    // the dialog.
    if (showRefusal) displayDialog(LanguageHelper::get(refusal));
    return false;
}

void FighterCompareViewController::refreshFightButtonIcon() {
    if (btnFight_ && btnFight_->getIcon())
        btnFight_->getIcon()->setImageNamed(isOkToFight(false) ? "GloveSingle.png" : "RewardSuspend.png");
}

void FighterCompareViewController::btnFightPressed() {
    P::play(SoundEffect::Click);
    // The check runs again on the press instead of relying on the icon, which was set when the
    // screen was about to appear.
    if (isOkToFight(true)) vcShow(GameViewFactory::fightViewWithConfig(fightConfig_));
}

// The highest level either boxer has in any listed ability. Both sides and all ability rows are
// scaled by it, so bar lengths can be compared across the whole table. It is 0 when neither boxer
// has a level, a case barWidth handles.
int32_t FighterCompareViewController::getMaxAbilityLevel() const {
    int32_t best = 0;
    for (const std::string& key : BoxingAbilities::listOfAbilities(false))
        best = std::max({best, levelOf(leftBoxer(), key), levelOf(rightBoxer(), key)});
    return best;
}

void FighterCompareViewController::setDetailInformation() {
    if (!fightConfig_) return;
    if (lblRounds_)
        lblRounds_->setText(LanguageHelper::get("Compare_RoundDetailDesc",
                                                {std::to_string(fightConfig_->getRoundCount()),
                                                 std::to_string(fightConfig_->getRoundDuration() / 60)}));
    const FightRewardPtr purses[3] = {fightConfig_->winReward(), fightConfig_->drawReward(),
                                      fightConfig_->loseReward()};
    for (int p = 0; p < 3; ++p) {
        // A missing purse is replaced by a default FightReward, so the loop below needs no
        // separate null case and still rewrites that purse's labels.
        const FightReward shown = purses[p] ? *purses[p] : FightReward{};
        const int64_t values[5] = {shown.money(), shown.shardsOff(), shown.shardsDef(), shown.shardsFit(),
                                   shown.medals()};
        for (int v = 0; v < 5; ++v) {
            Label* label = purseLabels_[p][v].get();
            if (!label) continue;
            // Zero is shown as a dash. Index 0 is the money and gets the money format; the shards
            // and medals are written as plain grouped numbers.
            label->setText(values[v] == 0 ? "-"
                           : v == 0       ? Helper::commasToMoney(values[v])
                                          : Helper::commasToLongLongNumber(values[v]));
        }
    }
}

// Moves the strip of pages behind its parent, which is one page high: with a parent height of 60,
// page 1 puts the strip at y = -60. The page is not range-checked, so callers must pass 0 to
// kPages - 1. The index is stored even when the views are missing.
void FighterCompareViewController::scrollDetailsPanelTo(int page, bool animate) {
    scrollPanelIndx_ = page;
    View* pages = viewDetailsPages_.get();
    if (!pages || !viewDetailsParent_) return;
    platform::Rect frame = pages->frame();
    frame.origin.y = -viewDetailsParent_->bounds().size.height * page;
    if (animate)
        ViewAnimator::animate(kPageSlideSeconds, [pages, frame] { pages->setFrame(frame); });
    else
        ViewAnimator::performWithoutAnimation([pages, frame] { pages->setFrame(frame); });
}

// Stops the running timer first, so repeated calls never leave two timers turning the pages.
void FighterCompareViewController::startDetailsScroller() {
    stopDetailsScroller();
    std::weak_ptr<ViewController> weak = weak_from_this();
    detailScrollTimer_ =
        platform::RunLoop::main().scheduleTimer(kPageSeconds, true, [weak, this](platform::Timer&) {
            // The lock comes before any use of the captured this: a tick after the screen is gone
            // does nothing, and during a tick self keeps the screen alive. The remainder leads
            // from the last page back to page 0.
            if (auto self = weak.lock()) scrollDetailsPanelTo((scrollPanelIndx_ + 1) % kPages, true);
        });
}

// May be called at any time, also with no timer running; the restart, the disappearing screen and
// the destructor all rely on that.
void FighterCompareViewController::stopDetailsScroller() {
    if (detailScrollTimer_) detailScrollTimer_->invalidate();
    detailScrollTimer_.reset();
}

int FighterCompareViewController::numberOfRows(TableView&, int) {
    return static_cast<int>(rowKeys_.size());
}

// Must use the same key tests as cellForRow, so that each height fits the cell drawn there.
// Ability rows, special rows and paths outside the list get 18.
double FighterCompareViewController::heightForRow(TableView&, IndexPath path) {
    if (path.row < 0 || path.row >= static_cast<int>(rowKeys_.size())) return 18;
    const std::string& key = rowKeys_[static_cast<size_t>(path.row)];
    if (key == kAvatarRow) return 140;
    if (key == kNameRow || key == kNatRow) return 28;
    if (key == kRepRow) return 26;
    if (headerTextKey(key)) return 16;
    return 18;
}

// Picks the cell by the row's key. Abilities have no marker, so their branch has to stay last. The
// result is nullptr for a path outside the list or when the table has no cell for the identifier.
std::shared_ptr<TableViewCell> FighterCompareViewController::cellForRow(TableView& table, IndexPath path) {
    if (path.row < 0 || path.row >= static_cast<int>(rowKeys_.size())) return nullptr;
    const std::string& key = rowKeys_[static_cast<size_t>(path.row)];
    std::shared_ptr<TableViewCell> cell;
    if (const char* title = headerTextKey(key)) {
        cell = table.dequeueReusableCell("HeaderCell");
        if (cell) P::setLabel(cell.get(), 100, LanguageHelper::get(title));
    } else if (key == kSpecialRow) {
        // Passes the row number instead of the key, since all special rows have the same key.
        cell = handleSpecialCell(table, path.row);
    } else if (key == kAvatarRow || key == kNameRow || key == kNatRow || key == kRepRow) {
        cell = handleBoxerCell(table, key);
    } else {
        cell = handleAbilityCell(table, key);
    }
    if (cell) cell->selectionStyleNone = true;
    return cell;
}

// Fills one of the four boxer rows. The left side's views start at tag 100 and the right side's at
// 200; where a row has a picture and a text, the text is at the next tag, 101 or 201. A side
// without a boxer is left untouched.
std::shared_ptr<TableViewCell> FighterCompareViewController::handleBoxerCell(TableView& table,
                                                                             const std::string& key) {
    const char* identifier = key == kAvatarRow ? "AvatarCell"
                             : key == kNameRow ? "NameCell"
                             : key == kNatRow  ? "NatCell"
                                               : "RepCell";
    auto cell = table.dequeueReusableCell(identifier);
    if (!cell) return cell;
    const std::pair<int, BoxingPerson*> sides[] = {{100, leftBoxer()}, {200, rightBoxer()}};
    for (const auto& [tag, boxer] : sides) {
        if (!boxer) continue;
        if (key == kAvatarRow) {
            auto* avatar = cell->viewWithTag<RKAvatarView>(tag);
            if (avatar && boxer->avatar()) avatar->showAvatar(*boxer->avatar());
            FightLooks::roundPortrait(avatar);
        } else if (key == kNameRow) {
            P::setLabel(cell.get(), tag, boxer->getName());
        } else if (key == kNatRow) {
            const CountryFactory& countries = CountryFactory::sharedInstance();
            if (auto* flag = cell->viewWithTag<ImageView>(tag))
                flag->setImageNamed(countries.getFlagForCountry(boxer->countryCode()).value_or(""));
            const Country* country = countries.getCountry(boxer->countryCode());
            // A country code the factory does not know is shown as the code itself.
            P::setLabel(cell.get(), tag + 1, country ? country->name() : boxer->countryCode());
        } else {
            // The star and the printed number come from the same whole number, so they cannot
            // disagree.
            const int32_t reputation = static_cast<int32_t>(boxer->getReputation());
            if (auto* star = cell->viewWithTag<ImageView>(tag))
                star->setImageNamed(Helper::getStarImage(reputation));
            P::setLabel(cell.get(), tag + 1, std::to_string(reputation));
        }
    }
    return cell;
}

// Scales a level to the room for its bar: level 30 of a highest 80 in a container 120 wide gives
// 45. The width is a double, so the product is not cut to whole numbers, and a highest level of 0
// gives 0 instead of a division by zero.
double FighterCompareViewController::barWidth(double containerWidth, int32_t level, int32_t maxLevel) {
    return maxLevel > 0 ? containerWidth * level / maxLevel : 0;
}

std::shared_ptr<TableViewCell> FighterCompareViewController::handleAbilityCell(TableView& table,
                                                                               const std::string& key) {
    auto cell = table.dequeueReusableCell("AbilityCell");
    if (!cell) return cell;
    const int32_t l = levelOf(leftBoxer(), key);
    const int32_t r = levelOf(rightBoxer(), key);
    P::setLabel(cell.get(), 100, BoxingAbilities::getAbilityDisplayName(key, false).value_or(key));
    P::setLabel(cell.get(), 101, std::to_string(l));
    P::setLabel(cell.get(), 102, std::to_string(r));
    // The bars' containers must have their final size before their widths are read below;
    // otherwise the bars would be scaled to an outdated width.
    cell->layoutIfNeeded();
    View* leftBar = cell->viewWithTag(103);
    View* rightBar = cell->viewWithTag(104);
    const double leftRoom = leftBar && leftBar->superview() ? leftBar->superview()->bounds().size.width : 0;
    const double rightRoom =
        rightBar && rightBar->superview() ? rightBar->superview()->bounds().size.width : 0;
    const double lw = barWidth(leftRoom, l, maxAbilityLevel_);
    const double rw = barWidth(rightRoom, r, maxAbilityLevel_);
    const platform::Colour higher = Helper::colourFromRGB(kHigherColour);
    const platform::Colour lower = Helper::colourFromRGB(kLowerColour);
    if (leftBar) {
        // The left bar is anchored at the right edge of its container and grows leftwards: with
        // 120 of room and a width of 45 it starts at x = 75. The right bar starts at 0 and grows
        // the other way.
        leftBar->setFrame({{leftRoom - lw, 0}, {lw, kBarHeight}});
        // The comparison is strict, so on a tie both bars get the lower colour, while the labels
        // below both keep full alpha.
        leftBar->setBackgroundColour(l > r ? higher : lower);
    }
    if (rightBar) {
        rightBar->setFrame({{0, 0}, {rw, kBarHeight}});
        rightBar->setBackgroundColour(r > l ? higher : lower);
    }
    // The alpha is set in either case, because a reused cell still carries the value from its
    // previous row.
    if (auto* label = cell->viewWithTag<Label>(101)) label->setAlpha(l < r ? kLowerAlpha : 1);
    if (auto* label = cell->viewWithTag<Label>(102)) label->setAlpha(r < l ? kLowerAlpha : 1);
    return cell;
}

std::shared_ptr<TableViewCell> FighterCompareViewController::handleSpecialCell(TableView& table, int row) {
    auto cell = table.dequeueReusableCell("SpecialCell");
    if (!cell) return cell;
    const auto header = std::find(rowKeys_.begin(), rowKeys_.end(), kSpecialsHeader);
    // The position among the specials, counted from the header: with the header in row 30, row 32
    // gives 1. If the header were not found, the result would be negative and the check below
    // would leave both titles empty.
    const int j = row - static_cast<int>(header - rowKeys_.begin()) - 1;
    const std::pair<int, BoxingPerson*> sides[] = {{101, leftBoxer()}, {201, rightBoxer()}};
    for (const auto& [tag, boxer] : sides) {
        std::string title;
        if (boxer && j >= 0 && j < static_cast<int>(boxer->specialAbilities().size()))
            title = SpecialAbilityHandler::getSpecialTitle(
                        static_cast<SpecialType>(boxer->specialAbilities()[static_cast<size_t>(j)]))
                        .value_or("");
        // Written even when the title is empty, so a side with fewer specials does not keep the
        // text of the row the cell showed before.
        P::setLabel(cell.get(), tag, title);
    }
    return cell;
}

}  // namespace velmora
