// The judges: ten-point rounds from knockdowns and damage, the bribe, and the verdicts.
#include <gtest/gtest.h>

#include "FightTestSupport.h"
#include "fight/FightStats.h"
#include "fight/Scorecard.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// All the damage goes into one jab hit, and zero damage records no punch at all. The knockdowns
// are those this side scored, not suffered: below, one knockdown in the first argument earns 10
// points.
FighterStats roundOf(int32_t damage, int32_t knockdowns) {
    FighterStats s;
    if (damage > 0) s.stats(PunchType::Jab).record(PunchResultType::Hit, damage);
    s.setKnockdowns(knockdowns);
    return s;
}

// A record of one round per row, each row the left and right damage and knockdowns.
struct RoundRow {
    int32_t leftDamage, leftKnockdowns, rightDamage, rightKnockdowns;
};

// Plays the rows into a FightStats as punches. A new FightStats already has its first round open,
// so newRound comes before the second row and later ones; calling it for row 0 too would leave an
// empty extra round for the judges to score.
FightStats record(const std::shared_ptr<Fighter>& left, const std::shared_ptr<Fighter>& right,
                  const std::vector<RoundRow>& rounds) {
    FightStats stats(left, right);
    for (size_t i = 0; i < rounds.size(); ++i) {
        if (i > 0) stats.newRound();
        const RoundRow& r = rounds[i];
        if (r.leftDamage)
            stats.punchWithFighter(*left, left->punchJab(),
                                   PunchResult(PunchResultType::Hit, r.leftDamage, false));
        if (r.rightDamage)
            stats.punchWithFighter(*right, right->punchJab(),
                                   PunchResult(PunchResultType::Hit, r.rightDamage, false));
        // A knockdown is entered as a missed cross with no damage and the flag set, so it raises
        // the knockdown count without moving the damage share.
        for (int k = 0; k < r.leftKnockdowns; ++k)
            stats.punchWithFighter(*left, left->punchCross(), PunchResult(PunchResultType::Miss, 0, true));
        for (int k = 0; k < r.rightKnockdowns; ++k)
            stats.punchWithFighter(*right, right->punchCross(), PunchResult(PunchResultType::Miss, 0, true));
    }
    return stats;
}

class ScorecardTest : public ::testing::Test {
protected:
    void SetUp() override { freshWorld(3); }
};

}  // namespace

// The points belong to the side passed first; the other side is there for comparison. Damage is
// judged by share with a random shift of at most 0.15, so a share of 1 stays at 0.85 or above and
// a share of 0 at 0.15 or below, too far from the middle for the shift to change the result.
TEST_F(ScorecardTest, RoundPointsByKnockdownsAndShare) {
    struct Row {
        int32_t damage, knockdowns, otherDamage, otherKnockdowns;
        // Equal bounds mean that chance must not change the points; 9 to 10 leaves the choice to
        // the draw.
        int32_t minPoints, maxPoints;
    };
    const std::vector<Row> rows = {
        {0, 0, 0, 0, 8, 8},      // nobody landed anything: 8, never a NaN share
        {100, 0, 0, 0, 10, 10},  // all the damage
        {0, 0, 100, 0, 8, 8},    // none of it
        {0, 1, 500, 0, 10, 10},  // a knockdown wins the round whatever the damage
        {500, 0, 0, 1, 9, 9},   {0, 0, 0, 2, 8, 8}, {50, 0, 50, 0, 9, 10},  // level: 9 or 10
    };
    // The score draws random noise, so a single pass could succeed by luck. Fifty passes per row
    // make a wrong band likely to show.
    for (const Row& r : rows)
        for (int i = 0; i < 50; ++i) {
            const int32_t points = Scorecard::calcRoundPoints(roundOf(r.damage, r.knockdowns),
                                                              roundOf(r.otherDamage, r.otherKnockdowns));
            EXPECT_GE(points, r.minPoints);
            EXPECT_LE(points, r.maxPoints);
        }
}

// Fixing the draws makes the noise exact. For u = 1/6 - 0.01 the noise is -0.15 + 0.047, which
// takes the share from 0.5 to 0.397, still a 9. The last two rows both land on 0.5 and differ in
// the second number alone, so that number decides between 9 and 10.
TEST_F(ScorecardTest, ShareBandsWithScriptedNoise) {
    // Share 0.5 (equal damage); noise u maps to -0.15 + 0.3u.
    const std::vector<std::pair<std::vector<uint32_t>, int32_t>> rows = {
        {{drawFor(0.0)}, 9},             // 0.35: 9
        {{drawFor(1.0 / 6 - 0.01)}, 9},  // just under 0.4
        {{drawFor(0.9)}, 10},            // 0.62: 10
        {{drawFor(0.5), 4}, 9},          // the middle band: 1 in 8 wins with 4
        {{drawFor(0.5), 3}, 10},
    };
    for (const auto& [draws, points] : rows) {
        script(draws);
        EXPECT_EQ(Scorecard::calcRoundPoints(roundOf(50, 0), roundOf(50, 0)), points);
    }
}

