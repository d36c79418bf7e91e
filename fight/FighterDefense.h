// A fighter's health and defence: the odds of evading, blocking and rolling, maximum and
// current health, recovery between rounds and after a knockdown, and the chance of beating
// a count. Health is changed in one place, which also decides when the fighter goes down.
#pragma once
#include <string>

namespace velmora {

class FighterSpecials;

class FighterDefense {
public:
    FighterDefense() = default;
    // Health starts full and the fighter up. A maximum below 1 point is raised to 1, so every
    // fraction of it is defined.
    FighterDefense(const FighterSpecials* specials, float evade, float block, float roll, float maxHealth,
                   float roundRecover, float beatCount, float knockoutRecover);

    // Health := clamp(health + amount, 0, max). Only a loss (a negative amount) can put the
    // fighter down, when it leaves the health at 0 or below.
    void addDamage(float amount);
    void removeDamage(float amount) { addDamage(-amount); }
    void punched(float amount) { addDamage(-amount); }
    void addDamagePercent(float fraction) { addDamage(damage_ * fraction); }
    void removeDamagePercent(float fraction) { addDamage(-damage_ * fraction); }
    void newRound() { addDamage(dmgRoundRecover_); }
    bool isKnockedDown() const { return knockedOut_; }
    // Draws whether the fighter beats a count.
    bool didBeatCount() const;
    // Up again with the knockdown recovery (at least one point of health), and every later
    // count is harder: beatCount shrinks to 40-60 % of itself.
    void getUp();
    void addKnockoutRecovery() { addDamage(knockoutRecover_); }
    float getDamagePercent() const;
    std::string getDamageString() const;
    void debug() const;

    float evade() const { return evade_; }
    float block() const { return block_; }
    float roll() const { return roll_; }
    float damage() const { return damage_; }
    float dmgRoundRecover() const { return dmgRoundRecover_; }
    float beatCount() const { return beatCount_; }
    float knockoutRecover() const { return knockoutRecover_; }
    float currentDamage() const { return currentDamage_; }
    const FighterSpecials* specials() const { return specials_; }

private:
    bool knockedOut_ = false;
    float evade_ = 0;
    float block_ = 0;
    float roll_ = 0;
    float damage_ = 1;
    float dmgRoundRecover_ = 0;
    float beatCount_ = 0;
    float knockoutRecover_ = 0;
    float currentDamage_ = 1;
    const FighterSpecials* specials_ = nullptr;
};

}  // namespace velmora
