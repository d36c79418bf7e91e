// The fighter model: energy and charge, the defence draw, damage, knockdowns and getting up,
// and the specials that act through the fighter.
#include <gtest/gtest.h>

#include "FightTestSupport.h"
#include "foundation/HelperMaths.h"

using namespace velmora;
using namespace velmora::test;

namespace {

void fire(Fighter& f, SpecialType type) {
    // The lookup gives null for a special the fighter does not have. The assertion then leaves
    // only this helper, so the test goes on, marked as failed.
    FighterSpecial* s = f.specials().getSpecial(type);
    ASSERT_NE(s, nullptr);
    s->use();
}

class FighterTest : public ::testing::Test {
protected:
    // Tests that script no draws still get the same ones each time, from the default seed of 1.
    void SetUp() override { freshWorld(); }
};

}  // namespace

TEST_F(FighterTest, EnergyClampsAndPaysExactCost) {
    FighterEnergy energy(nullptr, 150, 100, 20, 30, 0);
    EXPECT_FLOAT_EQ(energy.getEnergyAsPercent(), 1.0f);  // the start may exceed capacity
    energy.timeElapsed(60);                              // the first change clamps it
    EXPECT_FLOAT_EQ(energy.total(), 100);
    energy.removeEnergy(90);
    energy.timeElapsed(20);  // 30 per minute
    // 100 - 90 leaves 10, and 20 s at 30 a minute add another 10.
    EXPECT_FLOAT_EQ(energy.total(), 20);
    // A punch that costs more than is left is refused whole, with nothing taken. A cost equal to
    // the total is accepted and brings it to exactly 0.
    EXPECT_FALSE(energy.throwPunch(20.5f));
    EXPECT_FLOAT_EQ(energy.total(), 20);
    EXPECT_TRUE(energy.throwPunch(20));
    EXPECT_FLOAT_EQ(energy.total(), 0);
    EXPECT_EQ(energy.getEnergyString(), "0");

    FighterEnergy none(nullptr, 10, 0, 0, 0, 0);
    EXPECT_EQ(none.getEnergyAsPercent(), 0);  // no capacity is no energy, not a NaN
}

TEST_F(FighterTest, ChargeStaysWithinItsSpeed) {
    // The last value is the time in seconds that a full charge takes, so a larger "speed" means a
    // slower punch. It starts empty.
    FighterPunch punch(PunchType::Hook, nullptr, 0.6f, 30, 8, 3);
    EXPECT_FALSE(punch.isAvailable());
    punch.addTime(2);
    EXPECT_FLOAT_EQ(punch.getAvailablePercent(), 2.0f / 3);
    // 2 + 5 would be 7, but the charge stops at 3, so waiting does not store up a second punch.
    punch.timeElapsed(5);
    EXPECT_TRUE(punch.isAvailable());
    EXPECT_FLOAT_EQ(punch.punchCurrentTime(), 3);
    // Takes off a whole charge. Together with the negative time below it shows that the charge
    // cannot drop under 0, where a punch would need longer than its full time.
    punch.addPercent(-1);
    EXPECT_FLOAT_EQ(punch.punchCurrentTime(), 0);
    punch.addTime(-4);
    EXPECT_FLOAT_EQ(punch.punchCurrentTime(), 0);

    FighterPunch instant(PunchType::Jab, nullptr, 1, 1, 1, 0);
    EXPECT_TRUE(instant.isAvailable());
    EXPECT_FLOAT_EQ(instant.getAvailablePercent(), 1);  // no division by a zero speed
}

TEST_F(FighterTest, TextsOfAPunch) {
    struct Row {
        float accuracy;
        const char* text;
    };
    // The percentage is taken in single precision: 0.3035f x 100 is 30.35 (30.4), not the
    // double 30.3499997 (30.3).
    for (const Row& row : {Row{1.0f, "100%"}, Row{0.333f, "33.3%"}, Row{0.75f, "75%"}, Row{0.755f, "75.5%"},
                           Row{0.3035f, "30.4%"}}) {
        FighterPunch punch(PunchType::Jab, nullptr, row.accuracy, 99.9f, 7.6f, 1);
        EXPECT_EQ(punch.getAccuracyString(), row.text);
        // Damage and energy are cut to whole numbers, 99.9 to 99 and 7.6 to 7, while accuracy is
        // rounded to one decimal and loses a trailing ".0".
        EXPECT_EQ(punch.getDamageString(), "99");
        EXPECT_EQ(punch.getEnergyString(), "7");
    }
}

