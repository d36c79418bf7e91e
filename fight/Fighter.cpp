// One side of a bout: charging, throwing, defending, knockdowns and recovery.
#include "fight/Fighter.h"

#include "career/SafeConvert.h"
#include "foundation/HelperMaths.h"
#include "platform/log/Log.h"

namespace velmora {

namespace {

FighterPunch makePunch(const FighterProfile& p, PunchType type, const FighterSpecials* specials) {
    const PunchValues& v = p.punches[static_cast<size_t>(type)];
    return FighterPunch(type, specials, v.accuracy, v.damage, v.energy, v.speed);
}

}  // namespace

Fighter::Fighter(const FighterProfile& p)
    : nameFull_(p.nameFull),
      nameInitial_(p.nameInitial),
      countryCode_(p.countryCode),
      userFighter_(p.userFighter),
      reputation_(p.reputation),
      avatar_(p.avatar),
      specials_(p.specials),
      defense_(&specials_, p.evade, p.block, p.roll, p.maxHealth, p.roundRecovery, p.beatCount,
               p.knockdownRecovery),
      energy_(&specials_, p.energyTotal, p.energyCapacity, p.energyRoundRecovery, p.energyFightRecovery,
              p.energyHitCanvas),
      punches_{makePunch(p, PunchType::Jab, &specials_), makePunch(p, PunchType::Cross, &specials_),
               makePunch(p, PunchType::Hook, &specials_), makePunch(p, PunchType::Uppercut, &specials_),
               makePunch(p, PunchType::Haymaker, &specials_)} {}

std::shared_ptr<Fighter> Fighter::initFromBoxingPerson(const std::shared_ptr<BoxingPerson>& boxer) {
    if (!boxer) return nullptr;
    auto fighter = std::make_shared<Fighter>(FighterProfile::fromBoxingPerson(*boxer));
    fighter->boxer_ = boxer;
    return fighter;
}

float Fighter::chargeFactor(const FighterSpecials& opponent) const {
    float c = 1;
    if (opponent.isSpecialInUse(Special::SlowPunch1)) c *= 0.5f;
    if (opponent.isSpecialInUse(Special::BelowPar1)) c *= 0.95f;
    if (inUse(Special::Speed2))
        c *= 3;
    else if (inUse(Special::Speed1))
        c *= 2;
    return c;
}

void Fighter::timeElapsed(float seconds, const FighterSpecials& opponentSpecials) {
    specials_.timeElapsed(seconds);
    const float charge = seconds * chargeFactor(opponentSpecials);
    for (auto& punch : punches_) punch.timeElapsed(charge);
    energy_.timeElapsed(seconds);
}

void Fighter::newRound() {
    specials_.newRound();
    defense_.newRound();
    energy_.newRound();
    resetPunches();
    specialPreCharge();
}

void Fighter::resetPunches() {
    for (auto& punch : punches_) punch.newRound();
}

void Fighter::comboCharge(const FighterPunch& thrown) {
    FighterPunch* others[kPunchTypeCount - 1];
    int count = 0;
    for (auto& punch : punches_)
        if (&punch != &thrown) others[count++] = &punch;
    if (count == 0) return;
    FighterPunch* pick = others[HelperMaths::randomInt(0, count)];
    pick->addAvailablePercent(HelperMaths::randomFloat(0.05f, 0.1f));
}

void Fighter::throwPunch(FighterPunch& punch, const PunchResult& /*result*/) {
    energy_.throwPunch(punch.getEnergy());
    punch.throwPunch();
    const auto type = static_cast<SpecialType>(punch.punchType());
    if (inUse(Special::ComboJab + type)) comboCharge(punch);
    if (inUse(Special::BuildUpJabDmg + type)) punch.incDamage(1);
}

PunchResultType Fighter::getDefenseAction(const FighterPunch& punch) {
    PunchResultType action;
    if (inUse(Special::Evade1))
        action = PunchResultType::Evade;
    else if (HelperMaths::randomFloat0to1() > punch.getAccuracy())
        return PunchResultType::Miss;
    else if (HelperMaths::randomFloat0to1() < defense_.evade())
        action = PunchResultType::Evade;
    else if (HelperMaths::randomFloat0to1() < defense_.block())
        return PunchResultType::Block;
    else if (HelperMaths::randomFloat0to1() < defense_.roll())
        return PunchResultType::Roll;
    else
        return PunchResultType::Hit;
    specialAddEvadeEnergy();
    return action;
}

float Fighter::hitDamage(const FighterPunch& punch, const FighterSpecials& attacker) const {
    float d = punch.getFullDamage();
    if (attacker.isSpecialInUse(Special::DblDamage2) && HelperMaths::oneInXChance(6))
        d *= 2;
    else if (attacker.isSpecialInUse(Special::DblDamage) && HelperMaths::oneInXChance(10))
        d *= 2;
    if (attacker.isSpecialInUse(Special::QuadDamage2) && HelperMaths::oneInXChance(10))
        d *= 4;
    else if (attacker.isSpecialInUse(Special::QuadDamage) && HelperMaths::oneInXChance(15))
        d *= 4;
    return d;
}

PunchResult Fighter::defendPunch(const FighterPunch& punch, const FighterSpecials& opponentSpecials,
                                 int roundNo) {
    const PunchResultType action = getDefenseAction(punch);
    float d = 0;
    switch (action) {
        case PunchResultType::Block:
            d = punch.getBlockDamage();
            break;
        case PunchResultType::Roll:
            d = punch.getRollDamage();
            break;
        case PunchResultType::Hit:
            d = hitDamage(punch, opponentSpecials);
            break;
        default:
            break;
    }
    if (roundNo == 1 && d > 0) {
        if (inUse(Special::Turtle)) d *= 0.8f;
        if (inUse(Special::Turtle2)) d *= 0.6f;
    }
    if (d > 0) defense_.punched(d);
    return PunchResult(action, clampedInt(d), defense_.isKnockedDown());
}

FighterPunch* Fighter::counterAttack() {
    static constexpr PunchType kOrder[kPunchTypeCount] = {PunchType::Jab, PunchType::Hook, PunchType::Cross,
                                                          PunchType::Uppercut, PunchType::Haymaker};
    FighterPunch* candidates[kPunchTypeCount];
    int count = 0;
    for (PunchType type : kOrder)
        if (!punch(type).isAvailable()) candidates[count++] = &punch(type);
    if (count == 0) return nullptr;
    FighterPunch* pick = candidates[HelperMaths::randomInt(0, count)];
    pick->makeAvailable();
    return pick;
}

bool Fighter::didBeatCount() const {
    if (inUse(Special::GetUp2) || inUse(Special::GetUp)) return true;
    return defense_.didBeatCount();
}

bool Fighter::useGetUpSpecial(SpecialType special, float healthShare, float energyShare) {
    FighterSpecial* entry = specials_.getSpecial(special);
    if (!entry || !entry->isInUse()) return false;
    defense_.addDamagePercent(healthShare);
    energy_.addEnergyPercent(energyShare);
    entry->use();
    return true;
}

void Fighter::getUp() {
    defense_.getUp();
    if (!useGetUpSpecial(Special::GetUp2, 0.6f, 0.3f)) useGetUpSpecial(Special::GetUp, 0.3f, 0.15f);
}

void Fighter::specialPreCharge() {
    for (auto& punch : punches_)
        if (inUse(Special::PreChargeJab + static_cast<SpecialType>(punch.punchType()))) punch.makeAvailable();
}

void Fighter::specialAddEvadeEnergy() {
    if (inUse(Special::EvadeEnergy)) energy_.addEnergyPercent(0.04f);
    if (inUse(Special::EvadeEnergy2)) {
        energy_.addEnergyPercent(0.08f);
        defense_.addDamagePercent(0.02f);
    }
}

bool Fighter::ownsPunch(const FighterPunch* punch) const {
    for (const auto& own : punches_)
        if (&own == punch) return true;
    return false;
}

void Fighter::debug() const {
    platform::logLine("------------------");
    platform::logLine("_nameFull    :%s", nameFull_.c_str());
    platform::logLine("_nameInitial :%s", nameInitial_.c_str());
    platform::logLine("------------------");
    defense_.debug();
    energy_.debug();
    for (const auto& punch : punches_) punch.debug();
    specials_.debug();
}

}  // namespace velmora
