// A boxing person: avatar, abilities and equipped specials.
#include "career/BoxingPerson.h"

#include <algorithm>
#include <string>

#include "platform/archive/ArchiveReader.h"
#include "platform/archive/ArchiveWriter.h"
#include "platform/log/Log.h"

namespace velmora {

namespace {
// Positions of the groups in the fixed ability order.
constexpr int kJabFirst = 12, kCrossFirst = 16, kHookFirst = 20, kUppercutFirst = 24, kHaymakerFirst = 28;
}  // namespace

BoxingPerson::BoxingPerson()
    : avatar_(std::make_shared<AvatarContainer>()), abilities_(std::make_shared<BoxingAbilities>()) {}

void BoxingPerson::init() {
    Person::init();
    avatar_ = std::make_shared<AvatarContainer>();
    abilities_ = std::make_shared<BoxingAbilities>();
    specialAbilities_.clear();
}

void BoxingPerson::setAvatar(std::shared_ptr<AvatarContainer> avatar) {
    avatar_ = avatar ? std::move(avatar) : std::make_shared<AvatarContainer>();
}

void BoxingPerson::setLevels(int firstIndex, std::initializer_list<int32_t> levels) {
    int i = firstIndex;
    for (int32_t level : levels) abilities_->at(i++).setCurrentLevel(level);
}

void BoxingPerson::setEnergyAbilties(int32_t total, int32_t capacity, int32_t roundRecovery,
                                     int32_t fightRecovery, int32_t hitCanvas) {
    setLevels(BoxingAbilities::kEnergyFirst, {total, capacity, roundRecovery, fightRecovery, hitCanvas});
}
void BoxingPerson::setDefenseAbilties(int32_t evade, int32_t block, int32_t roll, int32_t damage,
                                      int32_t roundRecovery, int32_t beatCount, int32_t knockdownRecovery) {
    setLevels(BoxingAbilities::kDefenseFirst,
              {evade, block, roll, damage, roundRecovery, beatCount, knockdownRecovery});
}
void BoxingPerson::setAttackJabAbilties(int32_t a, int32_t d, int32_t e, int32_t s) {
    setLevels(kJabFirst, {a, d, e, s});
}
void BoxingPerson::setAttackCrossAbilties(int32_t a, int32_t d, int32_t e, int32_t s) {
    setLevels(kCrossFirst, {a, d, e, s});
}
void BoxingPerson::setAttackHookAbilties(int32_t a, int32_t d, int32_t e, int32_t s) {
    setLevels(kHookFirst, {a, d, e, s});
}
void BoxingPerson::setAttackUppercutAbilties(int32_t a, int32_t d, int32_t e, int32_t s) {
    setLevels(kUppercutFirst, {a, d, e, s});
}
void BoxingPerson::setAttackHaymakerAbilties(int32_t a, int32_t d, int32_t e, int32_t s) {
    setLevels(kHaymakerFirst, {a, d, e, s});
}

void BoxingPerson::setAbilities(int32_t energyTotal, int32_t energyCapacity, int32_t energyRoundRecovery,
                                int32_t energyFightRecovery, int32_t energyHitCanvas, int32_t defEvade,
                                int32_t defBlock, int32_t defRoll, int32_t defDmg, int32_t defRoundRec,
                                int32_t defBeatCount, int32_t defKnockRec, int32_t jabAccuracy,
                                int32_t jabDmg, int32_t jabEnergy, int32_t jabSpeed, int32_t crossAccuracy,
                                int32_t crossDmg, int32_t crossEnergy, int32_t crossSpeed,
                                int32_t hookAccuracy, int32_t hookDmg, int32_t hookEnergy, int32_t hookSpeed,
                                int32_t uppercutAccuracy, int32_t uppercutDmg, int32_t uppercutEnergy,
                                int32_t uppercutSpeed, int32_t haymakerAccuracy, int32_t haymakerDmg,
                                int32_t haymakerEnergy, int32_t haymakerSpeed) {
    setEnergyAbilties(energyTotal, energyCapacity, energyRoundRecovery, energyFightRecovery, energyHitCanvas);
    setDefenseAbilties(defEvade, defBlock, defRoll, defDmg, defRoundRec, defBeatCount, defKnockRec);
    setAttackJabAbilties(jabAccuracy, jabDmg, jabEnergy, jabSpeed);
    setAttackCrossAbilties(crossAccuracy, crossDmg, crossEnergy, crossSpeed);
    setAttackHookAbilties(hookAccuracy, hookDmg, hookEnergy, hookSpeed);
    setAttackUppercutAbilties(uppercutAccuracy, uppercutDmg, uppercutEnergy, uppercutSpeed);
    setAttackHaymakerAbilties(haymakerAccuracy, haymakerDmg, haymakerEnergy, haymakerSpeed);
}

void BoxingPerson::removeSpecialAbility(int32_t special) {
    std::erase(specialAbilities_, special);
}

void BoxingPerson::replaceSpecialAbility(int32_t oldSpecial, int32_t newSpecial) {
    auto it = std::find(specialAbilities_.begin(), specialAbilities_.end(), oldSpecial);
    if (it != specialAbilities_.end()) *it = newSpecial;
}

bool BoxingPerson::isSpecialUsed(int32_t special) const {
    return std::find(specialAbilities_.begin(), specialAbilities_.end(), special) != specialAbilities_.end();
}

void BoxingPerson::debug() const {
    Person::debug();
    platform::logLine("------------------");
    avatar_->debug();
    std::string specials;
    for (int32_t s : specialAbilities_) {
        if (!specials.empty()) specials += ',';
        specials += std::to_string(s);
    }
    platform::logLine("_abilities                  :%.2f", static_cast<double>(getReputation()));
    platform::logLine("_specialAbilities           :(%s)", specials.c_str());
    platform::logLine("------------------");
}

template <class Self, class Io>
void BoxingPerson::serialise(Self& self, Io io) {
    io.object("_avatar", self.avatar_);
    io.object("_abilities", self.abilities_);
    io.int64Array("_specialAbilities", self.specialAbilities_);
}

void BoxingPerson::encodeWithCoder(platform::KeyedArchiver& coder) const {
    Person::encodeWithCoder(coder);
    serialise(*this, platform::ArchiveWriter(coder));
}

void BoxingPerson::initWithCoder(platform::KeyedUnarchiver& coder) {
    Person::initWithCoder(coder);
    serialise(*this, platform::ArchiveReader(coder));
    validate();
}

void BoxingPerson::validate() {
    // A missing or damaged avatar or ability set is replaced by a fresh one, never left null.
    setAvatar(std::move(avatar_));
    if (!abilities_) abilities_ = std::make_shared<BoxingAbilities>();
    std::erase_if(specialAbilities_, [](int32_t s) { return s < 0 || s > kMaxSpecialType; });
}

}  // namespace velmora