// The defence draw for each punch type: u1 against the attacker's accuracy, then evade,
// block and roll in order.
TEST_F(FighterTest, DefenceDrawPerPunchType) {
    auto attacker = fighter("Left", false);
    auto defender = fighter("Right", true);  // evade 0.1, block 0.2, roll 0.2
    struct Row {
        std::vector<double> draws;
        PunchResultType expected;
    };
    for (PunchType type :
         {PunchType::Jab, PunchType::Cross, PunchType::Hook, PunchType::Uppercut, PunchType::Haymaker}) {
        const double a = attacker->punch(type).getAccuracy();
        // Each row holds just the draws that are used, since the first success ends the search.
        // For a hook with accuracy 0.6, 0.59 gets through, 0.5 fails to evade at 0.1, and 0.1
        // blocks at 0.2.
        const std::vector<Row> rows = {
            {{a + 0.01}, PunchResultType::Miss},
            {{a - 0.01, 0.05}, PunchResultType::Evade},
            {{a - 0.01, 0.5, 0.1}, PunchResultType::Block},
            {{a - 0.01, 0.5, 0.5, 0.1}, PunchResultType::Roll},
            {{a - 0.01, 0.5, 0.5, 0.5}, PunchResultType::Hit},
        };
        for (const Row& row : rows) {
            std::vector<uint32_t> draws;
            for (double u : row.draws) draws.push_back(drawFor(u));
            // Scripted anew for each row, so that every case starts at its own first draw.
            script(draws);
            EXPECT_EQ(defender->getDefenseAction(attacker->punch(type)), row.expected)
                << "punch " << static_cast<int>(type) << " first draw " << row.draws[0];
        }
    }
}

TEST_F(FighterTest, HitChanceIsTheProductOfTheOdds) {
    auto attacker = fighter("Left", false);
    auto defender = fighter("Right", true);
    int hits = 0;
    const int trials = 20000;
    for (int i = 0; i < trials; ++i)
        hits += defender->getDefenseAction(attacker->punchJab()) == PunchResultType::Hit;
    // To hit, the jab must be accurate and then get past evade, block and roll: 0.8 x 0.9 x 0.8 x
    // 0.8 = 0.461. The tolerance is over four standard deviations for 20000 trials.
    EXPECT_NEAR(hits / double(trials), 0.8 * 0.9 * 0.8 * 0.8, 0.015);
}

TEST_F(FighterTest, DamageByActionAndTheWholeNumberRecorded) {
    auto attacker = fighter("Left", false);
    auto defender = fighter("Right", true);
    FighterPunch& hay = attacker->punchHaymaker();  // damage 60
    struct Row {
        std::vector<uint32_t> draws;
        PunchResultType result;
        float damage;
    };
    // The last draw of a row that lands sets the share of the damage. At 0.5 a block lets through
    // 0.4 and a roll 0.75; a clean hit starts from 0.95 at draw 0. A miss needs only the first
    // draw.
    const std::vector<Row> rows = {
        {{drawFor(0.0), drawFor(0.5), drawFor(0.1), drawFor(0.5)}, PunchResultType::Block, 60 * 0.4f},
        {{drawFor(0.0), drawFor(0.5), drawFor(0.5), drawFor(0.1), drawFor(0.5)},
         PunchResultType::Roll,
         60 * 0.75f},
        {{drawFor(0.0), drawFor(0.5), drawFor(0.5), drawFor(0.5), drawFor(0.0)},
         PunchResultType::Hit,
         60 * 0.95f},
        {{drawFor(0.9)}, PunchResultType::Miss, 0},
    };
    for (const Row& row : rows) {
        // The same defender takes every row, so the loss is measured from here. Together they cost
        // 24 + 45 + 57 = 126 of 500 health, too little for a knockdown.
        const float before = defender->defense().currentDamage();
        script(row.draws);
        const PunchResult r = defender->defendPunch(hay, attacker->specials(), 2);
        EXPECT_EQ(r.result(), row.result);
        EXPECT_NEAR(before - defender->defense().currentDamage(), row.damage, 1e-3);
        // The tolerance of 1 is needed because the result holds a whole number, while the health
        // falls by the exact amount.
        EXPECT_NEAR(r.damage(), row.damage, 1.0);
        EXPECT_FALSE(r.knockdown());
    }
    // The health loses the exact amount; the result records the whole number below it.
    auto p = profile("Heavy", false);
    p.punches[0] = {1, 99.9f, 1, 1};
    Fighter heavy(p);
    const float before = defender->defense().currentDamage();
    // A last draw just under 1 gives practically the full damage of 99.9, where cutting to 99 and
    // rounding to 100 would differ.
    script({drawFor(0.0), drawFor(0.5), drawFor(0.5), drawFor(0.5), drawFor(0.9999999)});
    const PunchResult r = defender->defendPunch(heavy.punchJab(), heavy.specials(), 3);
    EXPECT_EQ(r.result(), PunchResultType::Hit);
    EXPECT_EQ(r.damage(), 99);
    EXPECT_NEAR(before - defender->defense().currentDamage(), 99.9, 0.01);
}

