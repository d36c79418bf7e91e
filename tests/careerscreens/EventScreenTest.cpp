// The event screen: panel layout, the entry delay, the money check (and the way on when no
// answer is payable), the outcome and its ability bars, one continue only, and the
// suggestion mail.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CareerScreenFixture.h"
#include "career/AbilityLevel.h"
#include "career/BoxingAbilities.h"
#include "career/UserBoxer.h"
#include "career/UserFinance.h"
#include "events/EventResponse.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PresentationState.h"
#include "shell/MailHelper.h"
#include "shell/MailRequest.h"
#include "shell/controls/RKButton.h"
#include "shell/controls/RKProgressBar.h"
#include "shell/controls/RKShardProgressBar.h"
#include "shell/controls/ShellColours.h"

namespace velmora::test {

// Tests build small events with chosen answers and effects, show them over the stats screen and
// play them through with taps and measured waits. An event passes through stages: the entry, one
// accepted answer, the outcome with its growing bars, and a continue that applies the effects and
// plays a week. The waits place a tap just before or just after a stage opens, so they depend on
// the screen's own timings. Effects are compared with the career's values before and after
// continue, which is the point where they take hold.
class EventScreenTest : public CareerScreenTest {
protected:
    void SetUp() override {
        CareerScreenTest::SetUp();
        startCareer();
        // A known starting week, so later checks can read the weeks played as 10 plus what the
        // event added.
        career().userSeason()->setWeeksPlayed(10);
    }
    // Makes one answer for each inner list of effects; an empty list is an answer with no effects.
    // Texts count from 0 while the buttons count from 1, so btnResp1 shows "Answer 0" and leads to
    // "Outcome 0".
    static std::shared_ptr<Event> makeEvent(const std::vector<std::vector<ResponseAction>>& answers) {
        std::vector<std::shared_ptr<EventResponse>> responses;
        for (size_t i = 0; i < answers.size(); ++i)
            responses.push_back(EventResponse::initResponse("Msg_Tip", "Answer " + std::to_string(i),
                                                            "Outcome " + std::to_string(i), answers[i]));
        return Event::initEvent(99, true, "Something happened", responses);
    }
    void setBalance(int64_t balance) {
        // The balance is reached by booking the difference as one entry: going from 1000 to 4999
        // books 3999. A target below the current balance books a negative amount.
        career().userFinance()->addEntry(FINANCE_FINES, balance - career().userFinance()->getBalance());
    }
    // The event screen over a plain screen, entered and ready for answers.
    EventViewController* showEvent(std::shared_ptr<Event> event, bool waitForEntry = true) {
        // Each call installs a fresh navigation stack, so one test can show several events in
        // turn. The stats screen underneath is where continue returns to.
        showAlone<platform::ui::ViewController>(GameViewFactory::statsView());
        screen = std::dynamic_pointer_cast<EventViewController>(GameViewFactory::eventView(std::move(event)));
        pushOnTop<EventViewController>(screen);
        // Just over the entry delay, after which answers are accepted. Tests of the delay itself
        // pass false and do their own waiting.
        if (waitForEntry) advance(1.05);
        return screen.get();
    }
    // The result says whether the tap reached the button, not whether the answer was taken; a
    // refused answer still returns true. Read responseSelected() for that.
    bool answer(int k) { return tapIn(*screen, "btnResp" + std::to_string(k)); }
    // Keeps the event screen alive after it has left the stack, which the repeated-tap checks
    // need.
    std::shared_ptr<EventViewController> screen;
};

TEST_F(EventScreenTest, PanelsAreCentredEightPointsApart) {
    showEvent(makeEvent({{}}));
    auto& parent = *screen->view().viewWithOutlet("viewParent");
    auto* one = screen->view().viewWithOutlet("btnResp1");
    const double w = one->frame().size.width;
    // Positions are rounded down to whole points, so the expected value needs the same floor.
    EXPECT_EQ(one->frame().origin.x, std::floor((parent.bounds().size.width - w) * 0.5));
    EXPECT_TRUE(screen->view().viewWithOutlet("btnResp2")->isHidden());

    showEvent(makeEvent({{}, {}}));
    auto& parent2 = *screen->view().viewWithOutlet("viewParent");
    one = screen->view().viewWithOutlet("btnResp1");
    auto* two = screen->view().viewWithOutlet("btnResp2");
    // The two panels and their gap are centred as one block. In a parent 300 wide with panels of
    // 100, the block is 208, so the panels start at 46 and 154.
    const double x1 = (parent2.bounds().size.width - (2 * w + 8)) * 0.5;
    EXPECT_EQ(one->frame().origin.x, std::floor(x1));
    EXPECT_EQ(two->frame().origin.x, std::floor(x1 + w + 8));
    EXPECT_FALSE(two->isHidden());
    EXPECT_TRUE(screen->view().viewWithOutlet("btnResp3")->isHidden());
    EXPECT_EQ(labelText(two->viewWithTag(102)), "Answer 1");
}

TEST_F(EventScreenTest, TextsHugTheirPanelsAndCaptionsSitUnderTheirIcons) {
    // A caption of several lines next to a one-line one.
    const std::string longCaption = "A much longer answer that wraps over lines";
    // Built directly and not with makeEvent, whose captions are all short and of one kind.
    showEvent(Event::initEvent(99, true, "Something happened",
                               {EventResponse::initResponse("Msg_Tip", "Yes", "Outcome", {}),
                                EventResponse::initResponse("Msg_Tip", longCaption, "Outcome", {})}));
    auto* desc = screen->view().viewWithOutlet("viewDesc");
    auto* text = screen->view().viewWithOutlet("lblEventDesc");
    const double pad = EventViewController::kTextPanelPadding;
    EXPECT_EQ(text->frame().origin, (platform::Point{pad, pad}));
    // The panel's height follows from its text plus the padding above and below, so a longer
    // description makes a taller panel.
    EXPECT_NEAR(desc->bounds().size.height, text->frame().size.height + 2 * pad, 1e-9);
    EXPECT_LT(desc->bounds().size.height, 120);  // one short line, not the whole area
    // A negative value marks that no icon has been measured yet; the second card is then compared
    // with the first.
    double iconY = -1;
    for (const char* outlet : {"btnResp1", "btnResp2"}) {
        SCOPED_TRACE(outlet);
        auto* card = screen->view().viewWithOutlet(outlet);
        const platform::Rect icon = card->viewWithTag(EventViewController::kIconTag)->frame();
        const platform::Rect caption = card->viewWithTag(EventViewController::kPreTextTag)->frame();
        const double iconBottom = icon.origin.y + icon.size.height;
        EXPECT_NEAR(caption.origin.y, iconBottom + EventViewController::kCardIconGap, 1e-9);
        // The wrapped caption must still end inside its card.
        EXPECT_LE(caption.origin.y + caption.size.height, card->bounds().size.height);
        if (iconY >= 0) {
            EXPECT_EQ(icon.origin.y, iconY);  // the icons line up across the cards
        }
        iconY = icon.origin.y;
    }
    // The outcome's text hugs its own panel the same way.
    ASSERT_TRUE(answer(1));
    advance(1.0);
    auto* outcome = screen->view().viewWithOutlet("viewRewardDesc");
    auto* outcomeText = screen->view().viewWithOutlet("lblRewardDesc");
    EXPECT_EQ(labelText(outcomeText), "Outcome");
    EXPECT_NEAR(outcome->bounds().size.height, outcomeText->frame().size.height + 2 * pad, 1e-9);
}

TEST_F(EventScreenTest, AnswersWaitForTheEntryAndOnlyOneIsTaken) {
    showEvent(makeEvent({{ResponseAction::initMedals(2)}, {}}), false);
    // Half a second is still within the entry, so the tap's result is left unchecked and the
    // selection must stay empty.
    advance(0.5);
    answer(1);
    EXPECT_EQ(screen->responseSelected(), nullptr);
    // Together 1.1 seconds, just past the entry that showEvent otherwise waits out.
    advance(0.6);
    ASSERT_TRUE(answer(1));
    ASSERT_NE(screen->responseSelected(), nullptr);
    EXPECT_EQ(screen->responseSelected()->preText(), "Answer 0");
    // A second answer after the first was taken must not replace it.
    answer(2);
    EXPECT_EQ(screen->responseSelected()->preText(), "Answer 0");
    advance(0.9);
    EXPECT_EQ(labelText(screen->view().viewWithOutlet("lblRewardDesc")), "Outcome 0");
    EXPECT_FALSE(screen->view().viewWithOutlet("viewRewardParent")->isHidden());
}

TEST_F(EventScreenTest, AnAnswerCostingMoreThanTheBalanceIsRefusedWhileAnotherIsPayable) {
    struct Case {
        int64_t balance;
        std::vector<ResponseAction> first;
        bool taken;
    };
    // The first answer of each case is tried against the balance. At 4999 a cost of 5000 is one
    // short and refused, while at 5000 it is exactly covered. A gain is accepted even with nothing
    // in the account.
    const Case cases[] = {
        {4999, {ResponseAction::initMoney(-5000)}, false},
        {5000, {ResponseAction::initMoney(-5000)}, true},
        {-200, {ResponseAction::initFine(5000)}, true},  // fines are never checked
        {0, {ResponseAction::initMoney(3000)}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        setBalance(c.balance);
        // The second answer has no effects and is therefore payable, which is what allows the
        // first to be refused.
        showEvent(makeEvent({c.first, {}}));
        ASSERT_TRUE(answer(1));
        EXPECT_EQ(screen->responseSelected() != nullptr, c.taken);
        if (!c.taken) {
            EXPECT_TRUE(lastEffectIs(SoundEffect::Error));
            ASSERT_NE(popup(), nullptr);
            EXPECT_EQ(labelText(popup()->view().viewWithOutlet("lblMessage")),
                      LanguageHelper::get("MiscNoFundsDesc"));
            dismissDialog();
            // A refusal must leave the event open, so that another answer can still be chosen once
            // the message is closed.
            ASSERT_TRUE(answer(2));  // the free answer stays open
            EXPECT_NE(screen->responseSelected(), nullptr);
        }
        // Lets the outcome finish its animations before the next case replaces the whole screen.
        advance(2.0);
    }
}

TEST_F(EventScreenTest, WhenNoAnswerIsPayableTheEventIsStillAnsweredAndTheBalanceMayGoNegative) {
    setBalance(1000);
    // Both answers cost more than the 1000 available. Refusing them both would leave the player
    // stuck on the event.
    showEvent(makeEvent({{ResponseAction::initMoney(-5000)}, {ResponseAction::initMoney(-8000)}}));
    ASSERT_TRUE(answer(1));
    ASSERT_NE(screen->responseSelected(), nullptr);
    EXPECT_EQ(popup(), nullptr);
    advance(1.5);
    ASSERT_TRUE(tapIn(*screen, "ctrlRewardBtn"));
    // The cost is charged in full on continue: 1000 - 5000 = -4000.
    EXPECT_EQ(career().userFinance()->getBalance(), -4000);
    EXPECT_EQ(weeksPlayed(), 11);
}

TEST_F(EventScreenTest, ContinueIsTakenOnceAndOnlyWhenTheOutcomeIsShown) {
    showEvent(makeEvent({{ResponseAction::initMedals(3)}}));
    const int32_t medals = career().userBoxer()->medals();
    ASSERT_TRUE(answer(1));
    // The outcome is already showing after 1.3 seconds, but continue opens later, within the 0.2
    // seconds added below.
    advance(1.3);
    tapIn(*screen, "ctrlRewardBtn");  // too early: nothing happens
    EXPECT_EQ(weeksPlayed(), 10);
    EXPECT_EQ(topClass(), "EventViewController");
    auto* hint = screen->view().viewWithOutlet("lblTapToContinue");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isHidden());  // no promise of a tap that would be refused
    auto* suggestion = screen->view().viewWithOutlet("btnEventSuggestion");
    EXPECT_EQ(labelText(suggestion->viewWithTag(RKButton::kCaptionTag)),
              LanguageHelper::get("Event_Suggestion"));
    advance(0.2);
    EXPECT_FALSE(hint->isHidden());
    EXPECT_EQ(labelText(hint), LanguageHelper::get("Event_TapToContinue"));
    ASSERT_TRUE(tapIn(*screen, "ctrlRewardBtn"));
    EXPECT_EQ(weeksPlayed(), 11);
    // The medals arrive with the continue tap, in the same step as the week.
    EXPECT_EQ(career().userBoxer()->medals(), medals + 3);
    tapIn(*screen, "ctrlRewardBtn");
    // Calls the handler directly after the screen has already continued, so its own guard must
    // stop a second reward and a second week.
    screen->btnRewardPressed();  // even a second tap that gets through
    advance(0.5);
    EXPECT_EQ(weeksPlayed(), 11);
    EXPECT_EQ(career().userBoxer()->medals(), medals + 3);
    // The event screen was left once; the stats screen beneath it is still there.
    EXPECT_EQ(topClass(), "StatsViewController");
}

TEST_F(EventScreenTest, AnAnswerThatRunsWeeksAdvancesThemBeforeTheScreensOwnWeek) {
    showEvent(makeEvent({{ResponseAction::initProcessWeeks(2, false)}}));
    ASSERT_TRUE(answer(1));
    advance(1.5);
    ASSERT_TRUE(tapIn(*screen, "ctrlRewardBtn"));
    // The answer runs two weeks and the screen adds its own: 10 + 2 + 1 = 13.
    EXPECT_EQ(weeksPlayed(), 13);
}

TEST_F(EventScreenTest, EffectCellsAndTheirBars) {
    // The relationship is changed by an amount, not set, so the difference to 0.9 is passed in.
    career().userBoxer()->fanRelationshipChange(0.9f - career().userBoxer()->fanRelationship());
    const float fansBefore = career().userBoxer()->fanRelationship();
    ASSERT_NEAR(fansBefore, 0.9f, 1e-4);
    showEvent(makeEvent({{ResponseAction::initFansRel(0.3f), ResponseAction::initMedals(1)}}));
    ASSERT_TRUE(answer(1));
    advance(0.4);  // the outcome is in, its bars not yet run
    auto* cells =
        dynamic_cast<platform::ui::CollectionView*>(screen->view().viewWithOutlet("rewardCollectionView"));
    ASSERT_EQ(cells->numberOfItems(0), 2);
    window->layoutNow();
    const auto& actions = screen->responseSelected()->actions();
    // The fans effect is looked up by its type, so the test does not depend on the order in which
    // the screen lists the effects.
    const int fansRow = actions[0].respType() == EVENT_RESPONSE_FANS_REL ? 0 : 1;
    auto* fans = cells->cellForItem({0, fansRow});
    ASSERT_NE(fans, nullptr);
    auto* bar = fans->viewWithTag<RKProgressBar>(EventViewController::kCellBarTag);
    ASSERT_NE(bar, nullptr);
    // Read before the bar starts to move, so that the growth can be measured against the real
    // starting fill.
    const double before = bar->fillFraction();
    EXPECT_LT(before, 0.93);
    advance(1.2);
    EXPECT_GT(bar->fillFraction(), before);
    EXPECT_NEAR(bar->fillFraction(), 1.0, 0.03);                     // 0.9 + 0.3, held within 0..1
    EXPECT_EQ(career().userBoxer()->fanRelationship(), fansBefore);  // nothing applied before continue
}

// Ability cells share the hub's shard bar: each shows its ability's bar as it stands once
// the outcome is in (empty, part full, full and red with the chevron, the top level), and
// the bars that move grow to what the answer will bring.
TEST_F(EventScreenTest, AbilityCellsShowTheirShardBarsBeforeAndAfterTheyGrow) {
    struct Case {
        std::string key;
        int32_t level, shards, gain;
        double before, after;  // fill fractions
        bool maxedBefore, maxedAfter;
    };
    // At level 1 the bar fills with two shards, so one shard is half and two are full and red.
    // Extra shards beyond that leave the bar full: 2 + 3 still shows 1. The level 99 ability is
    // full from the start and stays so.
    const Case cases[] = {
        {BoxingAbilities::listOfJabAbilityKeys(false)[0], 1, 0, 1, 0, 0.5, false, false},
        {"ABILITY_EVADE", 1, 1, 1, 0.5, 1, false, true},
        {BoxingAbilities::listOfCrossAbilityKeys(false)[0], 1, 2, 3, 1, 1, true, true},
        {BoxingAbilities::listOfHookAbilityKeys(false)[0], 99, 20, 2, 1, 1, true, true},  // stays
    };
    std::vector<ResponseAction> effects;
    for (const Case& c : cases) {
        // The starting levels and shards go in before the event is shown, so the cells find them
        // when they are built.
        AbilityLevel& a = *career().userBoxer()->abilities()->getAbility(c.key);
        a.setCurrentLevel(c.level);
        a.setCurrentShards(c.shards);
        effects.push_back(ResponseAction::initAbility(c.key, c.gain));
    }
    showEvent(makeEvent({effects}));
    ASSERT_TRUE(answer(1));
    auto* cells =
        dynamic_cast<platform::ui::CollectionView*>(screen->view().viewWithOutlet("rewardCollectionView"));
    const auto& actions = screen->responseSelected()->actions();
    // Finds the cell through the ability's key, because the position of an effect in the list is
    // not assumed. It returns null when the ability has no cell, which expectBar then reports.
    auto barOf = [&](const Case& c) -> RKShardProgressBar* {
        for (size_t i = 0; i < actions.size(); ++i)
            if (actions[i].dataAbility() == c.key)
                if (auto* cell = cells->cellForItem({0, static_cast<int>(i)}))
                    return cell->viewWithTag<RKShardProgressBar>(EventViewController::kCellBarTag);
        return nullptr;
    };
    auto expectBar = [&](const Case& c, double fraction, bool maxed) {
        SCOPED_TRACE(c.key);
        RKShardProgressBar* bar = barOf(c);
        ASSERT_NE(bar, nullptr);
        // The track is 2 points narrower than the bar and the fill 2 points narrower than its
        // share of the track. A bar 102 wide has a track of 100, so half is 48 and full is 98; an
        // empty bar would come to -2 and is held at 0.
        const double track = bar->bounds().size.width - 2;
        ASSERT_GT(track, 20);
        // Reads the layer's presentation, the width as currently animated, since the model may
        // already hold the final value.
        EXPECT_NEAR(bar->fill().presentation().bounds.size.width, std::max(0.0, track * fraction - 2), 0.01);
        EXPECT_EQ(bar->fill().backgroundColour(), shellcolours::rgb(maxed ? RKShardProgressBar::kMaxedFill
                                                                          : RKShardProgressBar::kNormalFill));
        EXPECT_EQ(bar->chevron().isHidden(), !maxed);
        // The chevron is animated while the bar is maxed, so a bar that becomes full during the
        // outcome must start that animation too.
        EXPECT_EQ(bar->chevron().layer().hasAnimations(), maxed);
    };
    advance(0.4);  // the outcome is in, its bars not yet run
    // Steps a frame without a renderer, to bring layout and presentation up to date before the
    // bars are measured.
    window->frameStep(nullptr);
    for (const Case& c : cases) expectBar(c, c.before, c.maxedBefore);
    advance(1.2);
    for (const Case& c : cases) expectBar(c, c.after, c.maxedAfter);
}

TEST(EventScreenInsets, CellsAreCentred) {
    EXPECT_DOUBLE_EQ(EventViewController::centringInset(2, 300, 80, 10), 32.5);
    // Three cells of 80 with two gaps of 10 take 260 of the 300 points, and half of the remaining
    // 40 is 20.
    EXPECT_DOUBLE_EQ(EventViewController::centringInset(3, 300, 80, 10), 20);
    // Five cells need 440 points, more than the width, and the inset stops at 0 instead of going
    // negative.
    EXPECT_DOUBLE_EQ(EventViewController::centringInset(5, 300, 80, 10), 0);
}

TEST_F(EventScreenTest, TheSuggestionButtonAsksThenRequestsTheMail) {
    // Filled in by the observer below, and still empty if the mail notification never comes.
    std::optional<MailRequest> request;
    NotificationCenter::defaultCenter().addObserver(
        this, MailHelper::kShowMailNotification,
        [&](const Notification& n) { request = std::any_cast<MailRequest>(n.userInfo); });
    showEvent(makeEvent({{}}));
    ASSERT_TRUE(answer(1));
    advance(1.5);
    ASSERT_TRUE(tapIn(*screen, "btnEventSuggestion"));
    advance(0.5);
    ASSERT_NE(popup(), nullptr);
    // The mail is requested after the player confirms, so the question has to be answered first.
    ASSERT_TRUE(tapIn(*popup(), "btnYes"));
    advance(0.5);
    ASSERT_TRUE(request);
    EXPECT_NE(request->mailTitle.find("Event Suggestion"), std::string::npos);
    EXPECT_EQ(topClass(), "EventViewController");
    // Asking for the mail is not a continue: the event stays open and no week is played.
    EXPECT_EQ(weeksPlayed(), 10);
    // The observer refers to this test and to its local request, both of which are about to go, so
    // it must not outlast the test in the shared notification centre.
    NotificationCenter::defaultCenter().removeObserver(this);
}

}  // namespace velmora::test
