// The fight loop: presses and their gates, the frame driver, knockdowns and counts,
// stoppages, the last bell, specials fired in a bout, and reproducible headless bouts.
#include <gtest/gtest.h>

#include <cmath>

#include "FightTestSupport.h"
#include "fight/DisplayLinkFrameDriver.h"
#include "fight/FightSession.h"
#include "fight/HeadlessBout.h"
#include "fight/RecordingFightDelegate.h"
#include "foundation/RunLoopDisplayLink.h"

using namespace velmora;
using namespace velmora::test;
using Op = RecordingFightDelegate::Op;

namespace {

// A frame driver that only counts; the test calls refresh itself.
class CountingDriver : public FrameDriver {
public:
    // Ignores the target, since the tests pass frames to the session themselves. A start while
    // already running is not counted, so `starts` is the number of changes from stopped to
    // running.
    void start(std::weak_ptr<DisplayLinkProtocol>) override {
        if (running) return;
        running = true;
        ++starts;
    }
    // Leaves `starts` alone, so a test can tell a restart (2) from a driver that was never stopped
    // (1).
    void stop() override { running = false; }
    bool isRunning() const override { return running; }
    bool running = false;
    int starts = 0;
};

// One bout with everything it needs. The computer is on the left and the player on the right, and
// config, delegate, driver and session are all held here, so a test can drop one of them with
// reset() and go on watching the others.
struct Bout {
    std::shared_ptr<TestFightConfig> config;
    std::shared_ptr<RecordingFightDelegate> delegate = std::make_shared<RecordingFightDelegate>(true);
    std::shared_ptr<FightSession> session;
    std::shared_ptr<CountingDriver> driver = std::make_shared<CountingDriver>();

    // Rounds last 180 fight seconds, the default of bout(). At speed 1 a second of runFor is a
    // second of fight time; at speed 32 a round takes 180 / 32 = 5.625 s.
    Bout(std::shared_ptr<Fighter> left, std::shared_ptr<Fighter> right, int rounds = 4, int speed = 1,
         bool autoPlay = false)
        : config(bout(std::move(left), std::move(right), rounds)) {
        session = FightSession::create(config, delegate);
        session->setSettings(FightSettings::fixed(speed, autoPlay));
        session->setFrameDriver(driver);
        // Settings and driver are in place before this call, which leaves the session Ready. The
        // bell itself is left to each test through startFight.
        session->initFight();
    }
    Fighter& cpu() { return *config->fighterLeft(); }
    Fighter& user() { return *config->fighterRight(); }
    // Frames of 1/60 s while the clock runs, the run loop's delayed steps otherwise.
    void runFor(double seconds) {
        // `running` is read again on each step, so a bell or knockdown in mid-run stops the frames
        // at once while the run loop goes on. When a delayed step restarts the driver, frames
        // resume within the same call.
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            if (driver->running) session->refresh(1.0 / 60);
            platform::RunLoop::main().advance(1.0 / 60);
        }
    }
};

class FightSessionTest : public ::testing::Test {
protected:
    // The run loop is reset along with the seed, so a delayed step left by one test cannot fire in
    // the next, and draws that are not scripted repeat from run to run.
    void SetUp() override { freshWorld(7); }
};

// A computer that cannot land anything and a player who cannot miss.
std::shared_ptr<Fighter> harmless(std::vector<SpecialType> specials = {}) {
    // The accuracies are changed in the profile, before the Fighter is built from it. Health,
    // defence and energy keep their middling values.
    auto p = profile("Cpu", false, std::move(specials));
    for (auto& punch : p.punches) punch.accuracy = 0;
    return std::make_shared<Fighter>(p);
}

}  // namespace

TEST_F(FightSessionTest, SetUpGivesTheFirstPictureInOrder) {
    Bout b(harmless(), fighter("User", true));
    const std::vector<std::string> expected = {"refreshGameSpeedButton",      "refreshAutoButton",
                                               "refreshVibrateButton",        "refreshLeftDetails S. Cpu",
                                               "refreshRightDetails S. User", "refreshAllSpecials YES"};
    // The whole log is compared, so an extra, missing or reordered call fails. The round details
    // are not among these entries and are checked by their count instead.
    EXPECT_EQ(b.delegate->log(), expected);
    EXPECT_EQ(b.delegate->count(Op::RefreshRoundDetails), 1);
    EXPECT_EQ(b.session->state(), FightSession::State::Ready);
    // Addresses are compared: the session must work on the very fighter the configuration holds,
    // or changes made through b.cpu() would not reach the fight.
    EXPECT_EQ(&b.session->cpuFighter(), &b.cpu());
}

