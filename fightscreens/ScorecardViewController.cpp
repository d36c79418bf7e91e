// The scorecard screen.
#include "fightscreens/ScorecardViewController.h"

#include "career/NameBuilder.h"
#include "fight/Fighter.h"
#include "fight/UnsettledFight.h"
#include "fightscreens/FightLooks.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "shell/GameViewFactory.h"
#include "shell/ScreenParts.h"
#include "shell/SoundEffectFactory.h"
#include "shell/effects/CosmeticRandom.h"

namespace velmora {

using namespace platform::ui;
using platform::Colour;
using P = ScreenParts;

namespace {

// Presents the judges' cards after a bout: on appearing it takes the scorecard from the fight,
// then fills the names, a table per judge and the verdict. One controller is the data source for
// these tables and tells them apart by address, while a scroll in one is copied to the others so
// the same round lines up. Scores come from the fight, whereas judge names and ink colours are
// drawn at random for looks. Continue records the decision and then opens the statistics. Without
// a fight and its statistics the cards stay unfilled and Continue goes nowhere.
const char* const kHeadingKeys[5] = {
    LanguageHelper::key("Scorecard_Score"), LanguageHelper::key("Scorecard_Total"),
    LanguageHelper::key("Scorecard_Round"), LanguageHelper::key("Scorecard_Score"),
    LanguageHelper::key("Scorecard_Total")};
// Matches kHeadingKeys by index, so the two orders must stay in step: entry 1 pairs the total
// heading with TotalLeft, entry 4 with TotalRight.
const char* const kHeadingSuffixes[5] = {"ScoreLeft", "TotalLeft", "Round", "ScoreRight", "TotalRight"};

void setPenText(View* cell, int tag, int32_t value, const Colour& pen) {
    P::setLabel(cell, tag, std::to_string(value), pen);
}

// A judge's name is for looks only: drawn from the cosmetic stream.
std::string judgeName() {
    const auto draw = [](size_t n) {
        return static_cast<size_t>(CosmeticRandom::randomInt(0, static_cast<int32_t>(n)));
    };
    const NameBuilder& names = NameBuilder::sharedInstance();
    // One draw per statement: the operands of + may be evaluated in either order.
    const std::string first = names.getMaleFirstName(draw).value_or("");
    const std::string surname = names.getSurname(draw).value_or("");
    return first + " " + surname;
}

}  // namespace

ScorecardViewController::ScorecardViewController() {
    declareOutlet("viewFighterLeft", viewFighterLeft_);
    declareOutlet("lblFighterNameLeft", lblFighterNameLeft_);
    declareOutlet("lblVs", lblVs_);
    declareOutlet("viewFighterRight", viewFighterRight_);
    declareOutlet("lblFighterNameRight", lblFighterNameRight_);
    for (int j = 0; j < kJudges; ++j) {
        // Judges count from 0 in code and from 1 in the outlet names, with the number in the
        // middle of some: judge 0 has viewJudge1, lblJudge1Name and lblJudge1ScoreLeft.
        const std::string n = std::to_string(j + 1);
        declareOutlet("viewJudge" + n, viewJudge_[j]);
        declareOutlet("lblJudgeTitle" + n, lblJudgeTitle_[j]);
        declareOutlet("lblJudge" + n + "Name", lblJudgeName_[j]);
        for (int h = 0; h < 5; ++h)
            declareOutlet("lblJudge" + n + kHeadingSuffixes[h], lblJudgeHeadings_[j][h]);
        declareOutlet("tblRef" + n, tblRef_[j]);
    }
    declareOutlet("lblWinnerTitle", lblWinnerTitle_);
    declareOutlet("lblWinnerName", lblWinnerName_);
    declareOutlet("btnContinue", btnContinue_);
    bindAction("btnContinuePressed", [this](Control&) { btnContinuePressed(); });
}

TableView* ScorecardViewController::table(int judge) const {
    return judge >= 0 && judge < kJudges ? tblRef_[judge].get() : nullptr;
}

// The tables are compared by address; one that matches none is treated as judge 0's, so the result
// can be used as an index.
int ScorecardViewController::judgeOf(const TableView& t) const {
    for (int j = 0; j < kJudges; ++j)
        if (table(j) == &t) return j;
    return 0;
}

void ScorecardViewController::viewDidLoad() {
    RKViewController::viewDidLoad();
    for (int j = 0; j < kJudges; ++j) {
        TableView* t = table(j);
        if (!t) continue;
        t->setDataSource(this);
        t->setDelegate(this);
        t->onScroll = [this](ScrollView& scrolled) { scrollViewDidScroll(scrolled); };
    }
}

void ScorecardViewController::languageSetup() {
    P::setText(lblVs_.get(), LanguageHelper::get("Scorecard_Vs"));
    for (auto& title : lblJudgeTitle_) P::setText(title.get(), LanguageHelper::get("Scorecard_Judge"));
    P::setText(lblWinnerTitle_.get(), LanguageHelper::get("Scorecard_Winner"));
    FightLooks::setButtonCaption(view(), "btnContinue", LanguageHelper::get("MiscContinue"));
}

void ScorecardViewController::viewWillAppear(bool animated) {
    RKViewController::viewWillAppear(animated);
    // setHeader and setFooter use the fight and the scorecard without checking them, so this
    // return has to stay ahead of them.
    if (!fightConfig_ || !fightStats_) return;
    // The bout is over: until it is settled, leaving the game settles it first.
    UnsettledFight::hold(fightConfig_, fightStats_);
    // The cards are judged once per fight and kept, so the verdict shown is the one recorded.
    scorecard_ = &fightConfig_->getScorecard(*fightStats_);
    for (int j = 0; j < kJudges; ++j)
        if (TableView* t = table(j)) {
            t->setContentOffset({0, 0}, false);
            t->reloadData();
        }
    setHeader();
    setBody();
    setFooter();
}

int ScorecardViewController::roundCount() const {
    // The first judge's card sets the row count for the whole screen, which keeps the tables the
    // same length and lets their scroll offsets be copied. handleRow copes with a card that has
    // fewer rounds.
    const RefScorecard* first = scorecard_ ? scorecard_->getRefAtIndex(0) : nullptr;
    return first ? static_cast<int>(first->rounds().size()) : 0;
}

void ScorecardViewController::setHeader() {
    FightLooks::framePanel(viewFighterLeft_.get());
    FightLooks::framePanel(viewFighterRight_.get());
    P::setText(lblFighterNameLeft_.get(),
               fightConfig_->fighterLeft() ? fightConfig_->fighterLeft()->nameFull() : "");
    P::setText(lblFighterNameRight_.get(),
               fightConfig_->fighterRight() ? fightConfig_->fighterRight()->nameFull() : "");
}

void ScorecardViewController::setBody() {
    for (int j = 0; j < kJudges; ++j) {
        FightLooks::framePanel(viewJudge_[j].get());
        P::setText(lblJudgeName_[j].get(), judgeName());
        setTableHeader(j);
        // Kept per judge because cellForRow reads it for row after row; drawing one there would
        // change the ink within a card. Name and ink are drawn anew on each appearance, the scores
        // are not.
        judgePenColours_[j] = getRefPenColour();
        if (lblJudgeName_[j]) lblJudgeName_[j]->setTextColour(judgePenColours_[j]);
    }
}

void ScorecardViewController::setTableHeader(int judge) {
    for (int h = 0; h < 5; ++h)
        P::setText(lblJudgeHeadings_[judge][h].get(), LanguageHelper::get(kHeadingKeys[h]));
}

Colour ScorecardViewController::getRefPenColour() {
    // Repeats weight the pick: of nine entries, five are black, two blue, one green and one red.
    static const std::vector<uint32_t> pens = {0x000000, 0x000000, 0x000000, 0x000000, 0x000000,
                                               0x0000FF, 0x0000FF, 0x009900, 0xCC0000};
    return Helper::colourFromRGB(CosmeticRandom::pick(pens));
}

void ScorecardViewController::setFooter() {
    if (btnContinue_) {
        btnContinue_->setCornerRadius(FightLooks::kPanelCornerRadius);
        btnContinue_->setClipsToBounds(true);
    }
    // The sign carries the verdict: below zero is the left fighter, above zero the right, and zero
    // keeps the draw text set first.
    const int32_t verdict = scorecard_->getWinner();
    std::string winner = LanguageHelper::get("Scorecard_Draw");
    if (verdict < 0 && fightConfig_->fighterLeft()) winner = fightConfig_->fighterLeft()->nameFull();
    if (verdict > 0 && fightConfig_->fighterRight()) winner = fightConfig_->fighterRight()->nameFull();
    P::setText(lblWinnerName_.get(), winner);
}

int ScorecardViewController::numberOfRows(TableView&, int) {
    // Two rows follow the rounds: with 12 rounds there are 14 rows, where 0 to 11 are rounds, 12
    // is the caption and 13 the totals. cellForRow splits them by the same count.
    return scorecard_ ? roundCount() + 2 : 0;
}

std::shared_ptr<TableViewCell> ScorecardViewController::cellForRow(TableView& t, IndexPath path) {
    const int judge = judgeOf(t);
    const RefScorecard* card = scorecard_ ? scorecard_->getRefAtIndex(judge) : nullptr;
    if (!card) return nullptr;
    const Colour& pen = judgePenColours_[judge];
    const int r = roundCount();
    std::shared_ptr<TableViewCell> cell = path.row < r    ? handleRow(t, path.row, *card, pen)
                                          : path.row == r ? handleFooterTitle(t)
                                                          : handleFooter(t, *card, pen);
    if (cell) cell->selectionStyleNone = true;
    return cell;
}

std::shared_ptr<TableViewCell> ScorecardViewController::handleRow(TableView& t, int round,
                                                                  const RefScorecard& card,
                                                                  const Colour& pen) {
    auto cell = t.dequeueReusableCell("RoundCell");
    if (!cell) return cell;
    // The row counts from 0 but totals are asked for by round number, hence round + 1: row 2 is
    // labelled 3 and shows the totals to round 3. A card shorter than the first judge's writes 0
    // as the score of the missing round rather than reading past the end.
    const bool scored = round < static_cast<int>(card.rounds().size());
    const RoundScorecard* scores = scored ? &card.rounds()[static_cast<size_t>(round)] : nullptr;
    setPenText(cell.get(), kScoreLeftTag, scores ? scores->scoreLeft() : 0, pen);
    setPenText(cell.get(), kTotalLeftTag, card.getLeftTotalScoreToRound(round + 1), pen);
    P::setLabel(cell.get(), kRoundTag, std::to_string(round + 1));
    setPenText(cell.get(), kScoreRightTag, scores ? scores->scoreRight() : 0, pen);
    setPenText(cell.get(), kTotalRightTag, card.getRightTotalScoreToRound(round + 1), pen);
    return cell;
}

std::shared_ptr<TableViewCell> ScorecardViewController::handleFooterTitle(TableView& t) {
    auto cell = t.dequeueReusableCell("FooterTitleCell");
    if (!cell) return cell;
    P::setLabel(cell.get(), 101, LanguageHelper::get("Scorecard_TotalCaps"));
    P::setLabel(cell.get(), 102, LanguageHelper::get("Scorecard_TotalCaps"));
    return cell;
}

std::shared_ptr<TableViewCell> ScorecardViewController::handleFooter(TableView& t, const RefScorecard& card,
                                                                     const Colour& pen) {
    auto cell = t.dequeueReusableCell("FooterCell");
    if (!cell) return cell;
    setPenText(cell.get(), 101, card.getLeftTotalScore(), pen);
    setPenText(cell.get(), 102, card.getRightTotalScore(), pen);
    return cell;
}

void ScorecardViewController::scrollViewDidScroll(ScrollView& scrolled) {
    // Moving the others calls back here: the guard stops the echo, and only tables that are
    // elsewhere are moved at all.
    if (syncingScroll_) return;
    syncingScroll_ = true;
    for (int j = 0; j < kJudges; ++j) {
        TableView* t = table(j);
        if (t && t != &scrolled && t->contentOffset() != scrolled.contentOffset())
            t->setContentOffset(scrolled.contentOffset(), false);
    }
    // Must be reached whenever the guard was set: an early return inside the loop would leave the
    // flag up and stop the tables from following each other.
    syncingScroll_ = false;
}

void ScorecardViewController::btnContinuePressed() {
    SoundEffectFactory::sharedInstance().playEffect(SoundEffect::Click);
    if (!fightConfig_ || !fightStats_) return;
    // The winner and cause come from the kept cards: UD, MD or SD by the judges' sum.
    fightConfig_->recordDecision(*fightStats_);
    // Opened after the decision is recorded, since the next screen is handed the same fight and
    // should find the decision in it.
    vcShow(GameViewFactory::fightStatsWithConfig(fightConfig_, fightStats_));
}

}  // namespace velmora
