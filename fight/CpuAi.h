// The brain that fights one fighter against another: punches at a pace set by reputation and
// tiredness, picked at random among those ready; specials fired by need or at moments of the
// fight drawn once, when the brain is made.
#pragma once
#include <memory>

#include "fight/Fighter.h"

namespace velmora {

class CpuAi {
public:
    // Draws the brain's character and its schedule of specials.
    CpuAi(std::shared_ptr<Fighter> fighter, std::shared_ptr<Fighter> opponent);

    // The punch to throw now, or nullptr.
    FighterPunch* getPunch(float seconds);
    // The special to fire now, or nullptr: by need first, then by schedule.
    FighterSpecial* getSpecial(float seconds, float fightCompletePercent, float roundCompletePercent);
    // The reaction clock: counts down; when it has run out it restarts and says yes.
    bool isPunchAllowed(float seconds);
    // A charged, affordable punch at random, or nullptr.
    FighterPunch* getNextPunch();
    bool isPunchAvailable(const FighterPunch& punch) const;
    // The mean charge fraction of a fighter's five punches.
    static float getPunchAvailablityPercent(const Fighter& fighter);
    FighterSpecial* getAiSpecialTriggered(float fightCompletePercent, float roundCompletePercent);
    FighterSpecial* getAiSpecialScheduled(float fightCompletePercent, float roundCompletePercent);
    // Pairs the best damage special the brain is clever enough for with an accuracy or speed
    // special due at fraction f.
    void intelliPunchAccuracy(float f) { pairDamageSpecial(f); }
    void intelliPunchSpeed(float f) { pairDamageSpecial(f); }

    Fighter& fighter() const { return *fighter_; }
    Fighter& opponent() const { return *opponent_; }

    float punchTimer() const { return punchTimer_; }
    float minPunchReactionTime() const { return minPunchReactionTime_; }
    float intelligencePercent() const { return intelligencePercent_; }
    float needEnergyPercent() const { return needEnergyPercent_; }
    float needDamagePercent() const { return needDamagePercent_; }
    float defeatPercent() const { return defeatPercent_; }
    float bigPunchPercent() const { return bigPunchPercent_; }
    // The fight fraction at which a scheduled special falls due (0 for one without a schedule).
    float dueFraction(SpecialType special) const;

private:
    float punchTimer_ = 0;
    float minPunchReactionTime_ = 0;
    float intelligencePercent_ = 0;
    float needEnergyPercent_ = 0;
    float needDamagePercent_ = 0;
    float defeatPercent_ = 0;
    float bigPunchPercent_ = 0;
    float fightPercentWind_ = 0, fightPercentHeadButt_ = 0, fightPercentKidneyPunch_ = 0,
          fightPercentLowBlow_ = 0, fightPercentPunchAccuracy_ = 0, fightPercentPunchAccuracy2_ = 0,
          fightPercentPunchDamage_ = 0, fightPercentPunchDamage2_ = 0, fightPercentSlowPunch_ = 0,
          fightPercentDoubleDamage_ = 0, fightPercentDoubleDamage2_ = 0, fightPercentQuadDamage_ = 0,
          fightPercentQuadDamage2_ = 0, fightPercentPunchSpeed_ = 0, fightPercentPunchSpeed2_ = 0;
    std::shared_ptr<Fighter> fighter_;
    std::shared_ptr<Fighter> opponent_;

    void initPersonalityValues();
    void initManualTriggers();
    void pairDamageSpecial(float f);
    float* dueSlot(SpecialType special);
    FighterSpecial* firstAvailable(std::initializer_list<SpecialType> specials) const;
};

}  // namespace velmora