TEST_F(FighterTest, KnockdownOnlyByDamageAndGettingUpLeavesHealth) {
    auto p = profile("Down", true);
    p.knockdownRecovery = 0;  // an ability table that gives no recovery at all
    Fighter f(p);
    // Health of exactly 0 is already a knockdown. Further blows leave it at 0, so there is no debt
    // to make up when he gets up.
    f.defense().punched(500);  // exactly to 0
    EXPECT_TRUE(f.isKnockedDown());
    f.defense().punched(100);
    EXPECT_FLOAT_EQ(f.defense().currentDamage(), 0);
    const float beat = f.defense().beatCount();
    f.getUp();
    EXPECT_FALSE(f.isKnockedDown());
    EXPECT_GT(f.defense().currentDamage(), 0);  // never up with no health
    // Getting up cuts the chance to beat the next count to between 0.4 and 0.6 of what it was:
    // from 0.5 to somewhere between 0.2 and 0.3.
    EXPECT_GE(f.defense().beatCount(), beat * 0.4f);
    EXPECT_LE(f.defense().beatCount(), beat * 0.6f);
    // A recovery of nothing between rounds is no blow.
    f.defense().punched(1000);
    f.getUp();
    // Takes exactly the health he has left, so this way of losing health must floor him as well.
    f.defense().removeDamage(f.defense().currentDamage());
    ASSERT_TRUE(f.isKnockedDown());
    f.getUp();
    f.defense().addDamage(0);
    EXPECT_FALSE(f.isKnockedDown());
}

TEST_F(FighterTest, GetUpSpecialsSaveOneCountEach) {
    struct Row {
        SpecialType special;
        float health;
        float energy;
    };
    for (const Row& row : {Row{Special::GetUp, 0.3f, 0.15f}, Row{Special::GetUp2, 0.6f, 0.3f}}) {
        Fighter f(profile("Tough", true, {row.special}));
        f.energy().removeEnergy(100);
        f.defense().punched(1000);
        ASSERT_TRUE(f.isKnockedDown());
        script({drawFor(0.99)});  // a draw would fail the count: none may be taken
        EXPECT_TRUE(f.didBeatCount());
        f.getUp();
        // The usual knockdown recovery of 100 comes first and the special adds its share of 500:
        // 250 health for GetUp, 400 for GetUp2. The energy was at 0, so all of it comes from the
        // special.
        EXPECT_NEAR(f.defense().currentDamage(), 100 + 500 * row.health, 1e-3);
        EXPECT_NEAR(f.energy().total(), 100 * row.energy, 1e-3);
        EXPECT_TRUE(f.specials().getSpecial(row.special)->isUsed());
        // More than either recovery gave, so he is down again, now with his special used up and a
        // draw of 0.99 against him.
        f.defense().punched(1000);
        script({drawFor(0.99)});
        EXPECT_FALSE(f.didBeatCount());  // the second count is the fighter's own
    }
}

