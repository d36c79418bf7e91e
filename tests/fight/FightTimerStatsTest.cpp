// The round clock and the punch record.
#include <gtest/gtest.h>

#include "FightTestSupport.h"
#include "fight/FightStats.h"
#include "fight/FightTimer.h"

using namespace velmora;
using namespace velmora::test;

TEST(FightTimer, CountsDownDropsOvershootAndEndsAtTheLastRound) {
    FightTimer timer(3, 180);
    EXPECT_FALSE(timer.isFightFinished());
    timer.timeElpased(100);
    EXPECT_FLOAT_EQ(timer.getRoundCompletePercent(), 100.0f / 180);
    // 200 s have now been given to a round of 180. The clock stops at 0 and the 20 s too many are
    // lost, not taken from the next round.
    timer.timeElpased(100);
    EXPECT_TRUE(timer.isRoundFinished());
    EXPECT_FLOAT_EQ(timer.currentRoundDuration(), 0);
    timer.timeElpased(5);
    EXPECT_FLOAT_EQ(timer.currentRoundDuration(), 0);
    // The new round begins at its full 180 s, which shows that neither the overshoot nor the 5 s
    // after the bell was kept.
    timer.newRound();
    EXPECT_FLOAT_EQ(timer.currentRoundDuration(), 180);
    timer.newRound();
    timer.timeElpased(90);
    // True as soon as the last round is reached, here with 90 of its 180 s still to go. Whether
    // the bell has gone is a separate question, answered by isRoundFinished.
    EXPECT_TRUE(timer.isFightFinished());
    // Two full rounds of three and half of the third: 0.667 + 0.167 = 0.833.
    EXPECT_FLOAT_EQ(timer.getFightCompletePercent(), 2.0f / 3 + 0.5f / 3);
    timer.newRound();  // past the last round still counts as finished
    EXPECT_TRUE(timer.isFightFinished());
}

TEST(FightTimer, DegenerateBoutsStillEnd) {
    // A bout without rounds is given one, which is then the last, so a loop that waits for the end
    // of the fight cannot wait for ever.
    FightTimer none(0, 180);
    EXPECT_EQ(none.roundCount(), 1);
    EXPECT_TRUE(none.isFightFinished());
    FightTimer instant(4, 0);
    EXPECT_FLOAT_EQ(instant.getRoundCompletePercent(), 1);  // no 0 / 0
    // Even an empty step leaves a round of no length finished.
    instant.timeElpased(0);
    EXPECT_TRUE(instant.isRoundFinished());
    FightTimer negative(2, -5);
    EXPECT_FLOAT_EQ(negative.roundDuration(), 0);
}

TEST(FightTimer, ClockTexts) {
    // Fractions are cut off, never rounded up: 59.99 shows 59. From 60 s the text has minutes and
    // two digits of seconds, as in 1:05; below that it is the bare number of seconds.
    const std::vector<std::pair<double, const char*>> rows = {
        {180, "3:00"}, {120.5, "2:00"}, {65.7, "1:05"}, {60, "1:00"}, {59.99, "59"}, {0.4, "0"}, {0, "0"}};
    for (auto [seconds, text] : rows) EXPECT_EQ(FightTimer::getRoundTime(seconds), text) << seconds;
}

TEST(FightStats, RecordsPunchesByRoundTypeAndAttacker) {
    freshWorld();
    auto left = fighter("Left", false);
    auto right = fighter("Right", true);
    FightStats stats(left, right);
    ASSERT_EQ(stats.roundStats().size(), 1u);
    // A result holds the kind of defence, the damage and whether it was a knockdown. A blocked
    // punch can still do damage, and it counts toward the total.
    stats.punchWithFighter(*left, left->punchHook(), PunchResult(PunchResultType::Block, 7, false));
    stats.punchWithFighter(*left, left->punchHook(), PunchResult(PunchResultType::Evade, 0, false));
    stats.punchWithFighter(*left, left->punchJab(), PunchResult(PunchResultType::Hit, 12, true));
    stats.newRound();
    // Round 2 stays empty, so the totals for the fight must add up over a round with no punches in
    // it.
    stats.newRound();
    ASSERT_EQ(stats.roundStats().size(), 3u);
    stats.punchWithFighter(*right, right->punchHook(), PunchResult(PunchResultType::Roll, 9, false));
    stats.punchWithFighter(*left, left->punchHook(), PunchResult(PunchResultType::Miss, 0, false));

    const FighterStats& first = stats.roundStats()[0].leftStats();
    EXPECT_EQ(first.hook().blockCount(), 1);
    EXPECT_EQ(first.hook().blocksDmg(), 7);
    EXPECT_EQ(first.hook().evadeCount(), 1);
    // 7 from the blocked hook and 12 from the jab; the evaded hook adds nothing.
    EXPECT_EQ(first.getTotalDamage(), 19);
    EXPECT_EQ(first.knockdowns(), 1);  // scored by the attacker
    EXPECT_EQ(stats.roundStats()[0].rightStats().knockdowns(), 0);

    const PunchStats hooks = stats.getFightHookStats(*left);
    // The block and the evade of round 1 and the miss of round 3. The hook thrown by the right
    // fighter in round 3 is not among them.
    EXPECT_EQ(hooks.getTotalThrown(), 3);
    EXPECT_EQ(hooks.missedCount(), 1);
    EXPECT_EQ(stats.getFightHookStats(*right).rollsDmg(), 9);
    EXPECT_EQ(hooks.toDebugString(), "h:00 r:00 b: 1 e:01 m:01 - total :03 dmg:    7");
}

TEST(FightStats, StrangersWriteNothingAndForeignPunchesOnlyTheirKnockdown) {
    freshWorld();
    auto left = fighter("Left", false);
    auto right = fighter("Right", true);
    auto stranger = fighter("Stranger", false);
    FightStats stats(left, right);
    // The stranger belongs to neither side, so even the knockdown he scores is dropped.
    stats.punchWithFighter(*stranger, stranger->punchJab(), PunchResult(PunchResultType::Hit, 50, true));
    for (const FighterStats* side :
         {&stats.roundStats()[0].leftStats(), &stats.roundStats()[0].rightStats()}) {
        EXPECT_EQ(side->getTotalDamage(), 0);
        EXPECT_EQ(side->knockdowns(), 0);
        EXPECT_EQ(side->jab().getTotalThrown(), 0);
    }
    // A punch that is not the attacker's own has no type to count under, but the knockdown
    // it scored is still his.
    stats.punchWithFighter(*left, right->punchJab(), PunchResult(PunchResultType::Hit, 50, true));
    const RoundStats& round = stats.roundStats()[0];
    EXPECT_EQ(round.leftStats().knockdowns(), 1);
    EXPECT_EQ(round.leftStats().getTotalDamage(), 0);
    EXPECT_EQ(round.leftStats().jab().getTotalThrown(), 0);
    // The jab belongs to the right fighter, yet he gets neither the punch nor the knockdown:
    // credit follows the attacker that is passed in, not the owner of the punch.
    EXPECT_EQ(round.rightStats().knockdowns(), 0);
    EXPECT_EQ(round.rightStats().jab().getTotalThrown(), 0);
}