TEST_F(FightSessionTest, PressesOutsideARunningRoundChangeNothing) {
    // Two rounds, so that the first bell leads to the picture between rounds and not to the
    // judges.
    Bout b(harmless(), fighter("User", true), 2);
    Fighter& user = b.user();
    // The jab is charged first, so an empty charge cannot be the reason why the press has no
    // effect.
    user.punchJab().makeAvailable();
    b.session->handlePunchPress(user, b.cpu(), user.punchJab());  // before the first bell
    b.session->startFight();
    b.session->handlePunchPress(b.cpu(), user, b.cpu().punchJab());  // the computer's button
    b.session->handlePunchPress(user, user, user.punchJab());        // not the opponent
    b.session->handlePunchPress(user, b.cpu(), b.cpu().punchJab());  // not his punch
    b.runFor(181);                                                   // round 1 ends; the round picture plays
    ASSERT_EQ(b.session->state(), FightSession::State::BetweenRounds);
    // Charged again, so that only the state between rounds can stop the next press.
    user.punchJab().makeAvailable();
    b.session->handlePunchPress(user, b.cpu(), user.punchJab());  // between rounds
    // These presses are ignored without a sound. That sets them apart from a press that is valid
    // but cannot be paid for, which gets the Refused cue in the next test.
    EXPECT_EQ(b.delegate->soundCount(FightSound::Refused), 0);
    EXPECT_EQ(b.session->fightStats()->getFightJabStats(user).getTotalThrown(), 0);
    EXPECT_TRUE(user.punchJab().isAvailable());
}

// The three reasons for a refusal come one after another, each with its own cue: no charge, too
// little energy, auto-play. The Refused count adds up over the test, so it reads 1, 2 and 3.
TEST_F(FightSessionTest, RefusedPressesAndAThrow) {
    Bout b(harmless(), fighter("User", true));
    b.session->startFight();
    Fighter& user = b.user();
    b.session->handlePunchPress(user, b.cpu(), user.punchHaymaker());  // not charged
    EXPECT_EQ(b.delegate->count(Op::ShowPunchUnavailable), 1);
    EXPECT_EQ(b.delegate->soundCount(FightSound::Refused), 1);

    user.punchHaymaker().makeAvailable();
    user.energy().removeEnergy(90);  // 10 left, the haymaker costs 15
    b.session->handlePunchPress(user, b.cpu(), user.punchHaymaker());
    EXPECT_EQ(b.delegate->count(Op::HighlightLabel), 1);
    EXPECT_EQ(b.delegate->soundCount(FightSound::Refused), 2);
    // A press refused for lack of energy costs nothing: the charge stays and the 10 energy is
    // untouched, so the player can throw as soon as he has recovered.
    EXPECT_TRUE(user.punchHaymaker().isAvailable());
    EXPECT_FLOAT_EQ(user.energy().total(), 10);

    user.punchJab().makeAvailable();
    b.session->handlePunchPress(user, b.cpu(), user.punchJab());
    EXPECT_FALSE(user.punchJab().isAvailable());
    // The jab costs 3, so 10 - 3 = 7. No frame has run since the energy was removed, so no
    // recovery is mixed into the figure.
    EXPECT_FLOAT_EQ(user.energy().total(), 7);
    EXPECT_EQ(b.session->fightStats()->getFightJabStats(user).getTotalThrown(), 1);
    // Still one after three presses: the button action belongs to a punch that is thrown, not to a
    // refused one.
    EXPECT_EQ(b.delegate->count(Op::ShowButtonAction), 1);

    // Auto-play on: every press of the player's buttons is refused with its cue.
    b.session->setSettings(FightSettings::fixed(1, true));
    // Charged, and with 7 energy against a cost of 3, so auto-play is the only thing left that can
    // refuse the jab.
    user.punchJab().makeAvailable();
    b.session->handlePunchPress(user, b.cpu(), user.punchJab());
    EXPECT_EQ(b.delegate->count(Op::FlashAutoPlayWarning), 1);
    EXPECT_EQ(b.delegate->soundCount(FightSound::Refused), 3);
    EXPECT_TRUE(user.punchJab().isAvailable());
}

