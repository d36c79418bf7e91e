// The fight screen driven like a player in virtual time: the entrance and the first bell,
// the setting buttons, the count's pace, whole bouts to a decision and to a stoppage, and
// the faults of a bout whose screen goes or whose animations are cut short.
#include <gtest/gtest.h>

#include <climits>

#include "fightscreens/FightRoundImage.h"
#include "fightscreens/FightScreenFixture.h"
#include "fightscreens/KnockoutCountdown.h"
#include "platform/ui/Layer.h"

namespace velmora::test {
namespace {

using State = FightSession::State;

// Fighters that last a bout of short rounds without going down.
std::shared_ptr<Fighter> durable(const std::string& name, bool user) {
    auto p = profile(name, user);
    // Health is set on the profile because the Fighter is built from it on the next line. The
    // scripted bout needs both fighters standing at the end so that it goes to a decision.
    p.maxHealth = 100000;
    return std::make_shared<Fighter>(p);
}

// A computer that goes down at the first blows and stays down.
std::shared_ptr<Fighter> glassJaw() {
    auto p = profile("Cpu", false);
    p.maxHealth = 25;
    p.beatCount = 0;
    // Taken by reference, so the zero accuracy is written into p itself before the Fighter is made
    // from it.
    for (auto& punch : p.punches) punch.accuracy = 0;
    return std::make_shared<Fighter>(p);
}

TEST_F(FightScreenTest, TheEntranceShowsTheBoutAndTheFirstBellRingsTwoSecondsAfterAppearing) {
    showBout();
    EXPECT_EQ(text("lblLeftName"), "S. Cpu");
    EXPECT_EQ(text("lblRightName"), "S. User");
    EXPECT_EQ(text("lblGameSpeedValue"), "1x");
    EXPECT_EQ(text("lblAutoValue"), "No");
    EXPECT_EQ(text("lblVibrateValue"), "Yes");
    EXPECT_EQ(text("lblLeftEnergyTitle"), "Energy");
    EXPECT_EQ(engine->musicFile(), SoundEffectFactory::getMusicFilename(MusicTrack::Crowd));
    EXPECT_EQ(session().state(), State::Ready);

    // Stops 1 ms short of the bell, and the next step of 2 ms passes it, so the two checks pin the
    // bell to two seconds after appearing. The first whoosh belongs to the picture's arrival and
    // has already played; the second comes with the bell.
    advance(1.999);
    EXPECT_EQ(session().state(), State::Ready);
    EXPECT_EQ(played(SoundEffect::BellEnd), 0u);
    EXPECT_EQ(played(SoundEffect::Whoosh1), 1u);
    advance(0.002);
    EXPECT_EQ(session().state(), State::Running);
    EXPECT_EQ(played(SoundEffect::BellEnd), 1u);
    EXPECT_EQ(played(SoundEffect::Whoosh2), 1u);
    EXPECT_TRUE(screen().view().viewWithOutlet("btnRightJab")->isUserInteractionEnabled());

    // At 1x about half a second of the 60-second round has gone, and the clock already reads 59.
    advance(0.5);
    EXPECT_NE(text("lblLeftEnergyTitle"), "Energy");  // numbers from the first frame on
    EXPECT_EQ(text("lblRoundNo"), "Round 1");
    EXPECT_EQ(text("lblRoundTime"), "59");
}

TEST_F(FightScreenTest, TheHelpPanelComesFirstAndAtMostOnePerBout) {
    using Hidden = std::set<std::string>;
    // One row of the table: the panels the player has hidden, how many specials he brings, and the
    // key expected, or none.
    struct Case {
        Hidden hidden;
        size_t specials;
        std::optional<std::string> shown;
    };
    const std::string fight = FightViewController::kHelpFight, autoPlay = FightViewController::kHelpFightAuto,
                      special = FightViewController::kHelpFightSpecial;
    // The rows follow the order of preference: the fight panel, then the auto panel, then the
    // specials panel. The last is offered only to a player with specials, so the same two hidden
    // keys give nothing with 0 specials and the special key with 2.
    for (const Case& c :
         {Case{{}, 0, fight}, Case{{fight}, 0, autoPlay}, Case{{fight, autoPlay}, 0, std::nullopt},
          Case{{fight, autoPlay}, 2, special}, Case{{fight, autoPlay, special}, 2, std::nullopt}}) {
        // Stands in for the stored options, so the marks made in SetUp have no effect on the
        // table.
        auto hidden = [&](const std::string& key) { return c.hidden.count(key) > 0; };
        EXPECT_EQ(FightViewController::helpKeyToShow(hidden, c.specials), c.shown);
    }
}

TEST_F(FightScreenTest, AfterTheHelpPanelIsClosedTheRoundOnePictureStartsTheBout) {
    // SetUp has marked every panel as shown. Clearing that and marking two again leaves the
    // specials panel as the only candidate, which is why the player below is given a special.
    GameOptions::resetAll();
    for (const char* key : {FightViewController::kHelpFight, FightViewController::kHelpFightAuto})
        GameOptions::shownHelp(key);
    showBout(2, 60, {Special::RecoverEng1});
    ASSERT_NE(popup(), nullptr);
    // Well past the usual two seconds. With no bell and no whoosh by then, the entrance is shown
    // to wait for the panel, not merely to run beneath it.
    advance(5);
    EXPECT_EQ(session().state(), State::Ready);
    EXPECT_EQ(played(SoundEffect::Whoosh1), 0u);
    ASSERT_TRUE(tapOutlet("btnDismiss"));
    advance(2.5);
    EXPECT_EQ(session().state(), State::Running);
    EXPECT_EQ(played(SoundEffect::BellEnd), 1u);
}

TEST_F(FightScreenTest, TheSpeedButtonDoublesToThirtyTwoThenStartsAgain) {
    showBout();
    // Six taps make a full circle from 1x back to 1x, so the stored speed checked after the loop
    // is 1 again.
    for (const char* shown : {"2x", "4x", "8x", "16x", "32x", "1x"}) {
        const size_t clicks = played(SoundEffect::Click);
        ASSERT_TRUE(tapTag(FightViewController::kSpeedButtonTag));
        EXPECT_EQ(text("lblGameSpeedValue"), shown);
        EXPECT_EQ(played(SoundEffect::Click), clicks + 1);
    }
    EXPECT_EQ(settings().fightSpeed(), 1);
    ASSERT_TRUE(tapTag(FightViewController::kAutoButtonTag));
    EXPECT_TRUE(settings().fightAuto());
    EXPECT_EQ(text("lblAutoValue"), "Yes");
    ASSERT_TRUE(tapTag(FightViewController::kVibrateButtonTag));
    EXPECT_FALSE(settings().fightVibrate());
}

TEST_F(FightScreenTest, ADamagedStoredSpeedIsBroughtBackToTheListBeforeItDoubles) {
    struct Case {
        int stored;
        int next;
    };
    // A value off the list is first brought to a listed one and then stepped: 0 and -5 become 1
    // and give 2, 3 becomes 2 and gives 4, 33 becomes 32 and wraps to 1. Doubling INT_MAX or
    // INT_MIN directly would overflow.
    for (const Case c : {Case{1, 2}, Case{16, 32}, Case{32, 1}, Case{0, 2}, Case{-5, 2}, Case{3, 4},
                         Case{33, 1}, Case{INT_MAX, 1}, Case{INT_MIN, 2}})
        EXPECT_EQ(FightViewController::nextFightSpeed(c.stored), c.next) << c.stored;
}

TEST_F(FightScreenTest, TheCountKeepsThePaceOfTheSpeedSetting) {
    struct Case {
        int speed;
        double pace;
    };
    for (const Case c :
         {Case{1, 1.0}, Case{2, 1.0}, Case{4, 0.8}, Case{8, 0.6}, Case{16, 0.4}, Case{32, 0.4}}) {
        SCOPED_TRACE(c.speed);
        settings().setFightSpeed(c.speed);
        // Each case builds a new bout after its speed is stored. The long round keeps the closing
        // bell away from the count even at 32x.
        showBout(2, 600);
        advance(2.001);
        ASSERT_EQ(session().state(), State::Running);
        // The engine's log carries over from case to case, so an earlier "one" would otherwise be
        // counted here.
        engine->clearCalls();
        session().handleKnockdown(cpu());
        // Checks 2 ms either side of the first number. At 4x the pace is 0.8, so nothing is heard
        // at the delay plus 0.798 s and the voice has played at the delay plus 0.802 s.
        advance(FightSession::kCountDelay + c.pace - 0.002);
        EXPECT_EQ(played(SoundEffect::Count1), 0u);
        advance(0.004);
        EXPECT_EQ(played(SoundEffect::Count1), 1u);
    }
}

TEST_F(FightScreenTest, AWholeBoutToADecisionWithScriptedPresses) {
    settings().setFightSpeed(4);
    // Two rounds of 30 seconds would take 60 s at 1x, longer than the loop below allows; the 4x
    // setting lets the bout finish within it.
    showFight(bout(durable("Cpu", false), durable("User", true), 2, 30));
    // Held separately because the screen drops its session on leaving, and the punches are counted
    // after that.
    const auto stats = session().sharedFightStats();
    int taps = 0;
    // The top screen is tested before session() is used in the body, since session() dereferences
    // a pointer that is null once the fight screen has gone.
    for (double t = 0; t < 40 && topClass() == "FightViewController"; t += 0.25) {
        if (session().isRunning() && tapOutlet("btnRightJab")) ++taps;
        advance(0.25);
    }
    ASSERT_EQ(topClass(), "ScorecardViewController");
    EXPECT_GT(taps, 20);
    EXPECT_GT(stats->getFightJabStats(user()).getTotalThrown(), 0);  // presses reached the loop
    EXPECT_EQ(played(SoundEffect::BellEnd), 2u);                     // each round's picture ended once
    EXPECT_EQ(played(SoundEffect::BellStart), 2u);
    EXPECT_EQ(played(SoundEffect::Whoosh1), 2u);
    EXPECT_EQ(played(SoundEffect::Whoosh2), 2u);
    EXPECT_EQ(text("lblRoundNo"), "Round 2");
    EXPECT_EQ(text("lblRoundTime"), "0");
    EXPECT_NE(text("lblRightDmgCounter"), "--");
    EXPECT_EQ(screen().session(), nullptr);  // the screen let the bout go when it left
    EXPECT_NE(engine->musicFile(), SoundEffectFactory::getMusicFilename(MusicTrack::Crowd));
}

TEST_F(FightScreenTest, AStoppageThroughTheCountFadesTheBeatenFighterAndSkipsTheScorecard) {
    settings().setFightAuto(true);
    showFight(bout(glassJaw(), fighter("User", true), 2, 180));
    std::shared_ptr<KnockoutCountdown> count;
    // Steps of 1 ms catch the countdown almost as it starts; the checks below allow only 5 ms
    // around each number.
    for (double t = 0; t < 60 && !count; t += 0.001) {
        advance(0.001);
        count = screen().countdown();
    }
    ASSERT_TRUE(count);
    EXPECT_EQ(session().state(), State::Down);
    // Numbers one second apart with their voices; ten is the bell.
    auto& loop = platform::RunLoop::main();
    const double started = loop.now();
    for (int n = 1; n <= 10; ++n) {
        // Advances to a time measured from the start, not by a fixed second, so small errors do
        // not add up. For n = 3 the count still reads 2 at 2.995 s and reads 3 at 3.005 s.
        advance(started + n - 0.005 - loop.now());
        EXPECT_EQ(count->currentCount(), n - 1);
        advance(0.01);
        EXPECT_EQ(count->currentCount(), n);
    }
    EXPECT_EQ(played(SoundEffect::Count9), 1u);
    advance(0.8);
    EXPECT_TRUE(count->isFinished());
    // The fade: only the beaten fighter's face goes.
    auto* beaten = screen().faceContainer(FightSide::Left);
    auto* winner = screen().faceContainer(FightSide::Right);
    // Half a second in, the fade is still running and holds the screen in place; by 1.1 s the face
    // is fully transparent.
    advance(0.5);
    EXPECT_EQ(topClass(), "FightViewController");
    EXPECT_TRUE(beaten->layer().hasAnimations());
    advance(0.6);
    EXPECT_EQ(beaten->alpha(), 0);
    EXPECT_EQ(winner->alpha(), 1);
    idle();
    advance(0.3);
    EXPECT_EQ(topClass(), "FightStatsViewController");
    EXPECT_TRUE(config_->didUserWin());
}

// --- Faults ---

TEST_F(FightScreenTest, PressesOutsideARunningRoundNeverReachTheLoop) {
    showFight(bout(glassJaw(), fighter("User", true), 2, 60));
    const auto stats = session().sharedFightStats();
    const auto thrown = [&] { return stats->getFightJabStats(user()).getTotalThrown(); };
    auto pressJab = [&] {
        // Makes the jab ready and calls the handler directly, so neither a punch still recovering
        // nor a disabled button can be the reason that nothing is thrown.
        user().punchJab().makeAvailable();
        screen().punchPressed(FightSide::Right, PunchType::Jab);
    };
    pressJab();  // before the first bell
    advance(2.01);
    session().handleKnockdown(cpu());
    pressJab();  // during the count
    EXPECT_EQ(thrown(), 0);
    // The press is dropped silently, without the refusal sound.
    EXPECT_EQ(played(SoundEffect::No), 0u);
}

TEST_F(FightScreenTest, SpecialSlotsOnlyForThePlayersSideAndOnlyShownOnes) {
    showFight(
        bout(fighter("Cpu", false, {Special::RecoverEng1}), fighter("User", true, {Special::RecoverEng1})));
    advance(2.01);
    auto right = screen().getSpecialViews(FightSide::Right);
    auto left = screen().getSpecialViews(FightSide::Left);
    ASSERT_TRUE(right[0] && right[1] && left[0]);
    EXPECT_FALSE(right[0]->isHidden());
    EXPECT_TRUE(right[1]->isHidden());
    const size_t clicks = played(SoundEffect::Click);
    // Called directly, because a tap could not reach a hidden slot. Neither press may click or use
    // up a special.
    screen().btnSpecialPressed(*right[1]);  // hidden, no entry behind it
    screen().btnSpecialPressed(*left[0]);   // the computer's
    EXPECT_EQ(played(SoundEffect::Click), clicks);
    EXPECT_TRUE(cpu().specials().specials()[0].isAvailable());
    screen().btnSpecialPressed(*right[0]);
    EXPECT_EQ(played(SoundEffect::Click), clicks + 1);
    EXPECT_FALSE(user().specials().specials()[0].isAvailable());
}

TEST_F(FightScreenTest, ViewsAskedForAnotherBoutsFighterOrPunchAreNone) {
    showBout();
    auto stranger = fighter("Stranger", true);
    EXPECT_EQ(screen().getFighterAvatar(*stranger), nullptr);
    EXPECT_EQ(screen().getPunchButton(*stranger, stranger->punchJab()), nullptr);
    // A punch must belong to the fighter it is asked for: the computer's jab finds no button on
    // the player's side.
    EXPECT_EQ(screen().getPunchButton(user(), cpu().punchJab()), nullptr);
    EXPECT_NE(screen().getPunchButton(user(), user().punchHook()), nullptr);
    EXPECT_EQ(screen().getPunchButton(FightSide::Left, static_cast<PunchType>(7)), nullptr);
    // Cues about a stranger change nothing and end their blocks.
    int ended = 0;
    // Two of these four calls take an end block, and both blocks must still run, or a caller
    // waiting for one would never go on.
    screen().showPunchUnavailable(*stranger, stranger->punchJab());
    screen().showKnockdown(*stranger);
    screen().showKnockdownCount(*stranger, 10, 1.0f, [&] { ++ended; });
    screen().fadeOutLoser(*stranger, [&] { ++ended; });
    EXPECT_EQ(ended, 2);
}

TEST_F(FightScreenTest, ARoundPictureCutShortStartsTheBoutOnce) {
    showBout();
    // Halfway through the two-second picture. Removing its animations ends it early, and the bout
    // must start at once.
    advance(1.0);
    ASSERT_TRUE(screen().roundImage());
    screen().roundImage()->imageView().layer().removeAllAnimations();
    idle();
    EXPECT_EQ(session().state(), State::Running);
    // Runs past the moment the picture would have ended by itself, to show that the bell does not
    // ring a second time.
    advance(3);
    EXPECT_EQ(played(SoundEffect::BellEnd), 1u);
    EXPECT_EQ(played(SoundEffect::Whoosh2), 0u);
}

TEST_F(FightScreenTest, AFadeCutShortStillEndsTheBout) {
    settings().setFightAuto(true);
    showFight(bout(glassJaw(), fighter("User", true), 2, 180));
    for (double t = 0; t < 60 && session().state() != State::Stopped; t += 0.01) advance(0.01);
    ASSERT_EQ(session().state(), State::Stopped);
    // Cuts the fade while it is under way; the bout must still reach the statistics screen with
    // the player as winner.
    advance(0.3);
    screen().faceContainer(FightSide::Left)->layer().removeAllAnimations();
    idle();
    advance(0.3);
    EXPECT_EQ(topClass(), "FightStatsViewController");
    EXPECT_TRUE(config_->didUserWin());
}

TEST_F(FightScreenTest, TheScreenGoingMidCountStopsEverythingItStarted) {
    settings().setFightAuto(true);
    showFight(bout(glassJaw(), fighter("User", true), 2, 180));
    std::shared_ptr<KnockoutCountdown> count;
    for (double t = 0; t < 60 && !(count && count->currentCount() >= 3); t += 0.05) {
        advance(0.05);
        count = screen().countdown();
    }
    ASSERT_TRUE(count);
    // Weak, so that the test itself does not keep the session alive and hide a leak.
    std::weak_ptr<FightSession> bout = screen().session();
    CameraFlashHandler* flashes = screen().flashHandler();
    ASSERT_TRUE(flashes && flashes->isFlashing());

    // Back to the menu: another screen replaces the whole stack.
    window->setRootViewController(std::make_shared<platform::ui::NavigationController>());
    idle();
    EXPECT_TRUE(count->isFinished());
    EXPECT_TRUE(bout.expired());
    EXPECT_FALSE(flashes->isFlashing());
    // With the screen gone, half a minute of virtual time must add no call to the sound engine; a
    // timer left running would show up here.
    const size_t calls = engine->calls().size();
    advance(30);
    EXPECT_EQ(engine->calls().size(), calls);
    std::weak_ptr<FightViewController> gone = screen_;
    // Drops the fixture's own reference. If the screen outlives it, something it started, such as
    // a stored block, still holds it.
    screen_.reset();
    EXPECT_TRUE(gone.expired());
}

}  // namespace
}  // namespace velmora::test
