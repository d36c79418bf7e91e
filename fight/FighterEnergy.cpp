// A fighter's energy pool.
#include "fight/FighterEnergy.h"

#include <algorithm>
#include <cmath>

#include "career/SafeConvert.h"
#include "platform/log/Log.h"

namespace velmora {

FighterEnergy::FighterEnergy(const FighterSpecials* specials, float total, float capacity,
                             float roundRecovery, float fightRecovery, float hitCanvas)
    : total_(total),
      capacity_(std::max(0.0f, capacity)),
      roundRecovery_(roundRecovery),
      fightRecovery_(fightRecovery),
      hitCanvas_(hitCanvas),
      specials_(specials) {}

void FighterEnergy::timeElapsed(float seconds) {
    addEnergy(fightRecovery_ / 60.0f * seconds);
}

void FighterEnergy::addEnergy(float amount) {
    total_ = clampedFloat(total_ + amount, 0.0f, capacity_, 0.0f);
}

bool FighterEnergy::throwPunch(float cost) {
    if (!energyAvailable(cost)) return false;
    removeEnergy(cost);
    return true;
}

float FighterEnergy::getEnergyAsPercent() const {
    if (!(capacity_ > 0)) return 0;
    return clampedFloat(total_ / capacity_, 0.0f, 1.0f, 0.0f);
}

std::string FighterEnergy::getEnergyString() const {
    return std::to_string(clampedInt(std::round(static_cast<double>(total_))));
}

void FighterEnergy::debug() const {
    platform::logLine("------------------");
    platform::logLine("_total         :%f", static_cast<double>(total_));
    platform::logLine("_capacity      :%f", static_cast<double>(capacity_));
    platform::logLine("_roundRecovery :%f", static_cast<double>(roundRecovery_));
    platform::logLine("_fightRecovery :%f", static_cast<double>(fightRecovery_));
    platform::logLine("_hitCanvas     :%f", static_cast<double>(hitCanvas_));
    platform::logLine("------------------");
}

}  // namespace velmora
