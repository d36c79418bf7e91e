// The in-fight specials of one fighter.
#include "fight/FighterSpecials.h"

#include "career/WorldTables.h"
#include "platform/log/Log.h"

namespace velmora {

FighterSpecials::FighterSpecials(const std::vector<SpecialType>& types,
                                 const SpecialAbilityHandler& catalogue)
    : specials_(buildFromSpecialTypes(types, catalogue)) {}

FighterSpecials::FighterSpecials(const std::vector<SpecialType>& types)
    : FighterSpecials(types, catalogue()) {}

std::vector<FighterSpecial> FighterSpecials::buildFromSpecialTypes(const std::vector<SpecialType>& types,
                                                                   const SpecialAbilityHandler& catalogue) {
    std::vector<FighterSpecial> out;
    out.reserve(types.size());
    for (SpecialType type : types) {
        const SpecialAbility* entry = catalogue.getSpecialForType(type);
        if (!entry) continue;  // a number the catalogue does not hold does nothing in a fight
        out.emplace_back(type, static_cast<float>(entry->inUseDuration()), entry->manualTrigger());
    }
    return out;
}

const SpecialAbilityHandler& FighterSpecials::catalogue() {
    return WorldTables::specials();
}

void FighterSpecials::timeElapsed(float seconds) {
    for (auto& special : specials_) special.timeElapsed(seconds);
}

FighterSpecial* FighterSpecials::getSpecial(SpecialType type) {
    for (auto& special : specials_)
        if (special.specialType() == type) return &special;
    return nullptr;
}

const FighterSpecial* FighterSpecials::getSpecial(SpecialType type) const {
    return const_cast<FighterSpecials*>(this)->getSpecial(type);
}

bool FighterSpecials::isSpecialInUse(SpecialType type) const {
    const FighterSpecial* special = getSpecial(type);
    return special && special->isInUse();
}

FighterSpecial* FighterSpecials::getSpecialAvailable(SpecialType type) {
    FighterSpecial* special = getSpecial(type);
    return special && special->isAvailable() ? special : nullptr;
}

bool FighterSpecials::isSpecialAvailable(SpecialType type) const {
    const FighterSpecial* special = getSpecial(type);
    return special && special->isAvailable();
}

void FighterSpecials::debug() const {
    for (const auto& special : specials_)
        platform::logLine("Special: %s",
                          SpecialAbilityHandler::getSpecialDesc(special.specialType()).value_or("").c_str());
}

}  // namespace velmora
