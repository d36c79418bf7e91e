// Taking a fighter's snapshot from a boxer of the career.
#include "fight/FighterProfile.h"

#include "career/BoxingPerson.h"
#include "career/UserBoxer.h"

namespace velmora {

namespace {

float value(const BoxingAbilities& abilities, const char* key) {
    return static_cast<float>(abilities.getAbilityValue(key));
}

PunchValues punch(const BoxingAbilities& abilities, const std::string& prefix) {
    return {value(abilities, (prefix + "_ACCURACY").c_str()), value(abilities, (prefix + "_DAMAGE").c_str()),
            value(abilities, (prefix + "_ENERGY").c_str()), value(abilities, (prefix + "_SPEED").c_str())};
}

}  // namespace

FighterProfile FighterProfile::fromBoxingPerson(const BoxingPerson& boxer) {
    FighterProfile p;
    p.nameFull = boxer.getName();
    p.nameInitial = boxer.getInitialAndSurname(true);
    p.countryCode = boxer.countryCode();
    p.userFighter = dynamic_cast<const UserBoxer*>(&boxer) != nullptr;
    p.reputation = boxer.getReputation();

    const BoxingAbilities& a = *boxer.abilities();
    p.evade = value(a, "ABILITY_EVADE");
    p.block = value(a, "ABILITY_BLOCK");
    p.roll = value(a, "ABILITY_ROLL");
    p.maxHealth = value(a, "ABILITY_DAMAGE");
    p.roundRecovery = value(a, "ABILITY_ROUND_RECOVERY");
    p.beatCount = value(a, "ABILITY_BEAT_THE_COUNT");
    p.knockdownRecovery = value(a, "ABILITY_KNOCKDOWN_RECOVERY");
    p.energyTotal = value(a, "ABILITY_ENERGY_TOTAL");
    p.energyCapacity = value(a, "ABILITY_ENERGY_CAPACITY");
    p.energyRoundRecovery = value(a, "ABILITY_ENERGY_ROUND_RECOVERY");
    p.energyFightRecovery = value(a, "ABILITY_ENERGY_FIGHT_RECOVERY");
    p.energyHitCanvas = value(a, "ABILITY_ENERGY_HIT_THE_CANVAS");
    const char* prefixes[kPunchTypeCount] = {"ABILITY_JAB", "ABILITY_CROSS", "ABILITY_HOOK",
                                             "ABILITY_UPPERCUT", "ABILITY_HAYMAKER"};
    for (int i = 0; i < kPunchTypeCount; ++i) p.punches[static_cast<size_t>(i)] = punch(a, prefixes[i]);

    for (int32_t type : boxer.specialAbilities())
        if (type >= 0) p.specials.push_back(static_cast<SpecialType>(type));
    if (boxer.avatar()) p.avatar = std::make_shared<AvatarContainer>(*boxer.avatar());
    return p;
}

}  // namespace velmora
