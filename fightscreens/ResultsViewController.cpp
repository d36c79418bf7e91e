// The week results screen.
#include "fightscreens/ResultsViewController.h"

#include <algorithm>

#include "career/BoxingPerson.h"
#include "career/UserBoxer.h"
#include "career/UserManager.h"
#include "fightscreens/FightLooks.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "foundation/SortHelper.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "shell/SoundEffectFactory.h"
#include "shell/controls/RKAvatarView.h"

namespace velmora {

using namespace platform::ui;

namespace {

// Shows bout results in class groups and moves the career on when the list is tapped. Each time
// the screen is about to appear, the results are flattened into one row list, where a row without
// a result is a group title; the table callbacks read that list, so it has to be rebuilt before
// the table reloads. A tap puts up the progress view, then shortly after processes the week and
// goes back, guarded by a flag that stays set.
const platform::Colour kLightGrey{0.667, 0.667, 0.667, 1};
const platform::Colour kYellow{1, 1, 0, 1};
constexpr uint64_t kClassOrder[] = {7, 0, 1, 2, 3, 4, 5, 6};

}  // namespace

ResultsViewController::ResultsViewController() {
    declareOutlet("tblResults", tblResults_);
}

void ResultsViewController::viewDidLoad() {
    RKViewController::viewDidLoad();
    if (!tblResults_) return;
    tblResults_->setDataSource(this);
    tblResults_->setDelegate(this);
    tblResults_->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([this](GestureRecognizer& g) {
        if (g.state() == GestureState::Ended) tblTapped();
    }));
}

void ResultsViewController::viewWillAppear(bool animated) {
    RKViewController::viewWillAppear(animated);
    removeInProgressView();
    rows_ = buildRows();
    if (tblResults_) tblResults_->reloadData();
}

void ResultsViewController::viewDidAppear(bool animated) {
    RKViewController::viewDidAppear(animated);
    displayHelpPanel("HELP_POPUP_RESULTS");
}

std::vector<ResultsViewController::Row> ResultsViewController::buildRows() const {
    std::vector<Row> rows;
    // Null results are dropped here because a row with a null result means a title everywhere
    // else.
    for (const auto& result : SortHelper::sortResultsByClassAndName(results_))
        if (result) rows.push_back({"", result});
    // The group order comes from the sort; this pass just puts a title before the first result of
    // a class that has one. Sorted classes 7, 7, 2 become title, result, result, title, result.
    // The search starts afresh each time because inserting into the vector invalidates iterators,
    // and title rows are skipped since they hold no result. A class outside this table gets no
    // title.
    for (uint64_t boxingClass : kClassOrder) {
        auto first = std::find_if(rows.begin(), rows.end(), [boxingClass](const Row& row) {
            return row.result && row.result->boxingClass() == boxingClass;
        });
        if (first != rows.end())
            rows.insert(
                first,
                Row{Helper::boxingClassToString(static_cast<int64_t>(boxingClass)).value_or(""), nullptr});
    }
    return rows;
}

void ResultsViewController::tblTapped() {
    // One week per visit, however many taps reach the list before it closes.
    if (advanced_) return;
    advanced_ = true;
    SoundEffectFactory::sharedInstance().playEffect(SoundEffect::Click);
    addInProgressView();
    // The short delay returns control to the run loop first, so the progress view can be drawn
    // before the week is worked out there. The lock holds the screen through vcBack; if the screen
    // is gone by then, the week is not processed.
    std::weak_ptr<ViewController> weak = weak_from_this();
    platform::RunLoop::main().dispatchAfter(kAdvanceDelay, [weak, this] {
        auto self = weak.lock();
        if (!self) return;
        career().processWeek();
        removeInProgressView();
        vcBack();
    });
}

int ResultsViewController::numberOfRows(TableView&, int) {
    return static_cast<int>(rows_.size());
}

double ResultsViewController::heightForRow(TableView&, IndexPath path) {
    const bool header = path.row >= 0 && path.row < static_cast<int>(rows_.size()) &&
                        !rows_[static_cast<size_t>(path.row)].result;
    return header ? kHeaderHeight : kResultHeight;
}

std::shared_ptr<TableViewCell> ResultsViewController::cellForRow(TableView& table, IndexPath path) {
    if (path.row < 0 || path.row >= static_cast<int>(rows_.size())) return nullptr;
    const Row& row = rows_[static_cast<size_t>(path.row)];
    std::shared_ptr<TableViewCell> cell;
    if (row.result) {
        cell = handleResultCell(table, *row.result);
    } else if ((cell = table.dequeueReusableCell("HeaderCell"))) {
        if (auto* label = cell->viewWithTag<Label>(100)) label->setText(row.header);
    }
    if (cell) cell->selectionStyleNone = true;
    return cell;
}

std::shared_ptr<TableViewCell> ResultsViewController::handleResultCell(TableView& table,
                                                                       const Result& result) {
    auto cell = table.dequeueReusableCell("ResultCell");
    if (!cell) return cell;
    auto winner = result.getWinner();
    auto loser = result.getLoser();
    const bool draw = !winner;
    // A result with no winner is a draw: the left boxer takes the winner's place and the right one
    // the loser's, so the rest of the method can fill both sides the same way.
    if (draw) {
        winner = result.left();
        loser = result.right();
    }
    const std::pair<int, BoxingPerson*> faces[] = {{101, winner.get()}, {106, loser.get()}};
    for (const auto& [tag, boxer] : faces) {
        auto* avatar = cell->viewWithTag<RKAvatarView>(tag);
        if (avatar && boxer && boxer->avatar()) avatar->showAvatar(*boxer->avatar());
        FightLooks::roundPortrait(avatar);
    }
    const auto player = career().userBoxer();
    auto* winnerName = cell->viewWithTag<Label>(102);
    auto* loserName = cell->viewWithTag<Label>(105);
    if (winnerName) {
        winnerName->setText(winner ? winner->getName() : "");
        winnerName->setTextColour(draw ? kLightGrey : platform::colours::white);
    }
    if (loserName) {
        loserName->setText(loser ? loser->getName() : "");
        loserName->setTextColour(kLightGrey);
    }
    // Boxers are matched by address, not name, so a namesake is not marked. This comes after the
    // usual colours are set, and those have to be written each time because a reused cell still
    // carries the ones from its last row, yellow included.
    const BoxingPerson* me = player.get();
    if (me && winner.get() == me && winnerName)
        winnerName->setTextColour(kYellow);
    else if (me && loser.get() == me && loserName)
        loserName->setTextColour(kYellow);
    if (auto* verb = cell->viewWithTag<Label>(103))
        verb->setText(LanguageHelper::get(draw ? LanguageHelper::key("Result_Draw")
                                               : LanguageHelper::key("Result_BeatShort")));
    if (auto* cause = cell->viewWithTag<Label>(104)) {
        cause->setText(Helper::boxingCauseToString(result.cause(), true).value_or(""));
        cause->setHidden(draw);
    }
    return cell;
}

}  // namespace velmora
