// A fighter's energy pool: what punches cost, recovered per minute of fight and at each bell.
#pragma once
#include <string>

namespace velmora {

class FighterSpecials;

class FighterEnergy {
public:
    FighterEnergy() = default;
    // The starting total is kept as given until its first change, so it may exceed capacity.
    FighterEnergy(const FighterSpecials* specials, float total, float capacity, float roundRecovery,
                  float fightRecovery, float hitCanvas);

    // fightRecovery / 60 per fight second.
    void timeElapsed(float seconds);
    void newRound() { addEnergy(roundRecovery_); }
    // total := clamp(total + amount, 0, capacity).
    void addEnergy(float amount);
    void removeEnergy(float amount) { addEnergy(-amount); }
    void addEnergyPercent(float fraction) { addEnergy(capacity_ * fraction); }
    bool energyAvailable(float cost) const { return cost <= total_; }
    // Removes the cost when the energy holds it; says whether it did.
    bool throwPunch(float cost);
    // total / capacity within 0..1 (0 for a fighter with no capacity).
    float getEnergyAsPercent() const;
    std::string getEnergyString() const;
    void debug() const;

    float total() const { return total_; }
    float capacity() const { return capacity_; }
    float roundRecovery() const { return roundRecovery_; }
    float fightRecovery() const { return fightRecovery_; }
    float hitCanvas() const { return hitCanvas_; }
    const FighterSpecials* specials() const { return specials_; }

private:
    float total_ = 0;
    float capacity_ = 0;
    float roundRecovery_ = 0;
    float fightRecovery_ = 0;
    float hitCanvas_ = 0;
    const FighterSpecials* specials_ = nullptr;
};

}  // namespace velmora
