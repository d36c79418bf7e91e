// The computer opponent: character by reputation, punch pacing and choice, and the specials
// it fires by need or by its schedule.
#include <gtest/gtest.h>

#include "FightTestSupport.h"
#include "fight/CpuAi.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// The specials are moved into the profile. Left out, the list is empty and the fighter has no
// special to choose.
std::shared_ptr<Fighter> withReputation(float reputation, std::vector<SpecialType> specials = {}) {
    auto p = profile("Brain", false, std::move(specials));
    p.reputation = reputation;
    return std::make_shared<Fighter>(p);
}

class CpuAiTest : public ::testing::Test {
protected:
    void SetUp() override { freshWorld(5); }
};

}  // namespace

// The four rows are the corners of reputation and energy. The first call with no time passed says
// yes and already loads the timer with the next wait. The two later calls then add up: for a wait
// of 0.75 they pass 0.7425 and 0.015, so the refused call must still have counted its time.
TEST_F(CpuAiTest, PacingByReputationAndEnergy) {
    struct Row {
        float reputation;
        float energyLeft;  // of 100
        float wait;
    };
    for (const Row& row : {Row{99, 100, 0.75f}, Row{0, 0, 12}, Row{0, 100, 2.25f}, Row{99, 0, 4}}) {
        auto f = withReputation(row.reputation);
        f->energy().removeEnergy(100 - row.energyLeft);
        CpuAi ai(f, fighter("Other", true));
        EXPECT_TRUE(ai.isPunchAllowed(0));  // the first frame may already decide
        EXPECT_NEAR(ai.punchTimer(), row.wait, 1e-4) << row.reputation << " " << row.energyLeft;
        EXPECT_FALSE(ai.isPunchAllowed(row.wait * 0.99f));
        EXPECT_TRUE(ai.isPunchAllowed(row.wait * 0.02f));
    }
}

TEST_F(CpuAiTest, CharacterStaysInItsRanges) {
    // A brain draws its character when it is built, so each round builds a new one. The bounds
    // hold for a reputation of 99 only.
    for (int i = 0; i < 200; ++i) {
        CpuAi ai(withReputation(99), fighter("Other", true));
        EXPECT_GE(ai.intelligencePercent(), 0.75f);
        EXPECT_LE(ai.intelligencePercent(), 1.0f);
        EXPECT_GE(ai.needDamagePercent(), 0.15f);
        EXPECT_LE(ai.needDamagePercent(), 0.3f);
        EXPECT_GE(ai.defeatPercent(), 0.1f);
        EXPECT_LE(ai.defeatPercent(), 0.25f);
        EXPECT_GE(ai.dueFraction(Special::Kidney), 0.05f);
        EXPECT_LE(ai.dueFraction(Special::Kidney), 0.3f);
    }
}

TEST_F(CpuAiTest, PicksOnlyChargedAffordablePunches) {
    auto f = withReputation(50);
    CpuAi ai(f, fighter("Other", true));
    EXPECT_EQ(ai.getNextPunch(), nullptr);
    f->punchHaymaker().makeAvailable();  // costs 15
    // Leaves 10 of 100 energy: too little for the charged haymaker at 15, enough for the jab at 3.
    f->energy().removeEnergy(90);
    EXPECT_EQ(ai.getNextPunch(), nullptr);
    f->punchJab().makeAvailable();  // costs 3
    // Repeated because one right pick could be luck while the haymaker is still charged.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(ai.getNextPunch(), &f->punchJab());
    // A brain with nothing ready still waits a whole reaction time.
    f->punchJab().throwPunch();
    EXPECT_EQ(ai.getPunch(0), nullptr);
    EXPECT_GT(ai.punchTimer(), 0);
}

TEST_F(CpuAiTest, NeedsComeFirstInTheirOrder) {
    auto f =
        withReputation(50, {Special::RecoverDmg2, Special::RecoverDmg4, Special::RecoverEng1, Special::Fear});
    auto o = fighter("Other", true);
    CpuAi ai(f, o);
    f->defense().removeDamagePercent(0.9f);  // 10 % health: below any need
    // Both health specials are ready and the weaker one was given first, so the order comes from
    // the brain and not from the fighter's list.
    EXPECT_EQ(ai.getSpecial(0, 0.5f, 0.5f)->specialType(), Special::RecoverDmg4);
    f->specials().getSpecial(Special::RecoverDmg4)->use();
    EXPECT_EQ(ai.getSpecial(0, 0.5f, 0.5f)->specialType(), Special::RecoverDmg2);
    f->specials().getSpecial(Special::RecoverDmg2)->use();
    // Health is still low, but both health specials are used up, so the need for energy gets its
    // turn.
    f->energy().removeEnergy(95);
    EXPECT_EQ(ai.getSpecial(0, 0.5f, 0.5f)->specialType(), Special::RecoverEng1);
    f->specials().getSpecial(Special::RecoverEng1)->use();
    EXPECT_EQ(ai.getSpecial(0, 0.5f, 0.5f), nullptr);  // a passive special is never chosen
}

TEST_F(CpuAiTest, ScheduledSpecialsWaitForTheirMomentAndWindow) {
    auto f = withReputation(50, {Special::SlowPunch1, Special::HeadButt});
    auto o = fighter("Other", true);
    CpuAi ai(f, o);
    // Due moments are shares of the whole fight and differ from brain to brain, so they are read
    // here and not written as constants.
    const float slowDue = ai.dueFraction(Special::SlowPunch1);
    const float headDue = ai.dueFraction(Special::HeadButt);
    // Not before its fraction of the fight, never in the first 1 % of a round.
    EXPECT_EQ(ai.getAiSpecialScheduled(std::min(slowDue, headDue) - 0.01f, 0.3f), nullptr);
    // With the whole fight behind it both specials are due, so only the start of the round can
    // hold them back.
    EXPECT_EQ(ai.getAiSpecialScheduled(1, 0.01f), nullptr);
    // Past both: the head butt comes first in the schedule; the slow punch only within its
    // window (at most half the round).
    FighterSpecial* head = ai.getAiSpecialScheduled(1, 0.6f);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->specialType(), Special::HeadButt);
    head->use();
    // The slow punch is still unused here. At 0.6 of the round its window has closed, and at 0.3
    // it is offered again.
    EXPECT_EQ(ai.getAiSpecialScheduled(1, 0.6f), nullptr);
    EXPECT_EQ(ai.getAiSpecialScheduled(1, 0.3f)->specialType(), Special::SlowPunch1);
}

TEST_F(CpuAiTest, ACleverBrainPairsItsBestDamageSpecial) {
    bool paired = false;
    for (int i = 0; i < 100 && !paired; ++i) {
        CpuAi ai(withReputation(99, {Special::Accuracy1, Special::QuadDamage, Special::DblDamage2}),
                 fighter("Other", true));
        const float due = ai.dueFraction(Special::Accuracy1);
        // Above 0.8 the quad damage is paired with the accuracy special, between 0.6 and 0.8 the
        // double damage. At reputation 99 the loop nearly always meets the first case soon.
        if (ai.intelligencePercent() > 0.8f) {
            EXPECT_NEAR(ai.dueFraction(Special::QuadDamage), due, 0.01f + 1e-6f);
            paired = true;
        } else if (ai.intelligencePercent() > 0.6f) {
            EXPECT_NEAR(ai.dueFraction(Special::DblDamage2), due, 0.01f + 1e-6f);
        }
    }
    // Without this the test could pass having never checked the quad damage pairing.
    EXPECT_TRUE(paired);
}