TEST_F(FightSessionTest, OneDriverAtATime) {
    Bout b(harmless(), fighter("User", true));
    b.session->startFight();
    // startFight has already started the driver, so neither of these calls may start it again or
    // tell the delegate. A second driver would make the clock run at double pace.
    b.session->startDisplayLink();
    b.session->startDisplayLink();
    EXPECT_EQ(b.driver->starts, 1);
    EXPECT_EQ(b.delegate->count(Op::StartDisplayLink), 1);
    b.session->stopDisplayLink();
    // The second stop finds nothing running and must stay silent, so that start and stop messages
    // to the delegate remain paired.
    b.session->stopDisplayLink();
    EXPECT_EQ(b.delegate->count(Op::StopDisplayLink), 1);
    b.session->startDisplayLink();
    EXPECT_EQ(b.driver->starts, 2);
}

TEST_F(FightSessionTest, SpeedsAndCountPaces) {
    // A speed is brought down to the nearest power of two from 1 to 32: 3 gives 2, 5 gives 4, 31
    // gives 16. Zero and negative values give 1, and values above 32 give 32.
    const std::vector<std::pair<int, int>> speeds = {{-5, 1}, {0, 1},   {1, 1},   {2, 2},   {3, 2},  {5, 4},
                                                     {8, 8},  {16, 16}, {31, 16}, {32, 32}, {64, 32}};
    for (auto [given, used] : speeds) EXPECT_EQ(FightSettings::clampFightSpeed(given), used) << given;
    // Counts get quicker with the speed, but far less than the fight does: at speed 32 the pace is
    // 0.4, the same as at 16, so a count can still be followed.
    const std::vector<std::pair<int, float>> paces = {{1, 1.0f}, {2, 1.0f},  {4, 0.8f},
                                                      {8, 0.6f}, {16, 0.4f}, {32, 0.4f}};
    for (auto [speed, pace] : paces) EXPECT_FLOAT_EQ(FightSession::countPace(speed), pace) << speed;
}

TEST_F(FightSessionTest, AFrameCarriesBoundedFightTimeAndFearNeverFloors) {
    // One round at top speed, with both fear specials on the computer's side. Its punches cannot
    // land, so they play no part in what happens to the player's health.
    Bout b(harmless({Special::Fear, Special::Fear2}), fighter("User", true), 1, 32);
    b.session->startFight();
    // 500 - 240 leaves 260 of 500 health, which is the 52 %.
    b.user().defense().punched(240);  // 52 % left
    b.session->refresh(1e6);          // a huge stall
    // At speed 32 a frame of a million seconds would swallow the whole round. The session passes
    // on at most kMaxFrameFightSeconds of fight time, so that is all the clock loses.
    EXPECT_NEAR(b.session->fightTimer()->currentRoundDuration(), 180 - FightSession::kMaxFrameFightSeconds,
                1e-3);
    // Many capped frames in a row, because a limit that holds for a single frame could still let
    // the health creep down to a knockdown over several.
    for (int i = 0; i < 200; ++i) b.session->refresh(1e6);
    EXPECT_FALSE(b.user().isKnockedDown());
    EXPECT_GT(b.user().getDamagePercent(), 0.35f);
    b.session->refresh(std::nan(""));  // an undefined frame moves nothing
}

TEST_F(FightSessionTest, TheLastBellGoesToTheJudges) {
    Bout b(harmless(), fighter("User", true), 1, 32);
    b.session->startFight();
    // The round lasts 5.625 s at this speed, so 10 s takes in the bell. The player never presses
    // and the computer never lands, so no stoppage can come first.
    b.runFor(10);
    EXPECT_EQ(b.session->state(), FightSession::State::Decided);
    EXPECT_TRUE(b.delegate->scorecardShown());
    // The picture only announces a next round, and after the last bell there is none. For the same
    // reason no second round is opened in the statistics.
    EXPECT_EQ(b.delegate->count(Op::AnimateRoundImage), 0);
    EXPECT_EQ(b.session->fightStats()->roundStats().size(), 1u);
    EXPECT_FALSE(b.config->hasResult());  // the scorecard records a decision
    // The session leaves the result open when the judges are called. It is set only when the
    // caller hands the statistics to the configuration, so code that reads the result before this
    // step finds none.
    b.config->recordDecision(*b.session->fightStats());
    EXPECT_TRUE(b.config->hasResult());
}

