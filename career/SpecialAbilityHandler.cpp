// The special-ability catalogue and its text and icon lookups.
#include "career/SpecialAbilityHandler.h"

#include <array>

#include "foundation/LanguageHelper.h"
#include "platform/log/Log.h"

namespace velmora {

namespace {

// Text-key stem and icon base name of each special, indexed by its number.
struct SpecialNames {
    const char* stem;
    const char* icon;
};

constexpr std::array<SpecialNames, Special::Count> kNames = {{
    {"PreChargeJab", "SpecialPreCharge"},
    {"PreChargeCross", "SpecialPreCharge"},
    {"PreChargeHook", "SpecialPreCharge"},
    {"PreChargeUppercut", "SpecialPreCharge"},
    {"PreChargeHaymaker", "SpecialPreCharge"},
    {"Evade1", "SpecialEvade"},
    {"Accuracy1", "SpecialAccuracy"},
    {"Damage1", "SpecialDamage"},
    {"Energy1", "SpecialEnergy"},
    {"Speed1", "SpecialSpeed"},
    {"SlowPunch1", "SpecialSlow"},
    {"BelowPar1", "SpecialSlow"},
    {"WindOpponent", "SpecialWind"},
    {"DblDamage", "SpecialDoubleDmg"},
    {"QuadDamage", "SpecialDoubleDmg"},
    {"ProtectAll", "SpecialProtect"},
    {"RecoverDmg1", "SpecialRecovery"},
    {"RecoverDmg2", "SpecialRecovery"},
    {"RecoverDmg3", "SpecialRecovery"},
    {"RecoverEng1", "SpecialAddEnergy"},
    {"RecoverEng2", "SpecialAddEnergy"},
    {"RecoverEng3", "SpecialAddEnergy"},
    {"GetUp", "Special1Up"},
    {"Consolation", "SpecialBonusMoney"},
    {"BonusShards", "SpecialBonusShards"},
    {"BonusMedal", "SpecialBonusMedal"},
    {"Fear", "SpecialFear"},
    {"JudgeBribe", "SpecialBribe"},
    {"EvadeEnergy", "SpecialAddEnergy"},
    {"ComboJab", "SpecialCombo"},
    {"ComboCross", "SpecialCombo"},
    {"ComboHook", "SpecialCombo"},
    {"ComboUpper", "SpecialCombo"},
    {"ComboHay", "SpecialCombo"},
    {"BuildUpJabDmg", "SpecialBuildUp"},
    {"BuildUpCrossDmg", "SpecialBuildUp"},
    {"BuildUpHookDmg", "SpecialBuildUp"},
    {"BuildUpUpperDmg", "SpecialBuildUp"},
    {"BuildUpHayDmg", "SpecialBuildUp"},
    {"HeadButt", "SpecialHeadbutt"},
    {"Kidney", "SpecialKidneys"},
    {"LowBlow", "SpecialLowBlow"},
    {"Counter1", "SpecialCounter"},
    {"Counter2", "SpecialCounter"},
    {"Accuracy2", "SpecialAccuracy"},
    {"Damage2", "SpecialDamage"},
    {"Energy2", "SpecialEnergy"},
    {"Speed2", "SpecialSpeed"},
    {"GetUp2", "Special1Up"},
    {"Fear2", "SpecialFear"},
    {"EvadeEnergy2", "SpecialAddEnergy"},
    {"DblDamage2", "SpecialDoubleDmg"},
    {"QuadDamage2", "SpecialDoubleDmg"},
    {"Counter3", "SpecialCounter"},
    {"Turtle", "SpecialTurtle"},
    {"Turtle2", "SpecialTurtle"},
    {"RecoverDmg4", "SpecialRecovery"},
    {"RecoverEng4", "SpecialAddEnergy"},
}};

bool isCareerOnly(SpecialType type) {
    return type == Special::ProtectAll || type == Special::Consolation || type == Special::BonusShards ||
           type == Special::BonusMedal;
}

std::optional<std::string> textOf(SpecialType type, const char* ending) {
    auto stem = SpecialAbilityHandler::getSpecialKeyStem(type);
    if (!stem) return std::nullopt;
    return LanguageHelper::get("Special_" + *stem + ending);
}

}  // namespace

SpecialAbilityHandler::SpecialAbilityHandler() : specials_(buildSpecials()) {
    debug();
}

std::vector<SpecialAbility> SpecialAbilityHandler::buildSpecials() {
    using namespace Special;
    const bool manual = true, passive = false;
    return {
        {PreChargeJab, 5, passive},
        {PreChargeCross, 5, passive},
        {PreChargeHook, 5, passive},
        {PreChargeUppercut, 5, passive},
        {PreChargeHaymaker, 5, passive},
        {Evade1, 4, 60, manual},
        {Accuracy1, 2, 30, manual},
        {Accuracy2, 7, 60, manual},
        {Damage1, 2, 30, manual},
        {Damage2, 7, 60, manual},
        {Energy1, 2, 60, manual},
        {Energy2, 7, 120, manual},
        {Speed1, 3, 60, manual},
        {Speed2, 10, 120, manual},
        {SlowPunch1, 2, 60, manual},
        {BelowPar1, 3, passive},
        {WindOpponent, 1, manual},
        {DblDamage, 4, 15, manual},
        {DblDamage2, 10, 30, manual},
        {QuadDamage, 8, 15, manual},
        {QuadDamage2, 20, 30, manual},
        {ProtectAll, 6, passive},
        {RecoverDmg1, 2, manual},
        {RecoverDmg2, 4, manual},
        {RecoverDmg3, 6, manual},
        {RecoverDmg4, 8, manual},
        {RecoverEng1, 2, manual},
        {RecoverEng2, 4, manual},
        {RecoverEng3, 6, manual},
        {RecoverEng4, 8, manual},
        {GetUp, 7, passive},
        {GetUp2, 16, passive},
        {Consolation, 4, passive},
        {BonusShards, 6, passive},
        {BonusMedal, 8, passive},
        {Fear, 4, passive},
        {Fear2, 10, passive},
        {EvadeEnergy, 3, passive},
        {EvadeEnergy2, 10, passive},
        {BuildUpJabDmg, 8, passive},
        {BuildUpCrossDmg, 8, passive},
        {BuildUpHookDmg, 8, passive},
        {BuildUpUpperDmg, 6, passive},
        {BuildUpHayDmg, 6, passive},
        {JudgeBribe, 2, passive},
        {Turtle, 5, passive},
        {Turtle2, 10, passive},
        {ComboJab, 8, passive},
        {ComboCross, 7, passive},
        {ComboHook, 7, passive},
        {ComboUpper, 6, passive},
        {ComboHay, 6, passive},
        {HeadButt, 8, manual},
        {Kidney, 6, manual},
        {LowBlow, 8, manual},
        {Counter1, 5, passive},
        {Counter2, 9, passive},
        {Counter3, 16, passive},
    };
}

const SpecialAbility* SpecialAbilityHandler::getSpecialForType(SpecialType type) const {
    for (const auto& special : specials_)
        if (special.specialType() == type) return &special;
    return nullptr;
}

std::vector<SpecialAbility> SpecialAbilityHandler::getCpuEligibleSpecialsWithMin(int min, int max) const {
    std::vector<SpecialAbility> out;
    for (const auto& special : specials_)
        if (special.medalCost() >= min && special.medalCost() <= max && !isCareerOnly(special.specialType()))
            out.push_back(special);
    return out;
}

std::optional<std::string> SpecialAbilityHandler::getSpecialKeyStem(SpecialType type) {
    if (type >= Special::Count) return std::nullopt;
    return std::string(kNames[type].stem);
}

std::optional<std::string> SpecialAbilityHandler::getSpecialTitle(SpecialType type) {
    return textOf(type, "Title");
}

std::optional<std::string> SpecialAbilityHandler::getSpecialDesc(SpecialType type) {
    return textOf(type, "Desc");
}

std::optional<std::string> SpecialAbilityHandler::getSpecialIcon(SpecialType type, bool bw) {
    if (type >= Special::Count) return std::nullopt;
    std::string name = kNames[type].icon;
    if (bw) name += "BW";
    return name;
}

int SpecialAbilityHandler::totalMedalCost() const {
    int total = 0;
    for (const auto& special : specials_) total += special.medalCost();
    return total;
}

void SpecialAbilityHandler::debug() const {
    platform::logLine("Total Specials:%d", static_cast<int>(specials_.size()));
    platform::logLine("Total Medal Cost:%d", totalMedalCost());
}

}  // namespace velmora
