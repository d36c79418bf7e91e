// The snapshot a Fighter is built from: names, country, reputation, the 32 ability values
// (already read through the balance tables) and the equipped special numbers. Taken from a
// boxer when a bout is set, or filled by hand for tests and simulations.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "career/SpecialAbility.h"
#include "fight/FightTypes.h"

namespace velmora {

class AvatarContainer;
class BoxingPerson;

struct PunchValues {
    float accuracy = 0;
    float damage = 0;
    float energy = 0;
    float speed = 0;
};

struct FighterProfile {
    std::string nameFull;
    std::string nameInitial;
    std::string countryCode;
    bool userFighter = false;
    float reputation = 0;

    float evade = 0, block = 0, roll = 0;
    float maxHealth = 0, roundRecovery = 0, beatCount = 0, knockdownRecovery = 0;
    float energyTotal = 0, energyCapacity = 0, energyRoundRecovery = 0, energyFightRecovery = 0,
          energyHitCanvas = 0;
    // Jab, cross, hook, uppercut, haymaker.
    std::array<PunchValues, kPunchTypeCount> punches{};

    std::vector<SpecialType> specials;
    std::shared_ptr<const AvatarContainer> avatar;

    // Reads every value once from the boxer (its abilities through the balance tables);
    // userFighter is whether the boxer is the player's.
    static FighterProfile fromBoxingPerson(const BoxingPerson& boxer);
};

}  // namespace velmora