TEST_F(FightSessionTest, RoundsRecoverAndReopenAfterThePicture) {
    Bout b(harmless(), fighter("User", true), 3, 32);
    b.session->startFight();
    // The bell goes at 5.625 s, so this stops just after it, while the picture still plays. The
    // clock and the statistics have already moved on to round 2 by then, before the state is
    // Running again.
    b.runFor(5.7);
    ASSERT_EQ(b.session->state(), FightSession::State::BetweenRounds);
    EXPECT_EQ(b.session->fightTimer()->currentRoundNo(), 2);
    EXPECT_EQ(b.session->fightStats()->roundStats().size(), 2u);
    EXPECT_EQ(b.delegate->soundCount(FightSound::RoundEnd), 1);
    b.runFor(1.5);
    EXPECT_EQ(b.session->state(), FightSession::State::Running);
    // Once for startFight and once for round 2, which opens only after the picture has ended.
    EXPECT_EQ(b.delegate->soundCount(FightSound::RoundBegin), 2);
    // Two more rounds take 11.25 s and one more picture comes between them, so 20 s is enough to
    // reach the end.
    b.runFor(20);
    EXPECT_EQ(b.session->state(), FightSession::State::Decided);
    EXPECT_EQ(b.session->fightTimer()->currentRoundNo(), 3);
}

TEST_F(FightSessionTest, KnockdownCountGetUpAndStoppage) {
    // A player who lands every punch for 300 against 500 health, and a computer that saves
    // its first count with its get-up special and cannot beat the second.
    auto p = profile("Cpu", false, {Special::GetUp});
    // With no chance of his own, the computer can beat a count only through the special. The first
    // count is then sure to be saved and the second sure to be lost.
    p.beatCount = 0;
    for (auto& punch : p.punches) punch.accuracy = 0;
    auto cpu = std::make_shared<Fighter>(p);
    auto u = profile("User", true);
    // The four values are accuracy, damage, energy cost and charging time. A clean hit takes at
    // least 95 % of 300, that is 285, so two of them bring down a fighter with 500 health.
    u.punches[0] = {1, 300, 1, 1};
    auto user = std::make_shared<Fighter>(u);
    Bout b(cpu, user, 4, 1);
    b.session->startFight();
    int presses = 0;
    // Blocks, rolls and evades are drawn at random, so the number of presses is open, and the
    // limit keeps a failure from looping for ever. No frame runs in here, so neither fighter
    // recovers between punches.
    while (!b.cpu().isKnockedDown() && presses < 200) {
        b.user().punchJab().makeAvailable();
        b.session->handlePunchPress(b.user(), b.cpu(), b.user().punchJab());
        ++presses;
    }
    ASSERT_TRUE(b.cpu().isKnockedDown());
    EXPECT_EQ(b.session->state(), FightSession::State::Down);
    // The driver is stopped for the count, so neither the round clock nor the charges move while
    // he is down.
    EXPECT_FALSE(b.driver->running);
    EXPECT_EQ(b.delegate->count(Op::ShowKnockdown), 1);
    // Presses while he is down do nothing.
    b.user().punchJab().makeAvailable();
    b.session->handlePunchPress(b.user(), b.cpu(), b.user().punchJab());
    EXPECT_TRUE(b.user().punchJab().isAvailable());

    // The count starts after a delay on the run loop, and at speed 1 that delay is longer than
    // 0.45 s.
    b.runFor(0.45);
    EXPECT_TRUE(b.delegate->countsShown().empty());
    // Covers the delay, the count, getting up and the restart of the clock, all in delayed steps
    // of the run loop.
    b.runFor(10);
    ASSERT_EQ(b.delegate->countsShown().size(), 1u);
    // A beaten count is shown as a number from 5 to 8. The full 10 is kept for a fighter who stays
    // down.
    EXPECT_GE(b.delegate->countsShown()[0], 5);
    EXPECT_LE(b.delegate->countsShown()[0], 8);
    EXPECT_EQ(b.delegate->count(Op::ShowGetUp), 1);
    EXPECT_FALSE(b.cpu().isKnockedDown());
    EXPECT_GT(b.cpu().defense().currentDamage(), 0);
    EXPECT_EQ(b.session->state(), FightSession::State::Running);
    // The computer on the left went down, but the knockdown is entered for the right side:
    // knockdowns are credited to the attacker.
    EXPECT_EQ(b.session->fightStats()->roundStats()[0].rightStats().knockdowns(), 1);

    // He got up with 100 + 500 x 0.3 = 250 health, so one clean hit of 285 or more is enough this
    // time. `presses` runs on from the first loop, hence the higher limit.
    while (!b.cpu().isKnockedDown() && presses < 400) {
        b.user().punchJab().makeAvailable();
        b.session->handlePunchPress(b.user(), b.cpu(), b.user().punchJab());
        ++presses;
    }
    b.runFor(15);
    ASSERT_EQ(b.delegate->countsShown().size(), 2u);
    EXPECT_EQ(b.delegate->countsShown()[1], 10);
    EXPECT_EQ(b.session->state(), FightSession::State::Stopped);
    EXPECT_TRUE(b.delegate->fightStatsShown());
    EXPECT_EQ(b.config->winner(), b.config->fighterRight());
    // The cause is drawn at random when the fight is stopped, so each of the three is accepted
    // here. StoppageCauseDraws checks the draw itself.
    const FightCause cause = b.config->fightCause();
    EXPECT_TRUE(cause == FightCause::KO || cause == FightCause::TKO || cause == FightCause::RTD);
    EXPECT_TRUE(b.config->didUserWin());
}

