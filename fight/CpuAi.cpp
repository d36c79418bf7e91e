// The computer's fighting brain.
#include "fight/CpuAi.h"

#include "foundation/HelperMaths.h"

namespace velmora {

namespace {

using namespace Special;

// One row of the schedule: the special, its round window and whether it needs energy in hand.
struct ScheduledRow {
    SpecialType special;
    float roundMax;  // the round fraction it may fire up to (inclusive)
    bool needsEnergy;
};

constexpr float kRoundStart = 0.01f;   // nothing scheduled fires in the first 1 % of a round
constexpr float kEnergyInHand = 0.2f;  // energy fraction needed for the punch-boosting specials
constexpr float kWindCharge = 0.4f;    // opponent's mean charge that makes winding him worth it

// The order is the priority: the first row that passes its tests and is available fires. Each
// special listed needs a case in dueSlot, because the schedule dereferences that pointer
// unchecked.
constexpr ScheduledRow kSchedule[] = {
    {WindOpponent, 0.8f, false}, {HeadButt, 1.0f, false},  {LowBlow, 1.0f, false},  {Kidney, 1.0f, false},
    {SlowPunch1, 0.5f, false},   {Accuracy2, 0.7f, true},  {Accuracy1, 0.7f, true}, {Damage2, 0.7f, true},
    {Damage1, 0.7f, true},       {Speed2, 0.5f, true},     {Speed1, 0.5f, true},    {QuadDamage2, 0.7f, true},
    {QuadDamage, 0.7f, true},    {DblDamage2, 0.7f, true}, {DblDamage, 0.7f, true},
};

bool hasAnyAvailable(const FighterSpecials& specials) {
    for (const auto& special : specials.specials())
        if (special.isAvailable()) return true;
    return false;
}

}  // namespace

// The personality must be drawn first, since the triggers compare intelligencePercent_ when they
// pair a damage special. The fighter must not be null, as his reputation and specials are read
// here.
CpuAi::CpuAi(std::shared_ptr<Fighter> fighter, std::shared_ptr<Fighter> opponent)
    : fighter_(std::move(fighter)), opponent_(std::move(opponent)) {
    initPersonalityValues();
    initManualTriggers();
}

void CpuAi::initPersonalityValues() {
    const float r = fighter_->reputation();
    // Reputation 0 gives 3 seconds and 99 gives 1; isPunchAllowed then stretches or shortens this
    // by energy.
    minPunchReactionTime_ = HelperMaths::map(r, 0, 99, 3, 1);
    // Reputation lifts only the lower end of the draw. At 99 it starts at 0.75, enough for the
    // double-damage pairings (above 0.6) but not certain to reach the quad ones (above 0.8).
    intelligencePercent_ = HelperMaths::randomFloat(HelperMaths::map(r, 0, 99, 0.1f, 0.75f), 1);
    needEnergyPercent_ = HelperMaths::randomFloat(0.15f, 0.3f);
    needDamagePercent_ = HelperMaths::randomFloat(0.15f, 0.3f);
    defeatPercent_ = HelperMaths::randomFloat(0.1f, 0.25f);
    bigPunchPercent_ = HelperMaths::randomFloat(0.2f, 1);
}

void CpuAi::initManualTriggers() {
    fightPercentWind_ = HelperMaths::randomFloat(0.05f, 0.7f);
    fightPercentHeadButt_ = HelperMaths::randomFloat(0.05f, 0.5f);
    fightPercentKidneyPunch_ = HelperMaths::randomFloat(0.05f, 0.3f);
    for (float* slot : {&fightPercentLowBlow_, &fightPercentPunchAccuracy_, &fightPercentPunchAccuracy2_,
                        &fightPercentPunchDamage_, &fightPercentPunchDamage2_, &fightPercentPunchSpeed_,
                        &fightPercentPunchSpeed2_, &fightPercentSlowPunch_, &fightPercentDoubleDamage_,
                        &fightPercentDoubleDamage2_, &fightPercentQuadDamage_, &fightPercentQuadDamage2_})
        *slot = HelperMaths::randomFloat(0.05f, 0.5f);

    // Runs after all the draws because pairing overwrites one of them. Only the first available
    // special in this chain is paired, judged by what is available when the brain is made.
    const FighterSpecials& own = fighter_->specials();
    if (own.isSpecialAvailable(Accuracy1))
        intelliPunchAccuracy(fightPercentPunchAccuracy_);
    else if (own.isSpecialAvailable(Speed2))
        intelliPunchSpeed(fightPercentPunchSpeed2_);
    else if (own.isSpecialAvailable(Speed1))
        intelliPunchSpeed(fightPercentPunchSpeed_);
    else if (own.isSpecialAvailable(Accuracy2))
        intelliPunchAccuracy(fightPercentPunchAccuracy2_);
}

// Moves one damage special next to fraction f and leaves the other draws alone. With f at 0.3 and
// intelligence 0.7, the quad rows fail their 0.8 limit, so an available DblDamage2 falls due
// between about 0.29 and 0.31.
void CpuAi::pairDamageSpecial(float f) {
    struct Pairing {
        SpecialType special;
        float minIntelligence;
    };
    static constexpr Pairing kPairings[] = {{QuadDamage2, 0.8f}, {QuadDamage, 0.8f}, {DblDamage2, 0.6f},
                                            {DblDamage, 0.6f},   {Damage2, 0.5f},    {Damage1, 0.5f}};
    for (const auto& pairing : kPairings) {
        if (fighter_->specials().isSpecialAvailable(pairing.special) &&
            intelligencePercent_ > pairing.minIntelligence) {
            *dueSlot(pairing.special) = f + HelperMaths::randomFloat(-0.01f, 0.01f);
            return;
        }
    }
}

// The one link between a special and its due fraction, used for writing by the pairing and for
// reading by the schedule. Specials fired only by need, such as the recoveries, have no slot and
// give nullptr.
float* CpuAi::dueSlot(SpecialType special) {
    switch (special) {
        case WindOpponent:
            return &fightPercentWind_;
        case HeadButt:
            return &fightPercentHeadButt_;
        case Kidney:
            return &fightPercentKidneyPunch_;
        case LowBlow:
            return &fightPercentLowBlow_;
        case Accuracy1:
            return &fightPercentPunchAccuracy_;
        case Accuracy2:
            return &fightPercentPunchAccuracy2_;
        case Damage1:
            return &fightPercentPunchDamage_;
        case Damage2:
            return &fightPercentPunchDamage2_;
        case SlowPunch1:
            return &fightPercentSlowPunch_;
        case DblDamage:
            return &fightPercentDoubleDamage_;
        case DblDamage2:
            return &fightPercentDoubleDamage2_;
        case QuadDamage:
            return &fightPercentQuadDamage_;
        case QuadDamage2:
            return &fightPercentQuadDamage2_;
        case Speed1:
            return &fightPercentPunchSpeed_;
        case Speed2:
            return &fightPercentPunchSpeed2_;
        default:
            return nullptr;
    }
}

float CpuAi::dueFraction(SpecialType special) const {
    // The cast only lets a const method reuse dueSlot; the slot is read and not written.
    const float* slot = const_cast<CpuAi*>(this)->dueSlot(special);
    return slot ? *slot : 0;
}

FighterPunch* CpuAi::getPunch(float seconds) {
    // The clock restarts even when no punch turns out to be ready, so the brain then waits a whole
    // new interval before it looks again.
    return isPunchAllowed(seconds) ? getNextPunch() : nullptr;
}

bool CpuAi::isPunchAllowed(float seconds) {
    punchTimer_ -= seconds;
    if (punchTimer_ > 0) return false;
    // The timer starts at 0, so the first call with time passed says yes. The restart drops any
    // overshoot. Full energy at reputation 99 gives 0.75 x 1 = 0.75 seconds, no energy at
    // reputation 0 gives 4 x 3 = 12.
    punchTimer_ =
        HelperMaths::map(fighter_->energy().getEnergyAsPercent(), 0, 1, 4, 0.75f) * minPunchReactionTime_;
    return true;
}

bool CpuAi::isPunchAvailable(const FighterPunch& punch) const {
    return punch.isAvailable() && fighter_->energy().energyAvailable(punch.getEnergy());
}

FighterPunch* CpuAi::getNextPunch() {
    static constexpr PunchType kOrder[kPunchTypeCount] = {PunchType::Jab, PunchType::Hook, PunchType::Cross,
                                                          PunchType::Uppercut, PunchType::Haymaker};
    FighterPunch* ready[kPunchTypeCount];
    int count = 0;
    for (PunchType type : kOrder)
        if (isPunchAvailable(fighter_->punch(type))) ready[count++] = &fighter_->punch(type);
    if (count == 0) return nullptr;
    // With three punches ready the index must be 0, 1 or 2, so this relies on randomInt leaving
    // out its upper bound; entries from count on are not set.
    return ready[HelperMaths::randomInt(0, count)];
}

float CpuAi::getPunchAvailablityPercent(const Fighter& fighter) {
    float sum = 0;
    for (const auto& punch : fighter.punches()) sum += punch.getAvailablePercent();
    return sum / kPunchTypeCount;
}

// The order of the list is the order of preference.
FighterSpecial* CpuAi::firstAvailable(std::initializer_list<SpecialType> specials) const {
    for (SpecialType special : specials)
        if (FighterSpecial* entry = fighter_->specials().getSpecialAvailable(special)) return entry;
    return nullptr;
}

FighterSpecial* CpuAi::getSpecial(float /*seconds*/, float fightCompletePercent, float roundCompletePercent) {
    if (!hasAnyAvailable(fighter_->specials())) return nullptr;
    if (FighterSpecial* special = getAiSpecialTriggered(fightCompletePercent, roundCompletePercent))
        return special;
    return getAiSpecialScheduled(fightCompletePercent, roundCompletePercent);
}

FighterSpecial* CpuAi::getAiSpecialTriggered(float /*f*/, float /*r*/) {
    const float health = fighter_->getDamagePercent();
    const float energy = fighter_->energy().getEnergyAsPercent();
    FighterSpecial* special = nullptr;
    // A low getDamagePercent is treated as being badly hurt. When nothing in the list is
    // available, control falls through to the next need.
    if (health < needDamagePercent_ &&
        (special = firstAvailable({RecoverDmg4, RecoverDmg3, RecoverDmg2, RecoverDmg1, Evade1})))
        return special;
    if (energy < needEnergyPercent_ &&
        (special = firstAvailable({RecoverEng4, RecoverEng3, RecoverEng2, RecoverEng1, Energy2, Energy1})))
        return special;
    if (opponent_->getDamagePercent() < bigPunchPercent_ && (special = firstAvailable({HeadButt, LowBlow})))
        return special;
    if (opponent_->energy().getEnergyAsPercent() < bigPunchPercent_ && (special = firstAvailable({Kidney})))
        return special;
    // Last resort: takes whatever is available, ignoring due fractions, round windows and the
    // energy test of the schedule.
    if (health < defeatPercent_)
        return firstAvailable({Evade1, Accuracy2, Accuracy1, Damage2, Damage1, SlowPunch1, WindOpponent,
                               DblDamage2, DblDamage, QuadDamage2, QuadDamage, Speed2, Speed1, HeadButt,
                               Kidney, LowBlow});
    return nullptr;
}

FighterSpecial* CpuAi::getAiSpecialScheduled(float f, float r) {
    if (!(r > kRoundStart)) return nullptr;
    const float energy = fighter_->energy().getEnergyAsPercent();
    for (const ScheduledRow& row : kSchedule) {
        // A row is due from its fraction of the fight onwards. SlowPunch1 due at 0.3 is passed
        // over at fight 0.32 if the round stands at 0.6, and gets its chance early in the next
        // round. Nothing marks a row as spent, so availability alone decides whether it fires
        // again.
        if (r > row.roundMax || *dueSlot(row.special) > f) continue;
        if (row.needsEnergy && !(energy > kEnergyInHand)) continue;
        // Two of the opponent's five punches fully charged and three empty give 0.4, which is just
        // enough.
        if (row.special == WindOpponent && getPunchAvailablityPercent(*opponent_) < kWindCharge) continue;
        // A row that is due but unavailable does not block the ones after it.
        if (FighterSpecial* special = fighter_->specials().getSpecialAvailable(row.special)) return special;
    }
    return nullptr;
}

}  // namespace velmora
