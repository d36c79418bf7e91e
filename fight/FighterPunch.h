// One of a fighter's five punches: its charge (fight seconds gathered towards a full charge)
// and its base accuracy, damage, energy cost and charge time, with the attacker's own specials
// applied when the values are read.
#pragma once
#include <string>

#include "fight/FightTypes.h"

namespace velmora {

class FighterSpecials;

class FighterPunch {
public:
    static constexpr float kMaxDamage = 2000;

    FighterPunch() = default;
    FighterPunch(PunchType type, const FighterSpecials* specials, float accuracy, float damage, float energy,
                 float speed);

    // The charge drops to 0.
    void newRound() { throwPunch(); }
    // charge := clamp(charge + seconds, 0, speed); negative amounts drain it.
    void addTime(float seconds);
    void timeElapsed(float seconds) { addTime(seconds); }
    // Adds a fraction of a full charge; -1 empties it.
    void addAvailablePercent(float fraction) { addTime(fraction * speed_); }
    void addPercent(float fraction) { addTime(fraction * speed_); }
    // Charge as a fraction 0..1 of a full one (1 when the punch needs no charging).
    float getAvailablePercent() const;
    bool isAvailable() const { return punchCurrentTime_ >= speed_; }
    void makeAvailable() { punchCurrentTime_ = speed_; }
    void throwPunch() { punchCurrentTime_ = 0; }

    float getBaseEnergy() const { return energy_; }
    float getBaseAccuracy() const { return accuracy_; }
    float getBaseDamage() const { return damage_; }
    // Values now, with the owner's specials in use.
    float getEnergy() const;
    float getAccuracy() const;
    float getDamage() const;
    float getBlockDamage() const;
    float getRollDamage() const;
    float getFullDamage() const;
    // Base damage grows (build-up specials), at most kMaxDamage.
    void incDamage(float amount);

    bool isEnergyBonusAvailable() const;
    bool isAccuracyBonusAvailable() const;
    bool isDamageBonusAvailable() const;
    std::string getEnergyString() const;
    std::string getDamageString() const;
    // "75%" or "75.5%".
    std::string getAccuracyString() const;

    void debug() const;

    PunchType punchType() const { return punchType_; }
    const FighterSpecials* specials() const { return specials_; }
    float punchCurrentTime() const { return punchCurrentTime_; }
    float speed() const { return speed_; }

private:
    float punchCurrentTime_ = 0;
    float accuracy_ = 0;
    float damage_ = 0;
    float energy_ = 0;
    float speed_ = 0;
    PunchType punchType_ = PunchType::Jab;
    const FighterSpecials* specials_ = nullptr;

    bool inUse(uint64_t special) const;
};

}  // namespace velmora