TEST_F(FightSessionTest, StoppageCauseDraws) {
    // The rows lie close to both sides of each border: KO gives way to TKO between 0.47 and 0.481,
    // and TKO to RTD between 0.91 and 0.921.
    const std::vector<std::pair<double, FightCause>> rows = {
        {0.0, FightCause::KO},   {0.47, FightCause::KO},   {0.481, FightCause::TKO},
        {0.91, FightCause::TKO}, {0.921, FightCause::RTD}, {0.999, FightCause::RTD}};
    for (auto [u, cause] : rows) {
        script({drawFor(u)});
        EXPECT_EQ(FightSession::getCauseType(), cause) << u;
    }
}

TEST_F(FightSessionTest, DelayedStepsNeverReachAGoneSessionOrScreen) {
    auto u = profile("User", true);
    // Accuracy 1 against a defender with no evade, block or roll, and 5000 damage against 500
    // health: the first press is sure to knock him down, whatever is drawn.
    u.punches[0] = {1, 5000, 1, 1};
    auto p = profile("Cpu", false);
    p.evade = p.block = p.roll = 0;
    {
        Bout b(std::make_shared<Fighter>(p), std::make_shared<Fighter>(u));
        b.session->startFight();
        b.user().punchJab().makeAvailable();
        b.session->handlePunchPress(b.user(), b.cpu(), b.user().punchJab());
        ASSERT_EQ(b.session->state(), FightSession::State::Down);
        // The count is already waiting on the run loop here. The delegate stays with the Bout, so
        // a step that still ran would leave a count in it.
        b.session.reset();  // the screen goes away with its loop during the count's delay
        platform::RunLoop::main().advance(30);
        EXPECT_TRUE(b.delegate->countsShown().empty());
    }
    {
        Bout b(std::make_shared<Fighter>(p), std::make_shared<Fighter>(u));
        b.session->startFight();
        b.user().punchJab().makeAvailable();
        b.session->handlePunchPress(b.user(), b.cpu(), b.user().punchJab());
        // Now the session lives on and must cope without its delegate. A count nobody can see is
        // dropped, not played to its end, so the state is still Down after 30 s.
        b.delegate.reset();  // the screen goes, the loop stays
        platform::RunLoop::main().advance(30);
        EXPECT_EQ(b.session->state(), FightSession::State::Down);
    }
}

