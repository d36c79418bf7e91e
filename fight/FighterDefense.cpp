// A fighter's health and defence odds.
#include "fight/FighterDefense.h"

#include <algorithm>
#include <cmath>

#include "career/SafeConvert.h"
#include "foundation/HelperMaths.h"
#include "platform/log/Log.h"

namespace velmora {

FighterDefense::FighterDefense(const FighterSpecials* specials, float evade, float block, float roll,
                               float maxHealth, float roundRecover, float beatCount, float knockoutRecover)
    : evade_(evade),
      block_(block),
      roll_(roll),
      damage_(std::max(1.0f, clampedFloat(maxHealth, 1, 1e9f, 1))),
      dmgRoundRecover_(roundRecover),
      beatCount_(beatCount),
      knockoutRecover_(knockoutRecover),
      currentDamage_(damage_),
      specials_(specials) {}

void FighterDefense::addDamage(float amount) {
    const float updated = currentDamage_ + amount;
    if (amount < 0 && updated <= 0) knockedOut_ = true;
    currentDamage_ = clampedFloat(updated, 0.0f, damage_, currentDamage_);
}

bool FighterDefense::didBeatCount() const {
    return HelperMaths::randomFloat0to1() < beatCount_;
}

void FighterDefense::getUp() {
    addKnockoutRecovery();
    knockedOut_ = false;
    // A fighter on his feet always has some health left, whatever the recovery ability gives.
    if (!(currentDamage_ > 0)) currentDamage_ = std::min(1.0f, damage_);
    beatCount_ *= HelperMaths::randomFloat(0.4f, 0.6f);
}

float FighterDefense::getDamagePercent() const {
    return clampedFloat(currentDamage_ / damage_, 0.0f, 1.0f, 0.0f);
}

std::string FighterDefense::getDamageString() const {
    return std::to_string(clampedInt(std::round(static_cast<double>(currentDamage_)))) + "/" +
           std::to_string(clampedInt(std::round(static_cast<double>(damage_))));
}

void FighterDefense::debug() const {
    platform::logLine("------------------");
    platform::logLine("_evade           :%f", static_cast<double>(evade_));
    platform::logLine("_block           :%f", static_cast<double>(block_));
    platform::logLine("_roll            :%f", static_cast<double>(roll_));
    platform::logLine("_damage          :%f", static_cast<double>(damage_));
    platform::logLine("_dmgRoundRecover :%f", static_cast<double>(dmgRoundRecover_));
    platform::logLine("_beatCount       :%f", static_cast<double>(beatCount_));
    platform::logLine("_knockedOut      :%s", knockedOut_ ? "Y" : "N");
    platform::logLine("_knockoutRecover :%f", static_cast<double>(knockoutRecover_));
    platform::logLine("------------------");
}

}  // namespace velmora
