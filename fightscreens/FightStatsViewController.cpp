// The fight statistics screen.
#include "fightscreens/FightStatsViewController.h"

#include <algorithm>

#include "career/BoxingPerson.h"
#include "fight/Fighter.h"
#include "fight/UnsettledFight.h"
#include "fightscreens/FightLooks.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "platform/ui/Label.h"
#include "shell/GameViewFactory.h"
#include "shell/ScreenParts.h"
#include "shell/SoundEffectFactory.h"
#include "shell/controls/RKAvatarView.h"

namespace velmora {

using namespace platform::ui;
using P = ScreenParts;

namespace {

// Fills a table with the damage both fighters dealt, by round and punch, and carries the bout
// through recording and settling on the way. The config and statistics set beforehand feed both
// jobs: viewWillAppear holds them as an unsettled fight, records them and reloads the table, and
// btnBackPressed settles the fight, releases the hold and opens the purse. opponentPlace_ carries
// the opponent's roster position across the settling, for beatTheFirst to read afterwards. The
// table calls back for its rows, of which the first four are fixed and the others stand for one
// round each.
constexpr PunchType kPunchOrder[] = {PunchType::Jab, PunchType::Cross, PunchType::Hook, PunchType::Uppercut,
                                     PunchType::Haymaker};
// Runs parallel to kPunchOrder: title p heads the column whose figures come from kPunchOrder[p],
// so the two lists must be reordered together. The cell code loops to a literal 5, which has to
// follow if a punch is added.
const char* const kPunchTitles[] = {
    LanguageHelper::key("Punch_JabTitle"), LanguageHelper::key("Punch_CrossTitle"),
    LanguageHelper::key("Punch_HookTitle"), LanguageHelper::key("Punch_UppercutTitle"),
    LanguageHelper::key("Punch_HaymakerTitle")};

// The left fighter's figure comes first, so 12 and 7 give "12 - 7".
std::string pair(int64_t left, int64_t right) {
    return Helper::commasToLongLongNumber(left) + " - " + Helper::commasToLongLongNumber(right);
}

}  // namespace

FightStatsViewController::FightStatsViewController() {
    declareOutlet("tblStats", tblStats_);
    declareOutlet("btnBack", btnBack_);
    bindAction("btnBackPressed", [this](Control&) { btnBackPressed(); });
}

void FightStatsViewController::viewDidLoad() {
    RKViewController::viewDidLoad();
    if (tblStats_) {
        tblStats_->setDataSource(this);
        tblStats_->setDelegate(this);
    }
}

void FightStatsViewController::languageSetup() {
    if (btnBack_ && btnBack_->getLabel()) btnBack_->getLabel()->setText(LanguageHelper::get("MiscNext"));
}

void FightStatsViewController::viewWillAppear(bool animated) {
    RKViewController::viewWillAppear(animated);
    if (fightConfig_ && stats_) {
        // The hold starts before recordFight and lasts until btnBackPressed releases it, so the
        // fight counts as unsettled for as long as the player stays here.
        UnsettledFight::hold(fightConfig_, stats_);
        // Skipped when the fight is already over, which keeps the place found earlier instead of
        // one read from rosters that have since moved.
        if (!fightConfig_->isFightOver()) opponentPlace_ = opponentPlace();
        // Statistics and history line go into the career once per fight.
        fightConfig_->recordFight(*stats_);
    }
    if (tblStats_) {
        // Back to the top without animation, then a reload, so that a screen shown again does not
        // keep its old scroll position or rows.
        tblStats_->setContentOffset({0, 0}, false);
        tblStats_->reloadData();
    }
}

int FightStatsViewController::opponentPlace() const {
    auto cpu = fightConfig_ ? fightConfig_->getCpuFighter() : nullptr;
    auto boxer = cpu ? cpu->boxer() : nullptr;
    if (!boxer) return -1;
    // A local keeps begin, end and the found position in one container. For a roster of three with
    // the opponent second, the result is 1.
    const auto roster = fightConfig_->getOpponents();
    auto it = std::find(roster.begin(), roster.end(), boxer);
    return it == roster.end() ? -1 : static_cast<int>(it - roster.begin());
}

bool FightStatsViewController::beatTheFirst() const {
    // Place 0 is the head of the roster. An opponent who was not found has -1 and so gives false
    // even after a win.
    return fightConfig_ && opponentPlace_ == 0 && fightConfig_->didUserWin();
}

void FightStatsViewController::btnBackPressed() {
    SoundEffectFactory::sharedInstance().playEffect(SoundEffect::Click);
    if (!fightConfig_) return;
    // Has to precede fightOver. On a second press the fight is already over, so the place saved
    // the first time stands.
    if (!fightConfig_->isFightOver()) opponentPlace_ = opponentPlace();
    fightConfig_->fightOver();
    UnsettledFight::release(fightConfig_.get());
    // The win is read from the settled fight, but the roster place from the value saved before
    // settling, so beatTheFirst has to be asked here and not earlier.
    vcShow(GameViewFactory::purseViewWithConfig(fightConfig_, beatTheFirst(), fightConfig_->isEventFight()));
}

int FightStatsViewController::numberOfRows(TableView&, int) {
    // Three rounds give 3 + 4 = 7 rows. Without statistics the table is empty, fixed rows
    // included.
    return stats_ ? static_cast<int>(stats_->roundStats().size()) + kFixedRows : 0;
}

double FightStatsViewController::heightForRow(TableView&, IndexPath path) {
    switch (path.row) {
        case 0:
            return kAvatarHeight;
        case 1:
            return kNameHeight;
        case 2:
            return kDescHeight;
        case 3:
            return kHeaderHeight;
        default:
            return kStatHeight;
    }
}

std::shared_ptr<TableViewCell> FightStatsViewController::cellForRow(TableView& table, IndexPath path) {
    std::shared_ptr<TableViewCell> cell;
    switch (path.row) {
        case 0:
            cell = handleAvatarCell(table);
            break;
        case 1:
            cell = handleNameCell(table);
            break;
        case 2:
            cell = handleTableDescCell(table);
            break;
        case 3:
            cell = handleHeaderCell(table);
            break;
        default:
            // Row 4 is round 1, since 4 - 3 = 1. The 3 is kFixedRows less one, so both change
            // together if a fixed row is added.
            cell = handleStatRoundDamageCell(table, path.row - 3);
            break;
    }
    if (cell) cell->selectionStyleNone = true;
    return cell;
}

std::shared_ptr<TableViewCell> FightStatsViewController::handleAvatarCell(TableView& table) {
    auto cell = table.dequeueReusableCell("AvatarCell");
    if (!cell || !fightConfig_) return cell;
    // The cell layout tells the sides apart by tag: 100 is the left fighter and 200 the right,
    // here and in the name cell.
    const std::pair<int, const Fighter*> sides[] = {{100, fightConfig_->fighterLeft().get()},
                                                    {200, fightConfig_->fighterRight().get()}};
    for (const auto& [tag, fighter] : sides) {
        auto* avatar = cell->viewWithTag<RKAvatarView>(tag);
        if (!avatar) continue;
        if (fighter && fighter->avatar()) avatar->showAvatar(*fighter->avatar());
        FightLooks::roundPortrait(avatar);
    }
    return cell;
}

std::shared_ptr<TableViewCell> FightStatsViewController::handleNameCell(TableView& table) {
    auto cell = table.dequeueReusableCell("NameCell");
    if (!cell || !fightConfig_) return cell;
    P::setLabel(cell.get(), 100, fightConfig_->fighterLeft() ? fightConfig_->fighterLeft()->nameFull() : "");
    P::setLabel(cell.get(), 200,
                fightConfig_->fighterRight() ? fightConfig_->fighterRight()->nameFull() : "");
    return cell;
}

std::shared_ptr<TableViewCell> FightStatsViewController::handleTableDescCell(TableView& table) {
    auto cell = table.dequeueReusableCell("TableDescCell");
    if (cell) P::setLabel(cell.get(), 100, LanguageHelper::get("FightStat_TableDesc"));
    return cell;
}

std::shared_ptr<TableViewCell> FightStatsViewController::handleHeaderCell(TableView& table) {
    auto cell = table.dequeueReusableCell("HeaderCell");
    if (!cell) return cell;
    // Clears the corner above the column of round names. Tags 101 to 105 then hold the punches and
    // 106 the total, the same numbering as in the stat cells, which keeps titles above their
    // figures.
    P::setLabel(cell.get(), 100, "");
    for (int p = 0; p < 5; ++p) P::setLabel(cell.get(), 101 + p, LanguageHelper::get(kPunchTitles[p]));
    P::setLabel(cell.get(), 106, LanguageHelper::get("Scorecard_Total"));
    return cell;
}

std::shared_ptr<TableViewCell> FightStatsViewController::handleStatRoundDamageCell(TableView& table,
                                                                                   int round) {
    auto cell = table.dequeueReusableCell("StatCell");
    // Guards the lookup below: rounds count from 1, so round 1 reads element 0 and a round past
    // the end returns the cell unfilled.
    if (!cell || !stats_ || round < 1 || round > static_cast<int>(stats_->roundStats().size())) return cell;
    const RoundStats& stats = stats_->roundStats()[static_cast<size_t>(round - 1)];
    P::setLabel(cell.get(), 100, LanguageHelper::get("Scorecard_Round") + " " + std::to_string(round));
    for (int p = 0; p < 5; ++p) {
        const PunchType type = kPunchOrder[p];
        P::setLabel(cell.get(), 101 + p,
                    pair(stats.leftStats().stats(type).getTotalDamage(),
                         stats.rightStats().stats(type).getTotalDamage()));
    }
    // The total is asked of each side's statistics and not added up from the five columns.
    P::setLabel(cell.get(), 106,
                pair(stats.leftStats().getTotalDamage(), stats.rightStats().getTotalDamage()));
    return cell;
}

}  // namespace velmora
