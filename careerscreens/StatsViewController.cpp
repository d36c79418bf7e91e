// The statistics screen.
#include "careerscreens/StatsViewController.h"

#include <algorithm>
#include <utility>

#include "career/StatEntryNumber.h"
#include "career/StatFightHistory.h"
#include "career/TextFormat.h"
#include "career/UserManager.h"
#include "career/UserStats.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "foundation/SortHelper.h"
#include "platform/ui/NavigationController.h"
#include "shell/ScreenParts.h"
#include "shell/SoundEffectFactory.h"

namespace velmora {

using namespace platform::ui;
using P = ScreenParts;

namespace {

// Each statistic's key and the text key of its shown name.
const std::pair<const char*, const char*> kStatNames[] = {
    {STATS_GAME_DAILY_REWARDS, LanguageHelper::key("StatKey01")},
    {STATS_GAME_HOURLY_REWARDS, LanguageHelper::key("StatKey02")},
    {STATS_FINANCE_INVESTMENT_EARNINGS, LanguageHelper::key("StatKey03")},
    {STATS_FINANCE_ENDORSEMENT_EARNINGS, LanguageHelper::key("StatKey04")},
    {STATS_STAFF_MGR_HIRE, LanguageHelper::key("StatKey05")},
    {STATS_STAFF_MGR_FIRE, LanguageHelper::key("StatKey06")},
    {STATS_STAFF_TRAINERS_DEF_HIRE, LanguageHelper::key("StatKey07")},
    {STATS_STAFF_TRAINERS_DEF_FIRE, LanguageHelper::key("StatKey08")},
    {STATS_STAFF_TRAINERS_ATT_HIRE, LanguageHelper::key("StatKey09")},
    {STATS_STAFF_TRAINERS_ATT_FIRE, LanguageHelper::key("StatKey10")},
    {STATS_STAFF_FITNESS_COACH_HIRE, LanguageHelper::key("StatKey11")},
    {STATS_STAFF_FITNESS_COACH_FIRE, LanguageHelper::key("StatKey12")},
    {STATS_STAFF_DOCTOR_HIRE, LanguageHelper::key("StatKey13")},
    {STATS_STAFF_DOCTOR_FIRE, LanguageHelper::key("StatKey14")},
    {STATS_FINANCE_WAGES_PAID, LanguageHelper::key("StatKey15")},
    {STATS_GAME_SHARDS_COLLECTED, LanguageHelper::key("StatKey16")},
    {STATS_GAME_MEDALS_COLLECTED, LanguageHelper::key("StatKey17")},
    {"STATS_BOXING_JAB_HIT", LanguageHelper::key("StatKey18")},
    {"STATS_BOXING_JAB_ROLL", LanguageHelper::key("StatKey19")},
    {"STATS_BOXING_JAB_BLOCK", LanguageHelper::key("StatKey20")},
    {"STATS_BOXING_JAB_EVADE", LanguageHelper::key("StatKey21")},
    {"STATS_BOXING_JAB_MISS", LanguageHelper::key("StatKey22")},
    {"STATS_BOXING_CROSS_HIT", LanguageHelper::key("StatKey23")},
    {"STATS_BOXING_CROSS_ROLL", LanguageHelper::key("StatKey24")},
    {"STATS_BOXING_CROSS_BLOCK", LanguageHelper::key("StatKey25")},
    {"STATS_BOXING_CROSS_EVADE", LanguageHelper::key("StatKey26")},
    {"STATS_BOXING_CROSS_MISS", LanguageHelper::key("StatKey27")},
    {"STATS_BOXING_HOOK_HIT", LanguageHelper::key("StatKey28")},
    {"STATS_BOXING_HOOK_ROLL", LanguageHelper::key("StatKey29")},
    {"STATS_BOXING_HOOK_BLOCK", LanguageHelper::key("StatKey30")},
    {"STATS_BOXING_HOOK_EVADE", LanguageHelper::key("StatKey31")},
    {"STATS_BOXING_HOOK_MISS", LanguageHelper::key("StatKey32")},
    {"STATS_BOXING_UPPER_HIT", LanguageHelper::key("StatKey33")},
    {"STATS_BOXING_UPPER_ROLL", LanguageHelper::key("StatKey34")},
    {"STATS_BOXING_UPPER_BLOCK", LanguageHelper::key("StatKey35")},
    {"STATS_BOXING_UPPER_EVADE", LanguageHelper::key("StatKey36")},
    {"STATS_BOXING_UPPER_MISS", LanguageHelper::key("StatKey37")},
    {"STATS_BOXING_HAY_HIT", LanguageHelper::key("StatKey38")},
    {"STATS_BOXING_HAY_ROLL", LanguageHelper::key("StatKey39")},
    {"STATS_BOXING_HAY_BLOCK", LanguageHelper::key("StatKey40")},
    {"STATS_BOXING_HAY_EVADE", LanguageHelper::key("StatKey41")},
    {"STATS_BOXING_HAY_MISS", LanguageHelper::key("StatKey42")},
    {"STATS_BOXING_JAB_DMG", LanguageHelper::key("StatKey43")},
    {"STATS_BOXING_CROSS_DMG", LanguageHelper::key("StatKey44")},
    {"STATS_BOXING_HOOK_DMG", LanguageHelper::key("StatKey45")},
    {"STATS_BOXING_UPPER_DMG", LanguageHelper::key("StatKey46")},
    {"STATS_BOXING_HAY_DMG", LanguageHelper::key("StatKey47")},
    {"STATS_BOXING_DEF_EVADE", LanguageHelper::key("StatKey48")},
    {"STATS_BOXING_DEF_BLOCKED", LanguageHelper::key("StatKey49")},
    {"STATS_BOXING_DEF_ROLL", LanguageHelper::key("StatKey50")},
    {"STATS_BOXING_DEF_HIT", LanguageHelper::key("StatKey51")},
    {STATS_GAME_DRUG_TEST_PASSED, LanguageHelper::key("StatKey52")},
    {STATS_GAME_DRUG_TEST_FAILED, LanguageHelper::key("StatKey53")},
    {STATS_FINANCE_PRIZE_MONEY, LanguageHelper::key("StatKey54")},
};

// The groups in the order the table shows them.
const std::pair<const char*, StatType> kGroups[] = {
    {LanguageHelper::key("Stats_HeaderBoxing"), STAT_TYPE_BOXING},
    {LanguageHelper::key("Stats_HeaderGame"), STAT_TYPE_GAME},
    {LanguageHelper::key("Stats_HeaderMoney"), STAT_TYPE_MONEY},
    {LanguageHelper::key("Stats_HeaderStaff"), STAT_TYPE_STAFF},
};

}  // namespace

// The stats are fetched from the career on each call and no reference is kept, so a rebuild of the
// rows reads what the career holds at that moment. The pointer is dereferenced at once, so a
// career with user stats has to exist before this is called.
const UserStats& StatsViewController::stats() const {
    return *career().userStats();
}

// The strings are the names under which the layout's parts and its button action are bound, so a
// rename on either side has to be matched on the other. The methods below treat the outlets as
// optional and test them before use.
StatsViewController::StatsViewController() {
    declareOutlet("lblStats", lblStats_);
    declareOutlet("tblStats", tblStats_);
    declareOutlet("lblFightStats", lblFightStats_);
    declareOutlet("lblFightRecord", lblFightRecord_);
    declareOutlet("tblFightHistory", tblFightHistory_);
    declareOutlet("btnBack", btnBack_);
    bindAction("btnBackPressed", [this](Control&) { btnBackPressed(); });
}

void StatsViewController::viewDidLoad() {
    RKViewController::viewDidLoad();
    // Both tables get this one object as data source and delegate, so numberOfRows, heightForRow
    // and cellForRow have to compare the table's address to know which of the two lists is being
    // asked for.
    for (TableView* table : {tblStats_.get(), tblFightHistory_.get()}) {
        if (!table) continue;
        table->setDataSource(this);
        table->setDelegate(this);
    }
}

// Only the fixed texts are set here. Group headers are resolved in getRowKeys and the record line
// in refreshFightRecord, both run from viewWillAppear, so those pick up a changed language the
// next time the screen appears.
void StatsViewController::languageSetup() {
    if (lblStats_) lblStats_->setText(LanguageHelper::get("Stats_Game"));
    if (lblFightStats_) lblFightStats_->setText(LanguageHelper::get("Stats_FightHistory"));
    if (btnBack_)
        if (Label* label = btnBack_->getLabel()) label->setText(LanguageHelper::get("MiscBack"));
}

// Rebuilds both lists on each appearance, so fights and statistics added since the last visit show
// up. The order matters: the record line counts fightHistory_, and the tables read both lists as
// soon as they reload, so the lists are filled first.
void StatsViewController::viewWillAppear(bool animated) {
    RKViewController::viewWillAppear(animated);
    fightHistory_ = SortHelper::sortStatFightHistoryByDate(stats().fightHistoryStats());
    refreshFightRecord();
    statRows_ = getRowKeys();
    for (TableView* table : {tblStats_.get(), tblFightHistory_.get()}) {
        if (!table) continue;
        // The jump to the top is not animated, so a table scrolled down on an earlier visit starts
        // again at its first row.
        table->setContentOffset({0, 0}, false);
        table->reloadData();
    }
}

// Leaving this screen makes the navigation bar visible again for the screen that follows, using
// the same animation choice as the transition. Without a navigation controller there is no bar to
// restore and only the base class runs.
void StatsViewController::viewWillDisappear(bool animated) {
    if (NavigationController* nav = navigation()) nav->setNavigationBarHidden(false, animated);
    RKViewController::viewWillDisappear(animated);
}

// Flattens the groups into one list so that a table row number is a direct index into it. With two
// boxing entries, one game entry and none for money or staff, the result has seven rows: header,
// two entries, header, one entry, header, header.
std::vector<StatsViewController::StatRow> StatsViewController::getRowKeys() const {
    std::vector<StatRow> rows;
    for (const auto& [header, type] : kGroups) {
        // A null entry is what marks a row as a header; heightForRow and cellForRow both depend on
        // it. The header is added before the group's list is looked up, so a group with no list or
        // an empty one still shows its title.
        rows.push_back({LanguageHelper::get(header), nullptr});
        if (const auto* list = stats().getArray(type))
            for (const auto& entry : *list) rows.push_back({{}, entry});
    }
    return rows;
}

// Walks the name table from the top and compares by content, since title is a std::string. The
// text is looked up in the current language at each call, so nothing has to be refreshed when the
// language changes.
std::optional<std::string> StatsViewController::getStatEntryDisplayName(const std::string& title) {
    for (const auto& [key, textKey] : kStatNames)
        if (title == key) return LanguageHelper::get(textKey);
    return std::nullopt;
}

// Integer division puts weeks 0 to 3 in period 1 and weeks 4 to 7 in period 2. A fight in year 3,
// week 9 gives 9 / 4 + 1 = 3 and reads "3-03"; the period is padded to two digits so the column
// lines up.
std::string StatsViewController::periodText(const StatFightHistory& fight) {
    return TextFormat::format("%d-%02d", fight.year(), fight.weekNo() / 4 + 1);
}

// Counts over fightHistory_ and not over the stats themselves, so it has to run after that list
// has been refreshed. Results of 1, 2, 0 and -1 give two won, one drawn and one lost.
void StatsViewController::refreshFightRecord() {
    const auto won = std::count_if(fightHistory_.begin(), fightHistory_.end(),
                                   [](const auto& f) { return f->result() >= 1; });
    const auto drawn = std::count_if(fightHistory_.begin(), fightHistory_.end(),
                                     [](const auto& f) { return f->result() == 0; });
    // Losses are the remainder, so the three numbers add up to the length of the history. The size
    // is cast to a signed type first to keep the subtraction out of unsigned arithmetic.
    const auto lost = static_cast<long>(fightHistory_.size()) - won - drawn;
    if (lblFightRecord_)
        lblFightRecord_->setText(LanguageHelper::get(
            "Stats_FightRecord", {std::to_string(won), std::to_string(drawn), std::to_string(lost)}));
}

void StatsViewController::btnBackPressed() {
    SoundEffectFactory::sharedInstance().playEffect(SoundEffect::HeaderTab);
    vcBack();
}

// The counts come from the same vectors that cellForRow indexes, so a change to either vector has
// to be followed by reloadData. A table that is neither of the two gets no rows.
int StatsViewController::numberOfRows(TableView& table, int) {
    if (&table == tblStats_.get()) return static_cast<int>(statRows_.size());
    if (&table == tblFightHistory_.get()) return static_cast<int>(fightHistory_.size());
    return 0;
}

// Fight rows share one height, while statistics rows depend on whether they are a header. A
// statistics row outside the list is treated as a plain statistic, so the vector is not read past
// its end.
double StatsViewController::heightForRow(TableView& table, IndexPath path) {
    if (&table == tblFightHistory_.get()) return kFightHeight;
    if (&table != tblStats_.get()) return 0;
    const bool header = path.row >= 0 && static_cast<size_t>(path.row) < statRows_.size() &&
                        !statRows_[static_cast<size_t>(path.row)].entry;
    return header ? kHeaderHeight : kStatHeight;
}

std::shared_ptr<TableViewCell> StatsViewController::cellForRow(TableView& table, IndexPath path) {
    // This test has to come before the cast: -1 as size_t would be a huge number. The upper bound
    // is then checked for each table against its own list, and a row past the end leaves the cell
    // null.
    if (path.row < 0) return nullptr;
    const auto row = static_cast<size_t>(path.row);
    std::shared_ptr<TableViewCell> cell;
    if (&table == tblStats_.get() && row < statRows_.size())
        cell = statRows_[row].entry ? handleStatsRow(table, statRows_[row])
                                    : handleStatsHeaderRow(table, statRows_[row]);
    else if (&table == tblFightHistory_.get() && row < fightHistory_.size())
        cell = handleFightHistoryRow(table, *fightHistory_[row]);
    // Set once here for all three kinds of cell, because the rows only display data and a tap has
    // nothing to select.
    if (cell) cell->selectionStyleNone = true;
    return cell;
}

std::shared_ptr<TableViewCell> StatsViewController::handleStatsHeaderRow(TableView& table,
                                                                         const StatRow& row) {
    auto cell = table.dequeueReusableCell("StatsHeaderCell");
    P::setLabel(cell.get(), 100, row.header);
    return cell;
}

// A title missing from the name table, or an entry without a value text, shows as a blank label,
// so the row keeps its place and the index into statRows_ stays right.
std::shared_ptr<TableViewCell> StatsViewController::handleStatsRow(TableView& table, const StatRow& row) {
    auto cell = table.dequeueReusableCell("StatsCell");
    if (!cell) return cell;
    P::setLabel(cell.get(), 101, getStatEntryDisplayName(row.entry->title()).value_or(""));
    if (auto* value = cell->viewWithTag<Label>(102)) {
        value->setText(row.entry->toValueString().value_or(""));
        // The colour is set in both cases because cells are reused: a cell that last showed a
        // negative value would otherwise keep that colour for a positive one.
        value->setTextColour(row.entry->isNegative() ? Helper::colourFromRGB(kNegativeColour)
                                                     : platform::colours::white);
    }
    return cell;
}

// Fills one fight row: period, opponent, result badge and cause. The parts are found by tag, so
// the numbers 101 to 104 have to match those in the FightCell layout.
std::shared_ptr<TableViewCell> StatsViewController::handleFightHistoryRow(TableView& table,
                                                                          const StatFightHistory& fight) {
    auto cell = table.dequeueReusableCell("FightCell");
    if (!cell) return cell;
    P::setLabel(cell.get(), 101, periodText(fight));
    P::setLabel(cell.get(), 102, fight.opponent());
    if (auto* badge = cell->viewWithTag<Label>(103)) {
        // Uses the same split as refreshFightRecord, above zero won, zero drawn, below zero lost,
        // so the badges agree with the totals in the record line. Change the two together.
        const bool won = fight.result() > 0, drawn = fight.result() == 0;
        badge->setText(LanguageHelper::get(won     ? LanguageHelper::key("Stats_WonSmall")
                                           : drawn ? LanguageHelper::key("Stats_DrawSmall")
                                                   : LanguageHelper::key("Stats_LostSmall")));
        badge->setBackgroundColour(Helper::colourFromRGB(won     ? kWonColour
                                                         : drawn ? kDrawnColour
                                                                 : kLostColour));
        badge->setCornerRadius(kBadgeCornerRadius);
        // The background is clipped to the label's bounds so that the rounded corners show.
        badge->setClipsToBounds(true);
    }
    if (auto* cause = cell->viewWithTag<Label>(104)) {
        cause->setText(Helper::boxingCauseToString(fight.cause(), true).value_or(""));
        // A draw hides the cause. The flag is written for every result, because a reused cell may
        // come from a drawn fight and would otherwise stay hidden.
        cause->setHidden(fight.result() == 0);
    }
    return cell;
}

}  // namespace velmora
