// The season review.
#include "careerscreens/EndOfYearViewController.h"

#include <algorithm>
#include <utility>

#include "career/AbilityLevel.h"
#include "career/BoxingAbilities.h"
#include "career/UserBoxer.h"
#include "career/UserManager.h"
#include "career/UserSeason.h"
#include "careerscreens/AbilityRows.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "platform/runloop/RunLoop.h"
#include "platform/ui/ImageView.h"
#include "shell/SoundEffectFactory.h"

namespace velmora {

using namespace platform::ui;

namespace {

// Compares the boxer's reputation and abilities now with the snapshot, then rolls the career into
// its next season. viewWillAppear builds the list of row keys and the highest level, which the
// table callbacks use to pick a cell, its height and the scale of its bars. Without a snapshot the
// current values stand in for the earlier ones, so the rows show no change. Continue is locked for
// a short delay, and btnBackPressed then runs the roll-over, saves and leaves.
constexpr const char* kOverviewHeader = "NON_ABILITY_HEADER_OVERVIEW";

// A key is a header exactly when it has a header text, so a new kind of header only needs an entry
// in headerTextKey.
bool isHeader(const std::string& key) {
    return !EndOfYearViewController::headerTextKey(key).empty();
}

// An ability absent from the set counts as level 0, so callers need no null check.
int32_t levelOf(const BoxingAbilities& abilities, const std::string& key) {
    const AbilityLevel* level = abilities.getAbility(key);
    return level ? level->currentLevel() : 0;
}

void setBar(View* bar, double x, double width, uint32_t colour) {
    if (!bar) return;
    bar->setFrame({{x, 0}, {width, EndOfYearViewController::kBarHeight}});
    bar->setBackgroundColour(Helper::colourFromRGB(colour));
}

}  // namespace

EndOfYearViewController::EndOfYearViewController() {
    declareOutlet("lblTitle", lblTitle_);
    declareOutlet("tblAbilities", tblAbilities_);
    declareOutlet("btnContinue", btnContinue_);
    bindAction("btnBackPressed", [this](Control&) { btnBackPressed(); });
}

void EndOfYearViewController::viewDidLoad() {
    RKViewController::viewDidLoad();
    if (tblAbilities_) {
        tblAbilities_->setDataSource(this);
        tblAbilities_->setDelegate(this);
    }
}

void EndOfYearViewController::languageSetup() {
    if (!lblTitle_) return;
    const int32_t year = career().userSeason()->getCurrentYear();
    lblTitle_->setText(LanguageHelper::get("End_Title", {std::to_string(year)}));
    if (btnContinue_)
        if (Label* label = btnContinue_->getLabel()) label->setText(LanguageHelper::get("MiscContinue"));
}

void EndOfYearViewController::viewWillAppear(bool animated) {
    RKViewController::viewWillAppear(animated);
    // Set back on each appearance, so the same screen object can serve another season.
    continued_ = false;
    rowKeys_ = getRowKeys();
    // Kept in a member so that the cells share one scale without searching the abilities again for
    // each row.
    maxAbilityLevel_ = getMaxAbilityLevel(career());
    if (tblAbilities_) {
        tblAbilities_->setContentOffset({0, 0}, false);
        tblAbilities_->reloadData();
    }
    if (!btnContinue_) return;
    btnContinue_->setHidden(false);
    // Continue is visible but locked at first, so a tap meant for the previous screen does not
    // skip the review.
    btnContinue_->setEnabled(false);
    // The weak pointer keeps the delayed call from touching a screen closed in the meantime.
    std::weak_ptr<ViewController> weak = weak_from_this();
    platform::RunLoop::main().dispatchAfter(kContinueDelay, [this, weak] {
        if (weak.lock() && btnContinue_) btnContinue_->setEnabled(true);
    });
}

// The overview header and its row come first, followed by the ability keys in the order
// AbilityRows gives them.
std::vector<std::string> EndOfYearViewController::getRowKeys() {
    std::vector<std::string> keys{kOverviewHeader, kOverviewRow};
    const std::vector<std::string> abilities = AbilityRows::rowKeys();
    keys.insert(keys.end(), abilities.begin(), abilities.end());
    return keys;
}

// The maximum covers both current and snapshot levels, so a bar cannot outgrow its row even when
// an ability has dropped: 60 at the start and 50 now still gives 60.
int32_t EndOfYearViewController::getMaxAbilityLevel(const UserManager& career) {
    const auto& boxer = career.userBoxer();
    int32_t highest = 0;
    for (const std::string& key : BoxingAbilities::listOfAbilities(false)) {
        highest = std::max(highest, levelOf(*boxer->abilities(), key));
        if (boxer->abilitiesSnapshot())
            highest = std::max(highest, levelOf(*boxer->abilitiesSnapshot(), key));
    }
    return highest;
}

// An empty result means the key is not a header, and isHeader depends on this.
std::string EndOfYearViewController::headerTextKey(const std::string& rowKey) {
    if (rowKey == kOverviewHeader) return "End_Overview";
    const AbilityRows::Group* group = AbilityRows::headerGroup(rowKey);
    return group ? group->textKey : std::string();
}

void EndOfYearViewController::btnBackPressed() {
    // The roll-over runs once, whatever the taps.
    if (continued_) return;
    continued_ = true;
    if (btnContinue_) btnContinue_->setEnabled(false);
    SoundEffectFactory::sharedInstance().playEffect(SoundEffect::Click);
    UserManager& career = this->career();
    // The order matters: the new season begins first, the week is then processed within it, and
    // the save comes last so that it holds both changes.
    career.newSeason();
    career.processWeek();
    saveWholeCareer();
    vcBack();
}

int EndOfYearViewController::numberOfRows(TableView&, int) {
    return static_cast<int>(rowKeys_.size());
}

// Tests the keys in the same order as cellForRow, so that height and cell type agree.
double EndOfYearViewController::heightForRow(TableView&, IndexPath path) {
    if (path.row < 0 || static_cast<size_t>(path.row) >= rowKeys_.size()) return kAbilityHeight;
    const std::string& key = rowKeys_[static_cast<size_t>(path.row)];
    if (isHeader(key)) return kHeaderHeight;
    return key == kOverviewRow ? kOverviewHeight : kAbilityHeight;
}

std::shared_ptr<TableViewCell> EndOfYearViewController::cellForRow(TableView& table, IndexPath path) {
    if (path.row < 0 || static_cast<size_t>(path.row) >= rowKeys_.size()) return nullptr;
    const std::string& key = rowKeys_[static_cast<size_t>(path.row)];
    std::shared_ptr<TableViewCell> cell = isHeader(key)         ? handleHeaderCell(table, key)
                                          : key == kOverviewRow ? handleOverviewCell(table)
                                                                : handleAbilityCell(table, key);
    if (cell) cell->selectionStyleNone = true;
    return cell;
}

std::shared_ptr<TableViewCell> EndOfYearViewController::handleHeaderCell(TableView& table,
                                                                         const std::string& key) {
    auto cell = table.dequeueReusableCell("HeaderCell");
    if (!cell) return cell;
    const std::string textKey = headerTextKey(key);
    if (auto* label = cell->viewWithTag<Label>(100))
        label->setText(textKey.empty() ? "" : LanguageHelper::get(textKey));
    return cell;
}

std::shared_ptr<TableViewCell> EndOfYearViewController::handleOverviewCell(TableView& table) {
    auto cell = table.dequeueReusableCell("OverviewCell");
    if (!cell) return cell;
    const auto& boxer = career().userBoxer();
    // Without a snapshot the earlier value is today's reputation, and both columns read the same.
    const float before = boxer->abilitiesSnapshot() ? boxer->getSnapShotReputation() : boxer->getReputation();
    const float now = boxer->getReputation();
    // The row is named like the ability rows below it, so the two values read as its columns.
    if (auto* label = cell->viewWithTag<Label>(100)) label->setText(LanguageHelper::get("End_Reputation"));
    if (auto* star = cell->viewWithTag<ImageView>(101))
        star->setImageNamed(Helper::getStarImage(static_cast<int32_t>(before)));
    if (auto* label = cell->viewWithTag<Label>(102))
        label->setStyledText(Helper::getReputationAttributedString(before, label->font()));
    if (auto* star = cell->viewWithTag<ImageView>(103))
        star->setImageNamed(Helper::getStarImage(static_cast<int32_t>(now)));
    if (auto* label = cell->viewWithTag<Label>(104))
        label->setStyledText(Helper::getReputationAttributedString(now, label->font()));
    return cell;
}

std::shared_ptr<TableViewCell> EndOfYearViewController::handleAbilityCell(TableView& table,
                                                                          const std::string& key) {
    auto cell = table.dequeueReusableCell("AbilityCell");
    if (!cell) return cell;
    const auto& boxer = career().userBoxer();
    const int32_t now = levelOf(*boxer->abilities(), key);
    // With no snapshot the start equals the present level, which leads to the unchanged colours
    // below.
    const int32_t start = boxer->abilitiesSnapshot() ? levelOf(*boxer->abilitiesSnapshot(), key) : now;
    auto* name = cell->viewWithTag<Label>(100);
    auto* startLabel = cell->viewWithTag<Label>(101);
    auto* nowLabel = cell->viewWithTag<Label>(102);
    if (name) name->setText(BoxingAbilities::getAbilityDisplayName(key, false).value_or(key));
    if (startLabel) startLabel->setText(std::to_string(start));
    if (nowLabel) nowLabel->setText(std::to_string(now));
    // The bars are sized from their container's width, so the layout has to be settled before that
    // width is read.
    cell->layoutIfNeeded();
    View* startBar = cell->viewWithTag(103);
    View* nowBar = cell->viewWithTag(104);
    const double width = startBar && startBar->superview() ? startBar->superview()->bounds().size.width : 0;
    // With every level at 0 there is nothing to scale by: both bars stay empty.
    const double m = maxAbilityLevel_;
    // With a width of 200 and a highest level of 80, a rise from 40 to 60 gives a start bar of 100
    // and a present bar of 150.
    const double startWidth = m > 0 ? width * start / m : 0;
    const double nowWidth = m > 0 ? width * now / m : 0;
    // The higher side gets the rise colour, even when that is the start of the season; the start
    // bar has a colour of its own when nothing changed.
    const uint32_t startColour = now < start   ? kRiseColour
                                 : now > start ? kSteadyColour
                                               : kUnchangedStartColour;
    const uint32_t nowColour = now > start ? kRiseColour : kSteadyColour;
    // The start bar is pushed to the right edge and grows leftwards, while the present bar grows
    // from the left: in a width of 200, a start bar of 100 begins at x 100.
    setBar(startBar, width - startWidth, startWidth, startColour);
    setBar(nowBar, 0, nowWidth, nowColour);
    // The lower of the two numbers is dimmed, and equal ones both stay at full strength. Setting
    // 1.0 explicitly also undoes the dimming left on a reused cell.
    if (startLabel) startLabel->setAlpha(now > start ? kDimmedAlpha : 1.0);
    if (nowLabel) nowLabel->setAlpha(now < start ? kDimmedAlpha : 1.0);
    return cell;
}

}  // namespace velmora