TEST_F(ScorecardTest, VerdictsAndCauses) {
    auto left = fighter("Left", false);
    auto right = fighter("Right", true);
    struct Row {
        std::vector<RoundRow> rounds;
        int32_t verdict;
        FightCause cause;
    };
    // These rows hold knockdowns or nothing at all, which score the same on any draw, so the three
    // judges must agree. The verdict adds -1 for a judge with left ahead and +1 for right: three
    // for left give -3.
    const std::vector<Row> rows = {
        {{{0, 1, 0, 0}, {0, 2, 0, 0}}, -3, FightCause::UD},
        {{{0, 0, 0, 1}}, 3, FightCause::UD},
        {{{0, 0, 0, 0}, {0, 0, 0, 0}}, 0, FightCause::SD},  // 8-8 rounds: a drawn decision
    };
    for (const Row& r : rows) {
        Scorecard card = Scorecard::buildFromStats(record(left, right, r.rounds), 3);
        EXPECT_EQ(card.getWinner(), r.verdict);
        EXPECT_EQ(card.getCause(), r.cause);
        for (const RefScorecard& ref : card.refScorecards()) EXPECT_EQ(ref.rounds().size(), r.rounds.size());
    }
    // The cause by the verdict sum alone: +-2 MD, +-1 SD (three judges).
    Scorecard split(3);
    // A card with no rounds sums to 0, and 0 is reported as SD, the same cause as a drawn
    // decision.
    EXPECT_EQ(split.getCause(), FightCause::SD);
}

// Here the scores are written straight onto the cards, left first, so judges can disagree without
// any draw. Row one is -1 - 1 + 1 = -1, a split; row two is 1 + 1 + 0 = 2, a majority.
TEST_F(ScorecardTest, MajoritySplitAndDrawFromTheCards) {
    struct Row {
        std::vector<std::pair<int, int>> judges;
        int32_t verdict;
        FightCause cause;
    };
    const std::vector<Row> rows = {
        {{{10, 9}, {10, 9}, {9, 10}}, -1, FightCause::SD},
        {{{9, 10}, {9, 10}, {10, 10}}, 2, FightCause::MD},
        {{{9, 10}, {10, 9}, {10, 10}}, 0, FightCause::SD},
        {{{9, 10}, {9, 10}, {9, 10}}, 3, FightCause::UD},
    };
    for (const Row& r : rows) {
        Scorecard c(3);
        for (int j = 0; j < 3; ++j)
            c.getRefAtIndex(j)->addScoreLeft(r.judges[static_cast<size_t>(j)].first,
                                             r.judges[static_cast<size_t>(j)].second);
        EXPECT_EQ(c.getWinner(), r.verdict);
        EXPECT_EQ(c.getCause(), r.cause);
    }
}

TEST_F(ScorecardTest, AtLeastTwoJudgesAndClampedRunningTotals) {
    Scorecard card(1);
    EXPECT_EQ(card.refScorecards().size(), 2u);
    EXPECT_EQ(card.getRefAtIndex(5), nullptr);
    RefScorecard ref;
    ref.addScoreLeft(10, 9);
    ref.addScoreLeft(8, 10);
    // The argument is a count of rounds, not an index: 0 adds nothing, 1 gives 10, and 2 gives 10
    // + 8 = 18.
    EXPECT_EQ(ref.getLeftTotalScoreToRound(0), 0);
    EXPECT_EQ(ref.getLeftTotalScoreToRound(1), 10);
    EXPECT_EQ(ref.getLeftTotalScoreToRound(2), ref.getLeftTotalScore());
    EXPECT_EQ(ref.getRightTotalScoreToRound(99), 19);  // beyond the rounds scored
    EXPECT_EQ(ref.getRightTotalScoreToRound(-3), 0);
    EXPECT_EQ(ref.toString(), "Round 1 - roundScore 10 -  9\nRound 2 - roundScore  8 - 10\n");
}

TEST_F(ScorecardTest, ABribedJudgeTurnsOnlyTheBribersLostRounds) {
    auto left = fighter("Left", false, {Special::JudgeBribe});
    auto right = fighter("Right", true);
    // Left loses every round 0 to 100 damage, and one round is level at 0-0.
    const std::vector<RoundRow> rounds = {{0, 0, 100, 0}, {0, 0, 100, 0}, {0, 0, 0, 0}};
    // Exactly one judge must turn whatever the draws, so the check is repeated over twenty seeds.
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        platform::RandomSource::game().seed(seed);
        Scorecard card = Scorecard::buildFromStats(record(left, right, rounds), 3);
        int turnedJudges = 0;
        for (const RefScorecard& ref : card.refScorecards()) {
            const auto& r = ref.rounds();
            // Left lands nothing in round one and an honest judge gives 8 for that, so a 10 there
            // marks the bribed judge. The later checks then demand that the same judge turned both
            // lost rounds.
            const bool turned = r[0].scoreLeft() == 10;
            turnedJudges += turned;
            for (int i = 0; i < 2; ++i) {
                if (turned) {
                    EXPECT_EQ(r[static_cast<size_t>(i)].scoreLeft(), 10);
                    EXPECT_GE(r[static_cast<size_t>(i)].scoreRight(), 8);
                    EXPECT_LE(r[static_cast<size_t>(i)].scoreRight(), 9);
                } else {
                    EXPECT_EQ(r[static_cast<size_t>(i)].scoreLeft(), 8);
                    EXPECT_EQ(r[static_cast<size_t>(i)].scoreRight(), 10);
                }
            }
            EXPECT_EQ(r[2].scoreLeft(), 8);  // the level round stays level
            EXPECT_EQ(r[2].scoreRight(), 8);
        }
        EXPECT_EQ(turnedJudges, 1);
    }
}
