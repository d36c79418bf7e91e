// The special-ability catalogue and the in-fight life of one special.
#include <gtest/gtest.h>

#include <set>

#include "career/SpecialAbilityHandler.h"
#include "fight/FighterSpecial.h"

using namespace velmora;

// The loop takes references because the lookup must return the address of the catalogue's own
// entry; a copy would fail the pointer comparison. The set's insert reports false for a type
// already seen, which catches duplicates.
TEST(SpecialAbilityHandler, HoldsEverySpecialOnceWithItsCosts) {
    SpecialAbilityHandler catalogue;
    ASSERT_EQ(catalogue.specials().size(), 58u);
    std::set<SpecialType> seen;
    for (const auto& s : catalogue.specials()) {
        EXPECT_TRUE(seen.insert(s.specialType()).second);
        EXPECT_FALSE(s.eventUnlock());
        EXPECT_TRUE(SpecialAbilityHandler::getSpecialKeyStem(s.specialType()).has_value());
        EXPECT_EQ(catalogue.getSpecialForType(s.specialType()), &s);
    }
    EXPECT_EQ(catalogue.totalMedalCost(), 370);
    EXPECT_EQ(catalogue.getSpecialForType(58), nullptr);
    const SpecialAbility* evade = catalogue.getSpecialForType(Special::Evade1);
    EXPECT_EQ(evade->medalCost(), 4);
    EXPECT_EQ(evade->inUseDuration(), 60);
    EXPECT_TRUE(evade->manualTrigger());
    // A duration of -1 means that no countdown applies.
    EXPECT_EQ(catalogue.getSpecialForType(Special::GetUp2)->inUseDuration(), -1);
    EXPECT_FALSE(catalogue.getSpecialForType(Special::GetUp2)->manualTrigger());
}

// Both cost bounds are inclusive, as asking for 10 to 10 still finds five. The 54 are the 58
// specials less the four career ones listed in the last loop.
TEST(SpecialAbilityHandler, ComputerEligibleSpecials) {
    SpecialAbilityHandler catalogue;
    EXPECT_EQ(catalogue.getCpuEligibleSpecialsWithMin(0, 20).size(), 54u);
    std::vector<SpecialType> tens;
    for (const auto& s : catalogue.getCpuEligibleSpecialsWithMin(10, 10)) tens.push_back(s.specialType());
    // The vector comparison checks order too, and the ids are not ascending, so sorting the result
    // would break this.
    EXPECT_EQ(tens, (std::vector<SpecialType>{47, 51, 49, 50, 55}));
    for (const auto& s : catalogue.getCpuEligibleSpecialsWithMin(0, 100))
        for (SpecialType careerOnly : {15, 23, 24, 25}) EXPECT_NE(s.specialType(), careerOnly);
}

// The flag selects the icon name ending in BW. Ids past the last special give nullopt, not an
// empty string.
TEST(SpecialAbilityHandler, IconsAndTextKeys) {
    EXPECT_EQ(SpecialAbilityHandler::getSpecialIcon(47, true), "SpecialSpeedBW");
    EXPECT_EQ(SpecialAbilityHandler::getSpecialIcon(3, false), "SpecialPreCharge");
    EXPECT_EQ(SpecialAbilityHandler::getSpecialIcon(57, false), "SpecialAddEnergy");
    EXPECT_EQ(SpecialAbilityHandler::getSpecialIcon(58, false), std::nullopt);
    EXPECT_EQ(SpecialAbilityHandler::getSpecialKeyStem(0), "PreChargeJab");
    EXPECT_EQ(SpecialAbilityHandler::getSpecialKeyStem(55), "Turtle2");
    EXPECT_EQ(SpecialAbilityHandler::getSpecialTitle(99), std::nullopt);
    EXPECT_EQ(SpecialAbilityHandler::getSpecialDesc(58), std::nullopt);
}

// A manual special goes from available to in use to used; a passive one is in use from its
// construction.
TEST(FighterSpecial, StatesOfManualAndPassiveSpecials) {
    FighterSpecial manual(Special::DblDamage, 15, true);
    EXPECT_TRUE(manual.isAvailable());
    manual.timeElapsed(100);  // an unfired special does not count down
    EXPECT_TRUE(manual.isAvailable());
    manual.use();
    EXPECT_TRUE(manual.isInUse());
    // 15 - 13 leaves 2, and the next 2 bring it to zero, which ends the use.
    manual.timeElapsed(13);
    EXPECT_FLOAT_EQ(manual.inUseTime(), 2);
    manual.timeElapsed(2);
    EXPECT_TRUE(manual.isUsed());
    manual.disable();
    EXPECT_EQ(manual.currentState(), SpecialState::Disabled);

    FighterSpecial instant(Special::HeadButt, -1, true);
    // With no duration to run, firing goes straight to used and skips the in-use state.
    instant.use();
    EXPECT_TRUE(instant.isUsed());

    FighterSpecial passive(Special::Fear, -1, false);
    EXPECT_TRUE(passive.isInUse());
    passive.timeElapsed(10000);
    EXPECT_TRUE(passive.isInUse());
    EXPECT_FLOAT_EQ(passive.inUseTime(), -1);
}
