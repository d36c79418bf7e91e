// One entry of the special-ability catalogue: what a special costs in medals, how long it
// stays in use once fired (fight seconds, -1 for none) and whether it is fired by hand.
#pragma once
#include <cstdint>

namespace velmora {

// The number of a special ability, 0 to 57; the number is what a boxer stores.
using SpecialType = uint64_t;

// Named numbers of the 58 specials, so fight and career code reads as the game talks.
namespace Special {
constexpr SpecialType PreChargeJab = 0, PreChargeCross = 1, PreChargeHook = 2, PreChargeUppercut = 3,
                      PreChargeHaymaker = 4, Evade1 = 5, Accuracy1 = 6, Damage1 = 7, Energy1 = 8, Speed1 = 9,
                      SlowPunch1 = 10, BelowPar1 = 11, WindOpponent = 12, DblDamage = 13, QuadDamage = 14,
                      ProtectAll = 15, RecoverDmg1 = 16, RecoverDmg2 = 17, RecoverDmg3 = 18, RecoverEng1 = 19,
                      RecoverEng2 = 20, RecoverEng3 = 21, GetUp = 22, Consolation = 23, BonusShards = 24,
                      BonusMedal = 25, Fear = 26, JudgeBribe = 27, EvadeEnergy = 28, ComboJab = 29,
                      ComboCross = 30, ComboHook = 31, ComboUpper = 32, ComboHay = 33, BuildUpJabDmg = 34,
                      BuildUpCrossDmg = 35, BuildUpHookDmg = 36, BuildUpUpperDmg = 37, BuildUpHayDmg = 38,
                      HeadButt = 39, Kidney = 40, LowBlow = 41, Counter1 = 42, Counter2 = 43, Accuracy2 = 44,
                      Damage2 = 45, Energy2 = 46, Speed2 = 47, GetUp2 = 48, Fear2 = 49, EvadeEnergy2 = 50,
                      DblDamage2 = 51, QuadDamage2 = 52, Counter3 = 53, Turtle = 54, Turtle2 = 55,
                      RecoverDmg4 = 56, RecoverEng4 = 57;
// One past the highest number.
constexpr SpecialType Count = 58;
}  // namespace Special

class SpecialAbility {
public:
    SpecialAbility(SpecialType type, int32_t cost, int32_t inUseDuration, bool manual, bool eventUnlock);
    // No in-use time (-1), not an event unlock.
    SpecialAbility(SpecialType type, int32_t cost, bool manual);
    // Not an event unlock.
    SpecialAbility(SpecialType type, int32_t cost, int32_t inUseDuration, bool manual);

    SpecialType specialType() const { return specialType_; }
    int32_t medalCost() const { return medalCost_; }
    int32_t inUseDuration() const { return inUseDuration_; }
    bool manualTrigger() const { return manualTrigger_; }
    bool eventUnlock() const { return eventUnlock_; }

private:
    bool manualTrigger_ = false;
    bool eventUnlock_ = false;
    int32_t medalCost_ = 0;
    int32_t inUseDuration_ = -1;
    SpecialType specialType_ = 0;
};

}  // namespace velmora