TEST_F(FighterTest, PunchModifiersOfTheAttackersSpecials) {
    struct Row {
        std::vector<SpecialType> specials;
        float accuracy, damage, energy;  // factors of the jab's base values (0.8, 10, 3)
    };
    // Two specials of a kind do not multiply. Damage1 with Damage2 turns 10 into 15, not 18.75,
    // and both energy specials together halve the cost.
    const std::vector<Row> rows = {
        {{}, 1, 1, 1},
        {{Special::Accuracy1}, 1.25f, 1, 1},
        {{Special::Accuracy1, Special::Accuracy2}, 1.25f, 1, 1},  // 0.8 x 1.5 capped at 1
        {{Special::Damage1}, 1, 1.25f, 1},
        {{Special::Damage2, Special::Damage1}, 1, 1.5f, 1},
        {{Special::Energy1}, 1, 1, 0.75f},
        {{Special::Energy1, Special::Energy2}, 1, 1, 0.5f},
    };
    for (const Row& row : rows) {
        Fighter f(profile("Mod", false, row.specials));
        for (SpecialType s : row.specials) fire(f, s);
        EXPECT_NEAR(f.punchJab().getAccuracy(), 0.8f * row.accuracy, 1e-5);
        EXPECT_NEAR(f.punchJab().getDamage(), 10 * row.damage, 1e-5);
        EXPECT_NEAR(f.punchJab().getEnergy(), 3 * row.energy, 1e-5);
    }
}

TEST_F(FighterTest, ChargingSpeedsOfBothSides) {
    struct Row {
        std::vector<SpecialType> own, opponent;
        float factor;
    };
    // Factors from the two corners do multiply. In the last row that is 3 x 0.5 x 0.95 = 1.425, so
    // 0.1 s charges like 0.1425 s. Speed1 with Speed2 gives 3, not 6.
    const std::vector<Row> rows = {
        {{}, {}, 1},
        {{Special::Speed1}, {}, 2},
        {{Special::Speed1, Special::Speed2}, {}, 3},
        {{}, {Special::SlowPunch1}, 0.5f},
        {{}, {Special::BelowPar1}, 0.95f},
        {{Special::Speed2}, {Special::SlowPunch1, Special::BelowPar1}, 3 * 0.5f * 0.95f},
    };
    for (const Row& row : rows) {
        Fighter f(profile("Own", false, row.own));
        Fighter o(profile("Opp", true, row.opponent));
        for (SpecialType s : row.own) fire(f, s);
        for (SpecialType s : row.opponent)
            if (o.specials().getSpecial(s)->isAvailable()) fire(o, s);
        f.timeElapsed(0.1f, o.specials());
        // The haymaker needs 6 s for a full charge, so even three times 0.1 s stays far from the
        // limit that would hide the factor.
        EXPECT_NEAR(f.punchHaymaker().punchCurrentTime(), 0.1f * row.factor, 1e-5);
        EXPECT_NEAR(f.energy().total(), 100, 1e-5);  // recovery adds nothing at full energy
    }
}

TEST_F(FighterTest, EvadeSpecialEvadesEverythingAndPaysTheEvadeRewards) {
    auto attacker = fighter("Left", false);
    Fighter f(profile("Dodger", true, {Special::Evade1, Special::EvadeEnergy, Special::EvadeEnergy2}));
    fire(f, Special::Evade1);
    f.energy().removeEnergy(50);
    f.defense().punched(100);
    // Nothing is scripted: with Evade1 in use the result must be an evade, whatever is drawn.
    const PunchResult r = f.defendPunch(attacker->punchHaymaker(), attacker->specials(), 1);
    EXPECT_EQ(r.result(), PunchResultType::Evade);
    EXPECT_EQ(r.damage(), 0);
    EXPECT_NEAR(f.energy().total(), 50 + 4 + 8, 1e-4);
    // 500 - 100 + 10: the evade pays back health as well as the 4 and 8 energy.
    EXPECT_NEAR(f.defense().currentDamage(), 400 + 10, 1e-4);
    // In use for 60 fight seconds, then used.
    f.timeElapsed(59.5f, attacker->specials());
    EXPECT_TRUE(f.specials().isSpecialInUse(Special::Evade1));
    f.timeElapsed(0.5f, attacker->specials());
    EXPECT_TRUE(f.specials().getSpecial(Special::Evade1)->isUsed());
}