TEST_F(FightSessionTest, SpecialsFiredInABout) {
    struct Row {
        SpecialType special;
        float userHealth, userEnergy;  // fractions after firing, from 0.5 and 0.5
        bool opponentHurt, opponentTired, opponentUncharged;
    };
    const std::vector<Row> rows = {
        {Special::WindOpponent, 0.5f, 0.5f, false, false, true},
        {Special::RecoverDmg1, 0.6f, 0.5f, false, false, false},
        {Special::RecoverDmg3, 0.8f, 0.5f, false, false, false},
        {Special::RecoverDmg4, 0.9f, 0.5f, false, false, false},
        {Special::RecoverEng2, 0.5f, 0.7f, false, false, false},
        {Special::RecoverEng4, 0.5f, 0.9f, false, false, false},
        {Special::HeadButt, 0.5f, 0.5f, true, false, false},
        {Special::Kidney, 0.5f, 0.5f, false, true, false},
        {Special::LowBlow, 0.5f, 0.5f, true, false, true},
    };
    for (const Row& row : rows) {
        // A fresh bout for each row, because a special is spent by firing. Fear is added to every
        // player as the passive special whose press must do nothing.
        Bout b(harmless(), fighter("User", true, {row.special, Special::Fear}));
        b.session->startFight();
        Fighter& user = b.user();
        // Both start at one half, so a recovery has room to show: RecoverDmg1 takes the health
        // from 0.5 to 0.6. No frame runs after this, so natural recovery cannot blur the
        // fractions.
        user.defense().removeDamagePercent(0.5f);
        user.energy().removeEnergy(50);
        // The opponent's punches are charged first, otherwise a special that empties them could
        // not be told from one that leaves them alone.
        for (auto& punch : b.cpu().punches()) punch.makeAvailable();
        FighterSpecial* passive = user.specials().getSpecial(Special::Fear);
        b.session->handleSpecialPress(user, b.cpu(), passive);  // a passive special is never fired
        EXPECT_EQ(b.delegate->soundCount(FightSound::Click), 0);
        FighterSpecial* special = user.specials().getSpecial(row.special);
        b.session->handleSpecialPress(user, b.cpu(), special);
        EXPECT_EQ(b.delegate->soundCount(FightSound::Click), 1);
        EXPECT_TRUE(special->isUsed()) << row.special;
        EXPECT_NEAR(user.getDamagePercent(), row.userHealth, 1e-5) << row.special;
        EXPECT_NEAR(user.energy().getEnergyAsPercent(), row.userEnergy, 1e-5) << row.special;
        // The flags are compared for equality, so a row with false also proves that the special
        // spares the opponent's health, energy or charge.
        EXPECT_EQ(b.cpu().getDamagePercent() < 0.95f, row.opponentHurt) << row.special;
        EXPECT_EQ(b.cpu().energy().getEnergyAsPercent() < 0.76f, row.opponentTired) << row.special;
        EXPECT_EQ(b.cpu().punchJab().getAvailablePercent() == 0, row.opponentUncharged) << row.special;
        b.session->handleSpecialPress(user, b.cpu(), special);  // fired once only
        EXPECT_EQ(b.delegate->soundCount(FightSound::Click), 1);
    }
}

TEST_F(FightSessionTest, InUseSpecialsCountDownOnlyWithTheClock) {
    Bout b(harmless(), fighter("User", true, {Special::DblDamage}), 2, 1);
    b.session->startFight();
    // Leaves 10 s of round 1 at speed 1. A special that lasts 15 s and is fired here must
    // therefore run over the bell.
    b.runFor(170);
    FighterSpecial* special = b.user().specials().getSpecial(Special::DblDamage);
    b.session->handleSpecialPress(b.user(), b.cpu(), special);
    ASSERT_TRUE(special->isInUse());
    b.runFor(10.5);  // the round ends with about 5 of its 15 seconds left
    ASSERT_EQ(b.session->state(), FightSession::State::BetweenRounds);
    const float left = special->inUseTime();
    EXPECT_GT(left, 4);
    EXPECT_LT(left, 6);
    b.runFor(0.5);  // the round picture: no fight time passes
    EXPECT_FLOAT_EQ(special->inUseTime(), left);
    // The rest of the picture passes first, then round 2 has to use up the remaining 5 s or so.
    // The special runs on over the break and is not renewed by the new round.
    b.runFor(6.5);
    EXPECT_TRUE(special->isUsed());
}

TEST_F(FightSessionTest, SeededBoutsAreReproducible) {
    auto run = [](uint64_t seed) {
        // Seed, run loop and fighters are all made anew inside the lambda. Anything carried over
        // from an earlier run would make two runs with the same seed differ.
        freshWorld(seed);
        auto config =
            bout(fighter("Cpu", false, {Special::Evade1, Special::HeadButt, Special::Fear}),
                 fighter("User", true, {Special::RecoverDmg2, Special::Damage1, Special::GetUp}), 6);
        HeadlessBout headless(config, {1.0 / 60, 32, false, false});
        auto outcome = headless.run();
        EXPECT_TRUE(outcome.finished);
        return std::make_tuple(outcome.digest, outcome.verdict, outcome.knockdowns, outcome.frames,
                               static_cast<int>(config->fightCause()), config->didUserWin());
    };
    EXPECT_EQ(run(11), run(11));
    EXPECT_EQ(run(12), run(12));
    // Only the digest is compared here: two different bouts may well share a verdict, a cause or
    // even a number of knockdowns.
    EXPECT_NE(std::get<0>(run(11)), std::get<0>(run(12)));
}

