// The screens around a bout, driven like a player: the hub's event days, the opponent cards,
// the comparison's gate and bars, the judges' cards, the fight statistics, the purse and the
// week results; and the exact figures they show.
#include <string>
#include <vector>

#include "BoutNightFixture.h"
#include "career/StaffManager.h"
#include "career/StatEntryNumber.h"
#include "career/UserAchievements.h"
#include "career/UserFinance.h"
#include "career/UserStaff.h"
#include "fight/EventMoneyConfig.h"
#include "fight/Result.h"
#include "fight/UnsettledFight.h"
#include "fightscreens/BoxingViewController.h"
#include "fightscreens/FightStatsViewController.h"
#include "fightscreens/FighterCompareViewController.h"
#include "fightscreens/PurseViewController.h"
#include "fightscreens/ResultsViewController.h"
#include "fightscreens/ScorecardViewController.h"
#include "foundation/GameOptions.h"
#include "foundation/Helper.h"
#include "foundation/ScopedTimeZone.h"
#include "foundation/TimeHelper.h"
#include "platform/ui/CarouselView.h"
#include "platform/ui/CountingLabel.h"
#include "shell/popups/GenericInfoViewController.h"

namespace velmora::test {

using platform::ui::CarouselView;
using platform::ui::TableView;
using platform::ui::View;

// --- Figures ---

TEST(AroundTheBoutFigures, CardSideIsSevenTenthsOfTheShorterSideWithin300To500) {
    // 0.7 x 375 is 262.5, raised to 300; 0.7 x 600 is 420, kept; 0.7 x 1024 is 716.8, cut to 500.
    // The last pair swaps width and height to show that orientation does not matter.
    const struct {
        double w, h, side;
    } cases[] = {{375, 667, 300}, {600, 1000, 420}, {1024, 1366, 500}, {1366, 1024, 500}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(OpponentViewController::getCarouselViewSize({c.w, c.h}), c.side)
            << c.w << "x" << c.h;
}

// The cause depends on the size of the sum, not on how it came about: 1, -1, 1 and 0, 1, 0 both
// add up to 1 and both give SD. A sum of 3 either way is UD and a sum of 2 either way is MD.
TEST(AroundTheBoutFigures, TheJudgesSumGivesTheCause) {
    // Each judge's card: +1 right ahead, -1 left ahead, 0 level.
    const struct {
        int judges[3];
        FightCause cause;
    } cases[] = {{{1, 1, 1}, FightCause::UD},   {{-1, -1, -1}, FightCause::UD}, {{1, 1, 0}, FightCause::MD},
                 {{-1, 0, -1}, FightCause::MD}, {{1, -1, 1}, FightCause::SD},   {{1, -1, 0}, FightCause::SD},
                 {{0, 0, 0}, FightCause::SD},   {{0, 1, 0}, FightCause::SD}};
    for (const auto& c : cases) {
        Scorecard card(3);
        // Left stays at 10 and right gets 11, 10 or 9, so the sign of the difference is the vote
        // in the table.
        for (int j = 0; j < 3; ++j) card.getRefAtIndex(j)->addScoreLeft(10, 10 + c.judges[j]);
        EXPECT_EQ(card.getCause(), c.cause) << c.judges[0] << c.judges[1] << c.judges[2];
    }
}

// The arguments are the full width, the value and the scale's maximum: 88 x 25 / 50 = 44. A
// maximum of 0 must give 0, as dividing by it would yield NaN or infinity and pass that on to the
// layout.
TEST(AroundTheBoutFigures, ABarOnAScaleOfNothingHasNoWidth) {
    EXPECT_DOUBLE_EQ(FighterCompareViewController::barWidth(88, 0, 0), 0);
    EXPECT_DOUBLE_EQ(FighterCompareViewController::barWidth(88, 5, 0), 0);
    EXPECT_DOUBLE_EQ(FighterCompareViewController::barWidth(88, 25, 50), 44);
}

// --- Hub ---

class HubTest : public BoutNightTest {};

TEST_F(HubTest, TheServersOrWithoutAServerTheComputersLocalWeekdayOpensOnlyItsEvent) {
    startCareer();
    using Kind = BoxingViewController::EventKind;
    // Half past midnight in Berlin is still the day before in UTC: the local weekday counts.
    ScopedTimeZone berlin(kBerlin);
    // 20 December 2026 is a Sunday.
    const struct {
        // The days after an event day catch a reading in UTC. Berlin is an hour ahead in December,
        // so 0:30 on Monday the 21st is 23:30 on Sunday in UTC, and a hub that used UTC would open
        // Sunday's event there.
        int day;
        int open;  // -1 none, else the kind
    } days[] = {{20, 0}, {21, -1}, {22, 1}, {24, -1}, {25, 2}, {26, -1}};
    // The same days run twice: first with a server time source, then with an empty one, which
    // leaves the wall clock to decide.
    for (const bool serverSet : {true, false}) {
        for (const auto& d : days) {
            const Date when = TimeHelper::buildDateAndTimeWithDay(d.day, 12, 2026, 0, 30, 0);
            ServerDateSession::sharedInstance().applicationDidEnterBackground();  // forget the last date
            if (serverSet) {
                // The lambda copies the date, because the source stays installed after this pass
                // of the loop has ended.
                ServerDateSession::setTimeSource([when] { return std::optional<Date>(when); });
            } else {
                ServerDateSession::setTimeSource({});
                ServerDateSession::setWallClock([when] { return when; });
            }
            // A new hub is shown for each day, after the clock is set, so that it reads that day's
            // date.
            auto* hub = showAlone<BoxingViewController>(GameViewFactory::boxingView());
            // Background work has to finish and the main loop has to run before the events are
            // read; otherwise the check could see the hub before the date arrived.
            platform::RunLoop::main().waitForBackground();
            idle();
            // An entry of -1 equals none of the three kinds, so all of them must be closed on that
            // day.
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(hub->isEventOpen(static_cast<Kind>(k)), d.open == k)
                    << (serverSet ? "server" : "computer") << " day " << d.day << " kind " << k;
        }
    }
}

TEST_F(HubTest, AClosedEventRefusesWithItsOwnTextAndTheProFightOpensTheList) {
    startCareer();
    auto* hub = showAlone<BoxingViewController>(GameViewFactory::boxingView());
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(tapOutlet("btnEventShards"));
    // The error sound is checked before time moves on, so it has to come with the tap itself; the
    // dialog gets 0.4 seconds to appear.
    EXPECT_TRUE(lastEffectIs(SoundEffect::Error));
    advance(0.4);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(labelText(popup()->view().viewWithOutlet("lblMessage")),
              LanguageHelper::get("Boxing_EventClosedShardDesc"));
    dismissDialog();
    EXPECT_EQ(topClass(), "BoxingViewController");
    // The pro fight's panel is the control around its caption.
    ASSERT_TRUE(
        platform::ui::TouchSimulator(*window).tap(*top()->view().viewWithOutlet("lblProFight")->superview()));
    advance(0.5);
    EXPECT_EQ(topClass(), "OpponentViewController");
}

// --- Opponent list ---

class OpponentTest : public BoutNightTest {
protected:
    // The pointer is taken by value and moved on, so the caller's own config stays usable for
    // checks afterwards. The list gets a second to settle, and its help is closed so that it does
    // not cover the cards.
    OpponentViewController* open(std::shared_ptr<FightConfig> config) {
        auto* screen = showAlone<OpponentViewController>(GameViewFactory::opponentView(std::move(config)));
        advance(1.0);
        closeHelp();
        return screen;
    }
    // Looks in the screen on top, so it works just while the opponent list is there. The cast
    // gives null if the outlet is some other kind of view.
    CarouselView* carousel() {
        return dynamic_cast<CarouselView*>(top()->view().viewWithOutlet("opponentCarousel"));
    }
};

// A ladder fight whose every opponent offers 100,000 and nothing else.
struct HundredThousandFight : ProFightConfig {
    using ProFightConfig::ProFightConfig;
    // A fixed round sum for any opponent makes the bonus easy to see: whatever is shown above
    // 100,000 comes from the manager.
    FightRewardPtr getWinRewards(const BoxingPerson&) override {
        return std::make_shared<FightReward>(100000, 0, 0, 0, 0);
    }
};

TEST_F(OpponentTest, AManagersBonusIsShownAndPaid) {
    startCareer();
    // A manager with a 12 % bonus.
    std::shared_ptr<StaffManager> manager;
    // The bonus follows from the staff member's reputation, so reputations are tried until one
    // yields 12 %. The small tolerance absorbs float rounding, and setting manager ends the loop.
    for (int reputation = 0; reputation < 100 && !manager; ++reputation) {
        auto m = std::make_shared<StaffManager>();
        m->buildStaffWithReputation(reputation, true, "Al", "Manager");
        if (std::abs(m->getBonusPercent() - 0.12f) < 1e-6f) manager = m;
    }
    ASSERT_NE(manager, nullptr);
    // The manager is employed before the config and the screen exist, so the offers are worked out
    // with the bonus in place.
    career().userStaff()->employ(manager);
    auto config = std::make_shared<HundredThousandFight>(career());
    auto* screen = open(config);
    const int above = playerPlace() - 1;
    View* card = carousel()->itemViewAtIndex(above);
    ASSERT_NE(card, nullptr);
    // 100,000 x 1.12 = 112,000 on the card, and the same sum must reach the config when the card
    // is chosen. Zero medals show as a faded "--".
    EXPECT_EQ(labelText(card->viewWithTag(OpponentViewController::kMoneyTag)), Helper::commasToMoney(112000));
    EXPECT_EQ(labelText(card->viewWithTag(OpponentViewController::kMedalTag)), "--");
    EXPECT_DOUBLE_EQ(card->viewWithTag(OpponentViewController::kMedalTag)->alpha(),
                     OpponentViewController::kZeroAlpha);
    screen->carouselDidSelectItem(*carousel(), above);
    ASSERT_NE(config->winReward(), nullptr);
    EXPECT_EQ(config->winReward()->money(), 112000);
    // The draw pays three quarters of the win with the bonus included: 0.75 x 112,000 = 84,000.
    EXPECT_EQ(config->drawReward()->money(), 84000);
    advance(0.5);
    EXPECT_EQ(topClass(), "FighterCompareViewController");
}

TEST_F(OpponentTest, RefusalsLeaveTheListAsItIs) {
    startCareer();
    auto config = std::make_shared<ProFightConfig>(career());
    auto* screen = open(config);
    // The player's own card.
    screen->carouselDidSelectItem(*carousel(), playerPlace());
    EXPECT_TRUE(lastEffectIs(SoundEffect::Error));
    // The refused choice must not have put a boxer into the config.
    EXPECT_EQ(config->fighterLeft(), nullptr);
    // Down from the bottom class the ladder ends.
    ASSERT_TRUE(tapOutlet("btnNavDown"));
    EXPECT_TRUE(lastEffectIs(SoundEffect::Error));
    // Up to the legendary list and no further.
    for (int i = 0; i < 7; ++i) screen->btnBoxingClassUpPressed();
    // Checks the sound of the seventh step, which still succeeds. Seven steps from class 0 reach
    // class 7, and the eighth has to fail and leave the class at 7.
    EXPECT_TRUE(lastEffectIs(SoundEffect::Click));
    screen->btnBoxingClassUpPressed();
    EXPECT_TRUE(lastEffectIs(SoundEffect::Error));
    EXPECT_EQ(config->currentClassification(), 7u);
    EXPECT_EQ(topClass(), "OpponentViewController");
}

TEST_F(OpponentTest, AnEmptyEventRosterShowsItsEndAndTheLastCardButtonDoesNothing) {
    startCareer();
    auto config = std::make_shared<EventMoneyConfig>(career());
    // The roster is emptied before the screen opens, so the list is built with no cards at all.
    career().gameData()->eventMoneyBoxers().clear();
    auto* screen = open(config);
    EXPECT_TRUE(screen->opponents().empty());
    EXPECT_FALSE(top()->view().viewWithOutlet("viewCompleted")->isHidden());
    // With no cards, the last index would be -1. The button must leave the carousel at 0, and the
    // wait gives any scroll time to show itself.
    screen->btnNavRightPressed();
    advance(1.5);
    EXPECT_EQ(carousel()->currentItemIndex(), 0);
    // An event list has no class or manager buttons.
    EXPECT_TRUE(top()->view().viewWithOutlet("btnNavUp")->isHidden());
    EXPECT_TRUE(top()->view().viewWithOutlet("btnStaffManager")->isHidden());
}

// --- Comparison ---

class CompareTest : public BoutNightTest {
protected:
    FighterCompareViewController* open(std::shared_ptr<FightConfig> config) {
        auto* screen = showAlone<FighterCompareViewController>(
            GameViewFactory::fighterCompareWithConfig(std::move(config)));
        closeHelp();
        return screen;
    }
};

// The player is both injured and suspended, and the dialog names the suspension, so that check
// comes before the one for injury. Neither is cleared before the second half, where the event
// fight is still allowed.
TEST_F(CompareTest, TheGateRefusesInOrderAndLetsEventFightsThrough) {
    startCareer();
    player()->addInjuryWeeks(3);
    player()->addSuspensionWeeks(2);
    auto* screen = open(proFight(-1));
    EXPECT_FALSE(screen->isOkToFight(false));
    ASSERT_TRUE(tapOutlet("btnFight"));
    advance(0.4);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(labelText(popup()->view().viewWithOutlet("lblMessage")),
              LanguageHelper::get("Compare_Suspended"));
    dismissDialog();
    EXPECT_EQ(topClass(), "FighterCompareViewController");

    auto event = std::make_shared<EventMoneyConfig>(career());
    auto opponent = event->getOpponents().front();
    // The opponent goes in on the left and the player on the right, the order that the results and
    // verdicts in these tests rely on.
    event->setFight(opponent, player(), event->getWinRewards(*opponent));
    auto* eventScreen = open(event);
    EXPECT_TRUE(eventScreen->isOkToFight(false));
    // The event shows a dash for draw money and for loss medals.
    EXPECT_EQ(labelText(top()->view().viewWithOutlet("lblDrawMoney")), "-");
    EXPECT_EQ(labelText(top()->view().viewWithOutlet("lblLossMedals")), "-");
}

TEST_F(CompareTest, TheDetailsPageEveryThreeSecondsAndStartOverOnReturn) {
    startCareer();
    auto* screen = open(proFight(-1));
    const double start = screen->scrollPanelIndx();
    std::vector<int> pages{static_cast<int>(start)};
    // Four waits of three seconds pass through pages 1, 2 and 3 and wrap to 0, which shows that
    // there are four pages.
    for (int i = 0; i < 4; ++i) {
        advance(3.0);
        pages.push_back(screen->scrollPanelIndx());
    }
    EXPECT_EQ(pages, (std::vector<int>{0, 1, 2, 3, 0}));
    screen->viewWillDisappear(false);
    // The loop above ended on page 0, so a timer still running after the screen went away would
    // have moved to page 1 by now.
    advance(3.5);
    EXPECT_EQ(screen->scrollPanelIndx(), 0);
    screen->viewWillAppear(false);
    EXPECT_EQ(screen->scrollPanelIndx(), 0);
}

TEST_F(CompareTest, RowsHoldSevenGroupsAndOnlyTheSpecialsTheBoxersHave) {
    startCareer();
    auto config = proFight(-1);
    // Both boxers lose their specials before the screen opens, which gives the base count of 4 + 7
    // + 32 = 43 rows.
    config->fighterLeft()->boxer()->setSpecialAbilities({});
    player()->setSpecialAbilities({});
    auto* screen = open(config);
    EXPECT_EQ(screen->rowKeys().size(), 4u + 7u + 32u);
    player()->setSpecialAbilities({0, 1, 2});
    config->fighterLeft()->boxer()->setSpecialAbilities({5});
    // Changing the boxers does not touch rows already built; appearing again rebuilds them. The
    // specials add four rows, 47 in all.
    screen->viewWillAppear(false);
    EXPECT_EQ(screen->rowKeys().size(), 4u + 7u + 32u + 1u + 3u);
}

// --- Scorecard, statistics, purse ---

class NightTest : public BoutNightTest {
protected:
    // A won event fight's empty purse above the opponents and the inbox, with no boxing hub
    // below to return to.
    void showEventPurseWithoutHub() {
        startCareer();
        auto config = std::make_shared<EventMoneyConfig>(career());
        auto opponent = config->getOpponents().front();
        config->setFight(opponent, player(), config->getWinRewards(*opponent));
        config->setResult(config->fighterLeft(), FightCause::KO);
        config->fightOver();
        auto navigation = std::make_shared<platform::ui::NavigationController>();
        // The last controller in the list is the one on top, so the purse is shown and the inbox
        // is the root.
        navigation->setViewControllers(
            {GameViewFactory::messagesView(), GameViewFactory::opponentView(config),
             GameViewFactory::purseViewWithConfig(config, false, true)},
            false);
        window->setRootViewController(navigation);
        advance(1.0);
    }
};

TEST_F(NightTest, ScorecardShowsTheRunningCardsAndRecordsTheDecisionOnce) {
    startCareer();
    auto config = proFight(-1);
    // Four rounds in which left lands nothing and right lands five punches in each, so the three
    // judges must all favour the player on the right.
    auto stats = record(*config, 4, 0, 5);
    auto* screen =
        showAlone<ScorecardViewController>(GameViewFactory::scorecardViewWithConfig(config, stats));
    ASSERT_NE(screen, nullptr);
    auto* tables = &top()->view();
    auto* t1 = dynamic_cast<TableView*>(tables->viewWithOutlet("tblRef1"));
    auto* t2 = dynamic_cast<TableView*>(tables->viewWithOutlet("tblRef2"));
    auto* t3 = dynamic_cast<TableView*>(tables->viewWithOutlet("tblRef3"));
    ASSERT_TRUE(t1 && t2 && t3);
    // Four rounds and two further rows. Rows count from 0, so row 3 below is the fourth and last
    // round.
    EXPECT_EQ(t1->numberOfRows(0), 6);
    const RefScorecard* judge = screen->scorecard()->getRefAtIndex(0);
    // The last round's running totals equal the totals row.
    window->layoutNow();
    EXPECT_EQ(labelText(t1->cellForRow({0, 3})->viewWithTag(ScorecardViewController::kTotalRightTag)),
              std::to_string(judge->getRightTotalScore()));
    // The content is made taller than six rows need, so that the tables have room to scroll.
    // Moving the middle one must then carry the other two to the same offset.
    t1->setContentSize({t1->bounds().size.width, 1000});
    t2->setContentSize({t2->bounds().size.width, 1000});
    t3->setContentSize({t3->bounds().size.width, 1000});
    t2->setContentOffset({0, 40});
    EXPECT_EQ(t1->contentOffset().y, 40);
    EXPECT_EQ(t3->contentOffset().y, 40);
    EXPECT_EQ(labelText(tables->viewWithOutlet("lblWinnerName")), config->fighterRight()->nameFull());
    // Showing the cards must not decide the fight. The result is written when the player
    // continues, and then as the judges' unanimous decision.
    EXPECT_FALSE(config->hasResult());
    ASSERT_TRUE(tapOutlet("btnContinue"));
    EXPECT_TRUE(config->didUserWin());
    EXPECT_EQ(config->fightCause(), FightCause::UD);
    advance(0.5);
    EXPECT_EQ(topClass(), "FightStatsViewController");
}

TEST_F(NightTest, ALevelCardIsADrawWithNoWinner) {
    startCareer();
    auto config = proFight(-1);
    // Twelve rounds without a hit score 8-8 on each card, so the sum is 0 and there is no winner.
    // The tables hold two rows more than the rounds, hence 14.
    auto stats = record(*config, 12, 0, 0);
    auto* screen =
        showAlone<ScorecardViewController>(GameViewFactory::scorecardViewWithConfig(config, stats));
    EXPECT_EQ(screen->roundCount() + 2, 14);
    EXPECT_EQ(labelText(top()->view().viewWithOutlet("lblWinnerName")),
              LanguageHelper::get("Scorecard_Draw"));
    screen->btnContinuePressed();
    EXPECT_EQ(config->winner(), nullptr);
    EXPECT_EQ(config->fightCause(), FightCause::SD);
    EXPECT_TRUE(config->didUserDraw());
}

TEST_F(NightTest, LookingAtTheJudgesNeverMovesTheGameStream) {
    startCareer();
    auto config = proFight(-1);
    auto stats = record(*config, 6, 1, 4);
    config->getScorecard(*stats);  // the judging itself is a game draw, made before
    // The stream is seeded after the judging, and the screen is then opened. If opening it drew
    // even one number, the next value would differ from the first one after a fresh seed of 77.
    platform::RandomSource::game().seed(77);
    auto* screen =
        showAlone<ScorecardViewController>(GameViewFactory::scorecardViewWithConfig(config, stats));
    ASSERT_NE(screen, nullptr);
    const uint32_t after = platform::RandomSource::game().next32();
    platform::RandomSource::game().seed(77);
    EXPECT_EQ(platform::RandomSource::game().next32(), after);
}

TEST_F(NightTest, StatisticsRecordOnceAndNextSettlesOnceThenOpensThePurse) {
    startCareer();
    auto config = proFight(-1);
    auto stats = record(*config, 3, 1, 4);
    config->setResult(config->fighterRight(), FightCause::TKO);
    // Reads the counter anew on each call. The entry may not exist before the first fight is
    // recorded, and that counts as 0.
    const auto haymakerHits = [this] {
        auto* entry = career().userStats()->getIntEntry(STAT_TYPE_BOXING, "STATS_BOXING_HAY_HIT");
        return entry ? entry->intValue() : 0;
    };
    const int64_t hitsBefore = haymakerHits();
    auto* screen = showAlone<FightStatsViewController>(GameViewFactory::fightStatsWithConfig(config, stats));
    ASSERT_NE(screen, nullptr);
    auto* table = dynamic_cast<TableView*>(top()->view().viewWithOutlet("tblStats"));
    EXPECT_EQ(table->numberOfRows(0), 3 + 4);
    screen->viewWillAppear(false);  // shown again: nothing more is recorded
    EXPECT_EQ(historyLength(), 1u);
    // Three rounds with four haymaker hits by the player make 12. Recording again on the second
    // appearance would make it 24.
    EXPECT_EQ(haymakerHits(), hitsBefore + 12);
    EXPECT_EQ(career().userStats()->fightHistoryStats().back()->result(), 1);
    // Taken before the first press, so the balance after both presses must have grown by one win
    // reward, not two.
    const int64_t balance = career().userFinance()->getBalance();
    ASSERT_TRUE(tapOutlet("btnBack"));
    screen->btnBackPressed();  // a second press settles nothing more
    EXPECT_TRUE(config->isFightOver());
    EXPECT_EQ(career().userFinance()->getBalance(), balance + config->winReward()->money());
    advance(0.5);
    auto* purse = topAs<PurseViewController>();
    ASSERT_NE(purse, nullptr);
    EXPECT_FALSE(purse->isEvent());
    // Once the fight is settled, nothing may be left held as unsettled, or it could be settled a
    // second time.
    EXPECT_FALSE(UnsettledFight::isHolding());
}

TEST_F(NightTest, BeatingTheHeadOfTheRosterShowsTheChampionBadge) {
    startCareer();
    auto config = std::make_shared<ProFightConfig>(career());
    // The front of the roster for the player's own class is its first boxer. Beating that one is
    // what sets the flag, which must then travel from the statistics screen to the purse.
    auto first = roster(player()->boxingClass()).front();
    config->setFight(first, player(), config->getWinRewards(*first));
    config->setResult(config->fighterRight(), FightCause::KO);
    auto* screen = showAlone<FightStatsViewController>(
        GameViewFactory::fightStatsWithConfig(config, record(*config, 2, 0, 3)));
    EXPECT_TRUE(screen->beatTheFirst());
    screen->btnBackPressed();
    advance(0.5);
    ASSERT_NE(topAs<PurseViewController>(), nullptr);
    EXPECT_TRUE(topAs<PurseViewController>()->showChamp());
}

TEST_F(NightTest, ThePurseCountsInOnTimeAndReturnsToTheInbox) {
    startCareer();
    auto config = proFight(-1);
    config->setResult(config->fighterLeft(), FightCause::KO);  // a loss: the lose purse
    config->fightOver();
    auto inbox = GameViewFactory::messagesView();
    auto navigation = std::make_shared<platform::ui::NavigationController>();
    navigation->setViewControllers({inbox, GameViewFactory::purseViewWithConfig(config, false, false)},
                                   false);
    window->setRootViewController(navigation);
    platform::RunLoop::main().post([] {});
    advance(0.01);
    // The view is held by reference, so it must not be used once the purse has left the stack;
    // after the last tap the test asks for class names instead.
    View& v = top()->view();
    const auto alpha = [&v](const char* outlet) { return v.viewWithOutlet(outlet)->alpha(); };
    EXPECT_EQ(labelText(v.viewWithOutlet("lblResult")), LanguageHelper::get("Purse_Loser"));
    // The waits add up from here: the money panel starts between 0.01 and 0.07 seconds, two shard
    // panels by 0.17, the third by 0.37, and the button appears by 0.53. Each stage is checked
    // before and after its start, so changing the timing means changing these steps together.
    EXPECT_EQ(alpha("moneyPanel"), 0);
    advance(0.06);
    EXPECT_GT(alpha("moneyPanel"), 0);
    EXPECT_EQ(alpha("shardOffPanel"), 0);
    advance(0.10);
    EXPECT_GT(alpha("shardOffPanel"), 0);
    EXPECT_GT(alpha("shardFitPanel"), 0);
    EXPECT_EQ(alpha("shardMedlaPanel"), 0);
    advance(0.20);
    EXPECT_GT(alpha("shardMedlaPanel"), 0);
    EXPECT_TRUE(v.viewWithOutlet("btnContinue")->isHidden());
    advance(0.16);
    EXPECT_FALSE(v.viewWithOutlet("btnContinue")->isHidden());
    EXPECT_TRUE(v.viewWithOutlet("imgChamp")->isHidden());
    // The amount counts up, so its final text is read after another second.
    advance(1.0);
    EXPECT_EQ(labelText(v.viewWithOutlet("lblMoney")), Helper::commasToMoney(config->loseReward()->money()));
    EXPECT_EQ(labelText(v.viewWithOutlet("lblShardMedal")), "-");
    ASSERT_TRUE(tapOutlet("btnContinue"));
    EXPECT_TRUE(lastEffectIs(SoundEffect::CashRegister));
    advance(0.3);
    // The purse stays for a moment after the tap: it is still on top at 0.3 seconds and gone by
    // 0.8.
    EXPECT_EQ(topClass(), "PurseViewController");
    advance(0.5);
    EXPECT_EQ(stackClasses(), (std::vector<std::string>{"MessagesViewController"}));
}

TEST_F(NightTest, AnEmptyPurseReturnsAtOnceAndAMissingTargetIsMadeAfresh) {
    // No hub below: the fight night's screens give way to a new hub.
    showEventPurseWithoutHub();
    // Counted before the tap, because the last effect alone could not show that no new one was
    // played.
    const size_t effects = effectsPlayed();
    ASSERT_TRUE(tapOutlet("btnContinue"));
    EXPECT_EQ(effectsPlayed(), effects);  // no purse, no cash register
    advance(0.5);
    // The opponent list goes together with the purse, and the new hub sits directly on the inbox.
    EXPECT_EQ(stackClasses(), (std::vector<std::string>{"MessagesViewController", "BoxingViewController"}));
}

TEST_F(NightTest, AHubThatCannotBeBuiltIsToldAndTheNightStays) {
    showEventPurseWithoutHub();
    // The storyboard is replaced after the purse is on screen. The hub is built when the player
    // continues, so that step meets the failure.
    installStoryboardWithout("Game2", {"BoxingViewController"});
    ASSERT_TRUE(tapOutlet("btnContinue"));
    advance(0.5);
    EXPECT_EQ(stackClasses(), (std::vector<std::string>{"MessagesViewController", "OpponentViewController",
                                                        "PurseViewController"}));
    // The cast also gives null when there is no popup, so the assertion covers both a missing
    // dialog and one of another kind.
    auto* dialog = dynamic_cast<GenericInfoViewController*>(popup());
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dialog->message().find("could not be opened"), std::string::npos);
}

// --- Week results ---

TEST_F(NightTest, WeekResultsGroupByClassAndAdvanceTheWeekOnce) {
    startCareer();
    auto top0 = roster(0).at(0), top1 = roster(0).at(1);
    auto legend0 = roster(7).at(0), legend1 = roster(7).at(1);
    // Class 7 is put first on purpose of the order check: the rows must come out by class, not in
    // the order given.
    std::vector<std::shared_ptr<Result>> results = {std::make_shared<Result>(7, legend0, legend1, 1, 0),
                                                    std::make_shared<Result>(0, top0, top1, 0, 4),
                                                    std::make_shared<Result>(0, top1, top0, -1, 2)};
    auto inbox = GameViewFactory::messagesView();
    auto navigation = std::make_shared<platform::ui::NavigationController>();
    navigation->setViewControllers({GameViewFactory::boxingView(), GameViewFactory::resultsView(results)},
                                   false);
    window->setRootViewController(navigation);
    idle();
    auto* screen = topAs<ResultsViewController>();
    ASSERT_NE(screen, nullptr);
    const auto& rows = screen->rows();
    // Two headers and three results: the header of class 0 at 0, its results at 1 and 2, the
    // header of class 7 at 3 and its result at 4.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].header, Helper::boxingClassToString(0).value_or("?"));
    EXPECT_EQ(rows[3].header, Helper::boxingClassToString(7).value_or("?"));
    const int32_t weeks = weeksPlayed();
    // Two taps before any time passes act like a hasty double tap. The second must neither advance
    // another week nor disturb the return to the hub.
    screen->tblTapped();
    screen->tblTapped();
    advance(0.5);
    EXPECT_EQ(weeksPlayed(), weeks + 1);
    EXPECT_EQ(topClass(), "BoxingViewController");
}

}  // namespace velmora::test
