// A fighter's punch: charge, cost, accuracy and damage with the owner's specials.
#include "fight/FighterPunch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "career/SafeConvert.h"
#include "fight/FighterSpecials.h"
#include "foundation/HelperMaths.h"
#include "platform/log/Log.h"

namespace velmora {

FighterPunch::FighterPunch(PunchType type, const FighterSpecials* specials, float accuracy, float damage,
                           float energy, float speed)
    : accuracy_(accuracy),
      damage_(damage),
      energy_(energy),
      speed_(std::max(0.0f, speed)),
      punchType_(type),
      specials_(specials) {
    newRound();
}

bool FighterPunch::inUse(uint64_t special) const {
    return specials_ && specials_->isSpecialInUse(special);
}

void FighterPunch::addTime(float seconds) {
    punchCurrentTime_ = std::max(0.0f, std::min(speed_, punchCurrentTime_ + seconds));
}

float FighterPunch::getAvailablePercent() const {
    if (!(speed_ > 0)) return 1;  // a punch that needs no charge is always ready
    return std::clamp(punchCurrentTime_ / speed_, 0.0f, 1.0f);
}

float FighterPunch::getEnergy() const {
    if (inUse(Special::Energy2)) return energy_ * 0.5f;
    if (inUse(Special::Energy1)) return energy_ * 0.75f;
    return energy_;
}

float FighterPunch::getAccuracy() const {
    if (inUse(Special::Accuracy2)) return std::min(1.0f, accuracy_ * 1.5f);
    if (inUse(Special::Accuracy1)) return std::min(1.0f, accuracy_ * 1.25f);
    return accuracy_;
}

float FighterPunch::getDamage() const {
    if (inUse(Special::Damage2)) return damage_ * 1.5f;
    if (inUse(Special::Damage1)) return damage_ * 1.25f;
    return damage_;
}

float FighterPunch::getBlockDamage() const {
    return getDamage() * HelperMaths::randomFloat(0.2f, 0.6f);
}
float FighterPunch::getRollDamage() const {
    return getDamage() * HelperMaths::randomFloat(0.6f, 0.9f);
}
float FighterPunch::getFullDamage() const {
    return getDamage() * HelperMaths::randomFloat(0.95f, 1.0f);
}

void FighterPunch::incDamage(float amount) {
    damage_ = std::min(damage_ + amount, kMaxDamage);
}

bool FighterPunch::isEnergyBonusAvailable() const {
    return std::fabs(getEnergy() - getBaseEnergy()) > 1;
}
bool FighterPunch::isAccuracyBonusAvailable() const {
    return getAccuracy() - getBaseAccuracy() > 0.01f;
}
bool FighterPunch::isDamageBonusAvailable() const {
    return getDamage() - getBaseDamage() > 1;
}

std::string FighterPunch::getEnergyString() const {
    return std::to_string(clampedInt(getEnergy()));
}
std::string FighterPunch::getDamageString() const {
    return std::to_string(clampedInt(getDamage()));
}

std::string FighterPunch::getAccuracyString() const {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f%%", static_cast<double>(getAccuracy() * 100.0f));
    std::string text = buffer;
    const std::string wholeEnding = ".0%";
    if (text.size() >= wholeEnding.size() &&
        text.compare(text.size() - wholeEnding.size(), wholeEnding.size(), wholeEnding) == 0)
        text = text.substr(0, text.size() - wholeEnding.size()) + "%";
    return text;
}

void FighterPunch::debug() const {
    platform::logLine("------------------");
    platform::logLine("_accuracy         :%f", static_cast<double>(accuracy_));
    platform::logLine("_damage           :%f", static_cast<double>(damage_));
    platform::logLine("_energy           :%f", static_cast<double>(energy_));
    platform::logLine("_speed            :%f", static_cast<double>(speed_));
    platform::logLine("_punchCurrentTime :%f", static_cast<double>(punchCurrentTime_));
    platform::logLine("------------------");
}

}  // namespace velmora