TEST_F(FighterTest, DoubleAndQuadrupleDamageAndTheFirstRoundShell) {
    auto attacker = fighter("Left", false, {Special::DblDamage2, Special::QuadDamage2});
    fire(*attacker, Special::DblDamage2);
    fire(*attacker, Special::QuadDamage2);
    Fighter defender(profile("Shell", true, {Special::Turtle, Special::Turtle2}));
    // Hit draws, full damage 0.95 (u = 0), then 1 in 6 wins with 3, 1 in 10 with 5.
    const std::vector<uint32_t> hit = {
        drawFor(0.0), drawFor(0.5), drawFor(0.5), drawFor(0.5), drawFor(0.0), 3, 5};
    script(hit);
    float before = defender.defense().currentDamage();
    defender.defendPunch(attacker->punchJab(), attacker->specials(), 2);
    // 10 x 0.95 = 9.5, doubled and then quadrupled to 76. The argument 2 is the round, so the
    // shell specials do not help yet.
    EXPECT_NEAR(before - defender.defense().currentDamage(), 10 * 0.95 * 8, 1e-3);
    // The draws were spent by the first punch. The same list again makes the round the only
    // difference between the two blows.
    script(hit);
    before = defender.defense().currentDamage();
    defender.defendPunch(attacker->punchJab(), attacker->specials(), 1);
    // In round 1 both shells apply, one after the other: 76 x 0.8 x 0.6 = 36.48.
    EXPECT_NEAR(before - defender.defense().currentDamage(), 10 * 0.95 * 8 * 0.8 * 0.6, 1e-3);
}

TEST_F(FighterTest, CombosBuildUpsAndCounters) {
    Fighter f(profile("Combo", false, {Special::ComboJab, Special::BuildUpJabDmg}));
    f.punchJab().makeAvailable();
    script({2, drawFor(0.0)});  // the other punch, then its share of a charge
    // A landed jab does four things here: it empties its own charge, costs 3 energy, raises its
    // base damage from 10 to 11 and gives another punch part of a charge.
    f.throwPunch(f.punchJab(), PunchResult(PunchResultType::Hit, 10, false));
    EXPECT_FLOAT_EQ(f.punchJab().punchCurrentTime(), 0);
    EXPECT_FLOAT_EQ(f.energy().total(), 97);
    EXPECT_FLOAT_EQ(f.punchJab().getBaseDamage(), 11);
    // Others in order cross, hook, uppercut, haymaker: draw 2 picks the uppercut (speed 4).
    EXPECT_NEAR(f.punchUppercut().punchCurrentTime(), 0.05f * 4, 1e-5);
    // Build-ups stop at 2000, so a long run of landed punches cannot raise the damage without end.
    f.punchJab().incDamage(5000);
    EXPECT_FLOAT_EQ(f.punchJab().getBaseDamage(), 2000);

    for (auto& punch : f.punches()) punch.makeAvailable();
    // With every punch charged there is nothing for a counter to give, so null comes back and a
    // caller must check for it.
    EXPECT_EQ(f.counterAttack(), nullptr);
    f.punchHook().throwPunch();
    // Only the hook lacks charge, so it is the only possible choice, and it becomes ready at once
    // without waiting its 3 s.
    EXPECT_EQ(f.counterAttack(), &f.punchHook());
    EXPECT_TRUE(f.punchHook().isAvailable());
}

TEST_F(FighterTest, NewRoundRecoversAndPreCharges) {
    Fighter f(profile("Round", true, {Special::PreChargeCross}));
    f.startFight();
    EXPECT_TRUE(f.punchCross().isAvailable());
    EXPECT_FALSE(f.punchJab().isAvailable());
    f.defense().punched(300);
    f.energy().removeEnergy(90);
    f.punchJab().makeAvailable();
    // 500 - 300 + 20 gives 220 health and 100 - 90 + 20 gives 30 energy. The jab loses the charge
    // it had, while the cross is charged again by its special, not just at the start of the fight.
    f.newRound();
    EXPECT_FLOAT_EQ(f.defense().currentDamage(), 220);
    EXPECT_FLOAT_EQ(f.energy().total(), 30);
    EXPECT_FALSE(f.punchJab().isAvailable());
    EXPECT_TRUE(f.punchCross().isAvailable());
}

TEST_F(FighterTest, UnknownSpecialNumbersAreSkipped) {
    Fighter f(profile("Odd", true, {5, 99, 1000, Special::Fear}));
    // 5 and Fear are kept, 99 and 1000 are left out without an error. The size is asserted because
    // the lines below index into the list.
    ASSERT_EQ(f.specials().specials().size(), 2u);
    EXPECT_EQ(f.specials().specials()[0].specialType(), Special::Evade1);
    EXPECT_TRUE(f.specials().specials()[0].isAvailable());
    // Fear is in use from the start without being fired, while Evade1 waits as available.
    EXPECT_TRUE(f.specials().isSpecialInUse(Special::Fear));
    // Asking about an unknown number is allowed as well and gives false or null.
    EXPECT_FALSE(f.specials().isSpecialInUse(99));
    EXPECT_EQ(f.specials().getSpecialAvailable(99), nullptr);
}