TEST_F(FightSessionTest, ADisplayLinkDrivesABoutAndNeverOutlivesItsLoop) {
    int links = 0;
    // The factory counts how often the driver asks for a link. One must serve the whole bout,
    // however often the clock is stopped and started again.
    auto driver = std::make_shared<DisplayLinkFrameDriver>([&links](DisplayLinkProtocol& target) {
        ++links;
        return std::make_unique<RunLoopDisplayLink>(target);
    });
    auto delegate = std::make_shared<RecordingFightDelegate>();
    auto config = bout(harmless(), fighter("User", true), 2);
    auto session = FightSession::create(config, delegate);
    session->setSettings(FightSettings::fixed(32, true));
    session->setFrameDriver(driver);
    session->initFight();
    session->startFight();
    driver->start(session);  // a second start changes nothing
    // Two rounds take 11.25 s at speed 32, which leaves over 8 s for the break and for counts.
    // Auto-play throws the player's punches, so knockdowns are possible.
    platform::RunLoop::main().advance(20);
    EXPECT_TRUE(delegate->ended());  // by the judges or a stoppage
    EXPECT_EQ(links, 1);
    EXPECT_FALSE(driver->isRunning());

    // A loop dropped while its link runs is never called again.
    auto second = FightSession::create(bout(harmless(), fighter("User", true)), delegate);
    second->setSettings(FightSettings::fixed(32, true));
    auto link = std::make_shared<DisplayLinkFrameDriver>(
        [](DisplayLinkProtocol& target) { return std::make_unique<RunLoopDisplayLink>(target); });
    second->setFrameDriver(link);
    second->initFight();
    second->startFight();
    // Lets the link deliver frames for a while, so that it is in full use when the session is
    // dropped.
    platform::RunLoop::main().advance(1);
    std::weak_ptr<FightSession> gone = second;
    second.reset();
    // Proves that nothing else owns the session: neither the driver, which is still held by
    // `link`, nor a step waiting on the run loop may keep it alive.
    EXPECT_TRUE(gone.expired());
    platform::RunLoop::main().advance(5);  // frames keep coming to a target that is gone
}

TEST_F(FightSessionTest, AKnockdownAtTheLastBellIsCountedBeforeTheJudges) {
    auto p = profile("Cpu", false, {Special::GetUp});
    // The blow must land and the count must be beaten, both without luck: the defence is zero and
    // the get-up special saves the first count.
    p.evade = p.block = p.roll = 0;
    for (auto& punch : p.punches) punch.accuracy = 0;
    auto u = profile("User", true);
    u.punches[0] = {1, 5000, 1, 1};
    Bout b(std::make_shared<Fighter>(p), std::make_shared<Fighter>(u), 1, 1);
    b.session->startFight();
    // Stops about 0.05 s before the bell, so the knockdown falls into the last moment of the only
    // round.
    b.runFor(179.95);
    ASSERT_EQ(b.session->state(), FightSession::State::Running);
    b.user().punchJab().makeAvailable();
    b.session->handlePunchPress(b.user(), b.cpu(), b.user().punchJab());
    ASSERT_EQ(b.session->state(), FightSession::State::Down);
    // Four times what was left on the clock. If frames still reached the timer during the count,
    // the round would be over by now.
    b.runFor(0.2);  // the clock is stopped: the round cannot end under the count
    EXPECT_FALSE(b.session->fightTimer()->isRoundFinished());
    // Long enough for the count, getting up and the last 0.05 s of the round. The bout then ends
    // with the judges and not as a stoppage.
    b.runFor(12);
    ASSERT_EQ(b.delegate->countsShown().size(), 1u);
    EXPECT_FALSE(b.cpu().isKnockedDown());
    EXPECT_EQ(b.session->state(), FightSession::State::Decided);
    EXPECT_TRUE(b.delegate->scorecardShown());
}
