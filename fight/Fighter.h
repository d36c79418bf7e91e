// One side of a bout: a snapshot of a boxer split into five punches, an energy pool, health
// with defence odds and the equipped specials in their in-fight state. Advanced with fight
// time by the fight loop; throws and defends punches; goes down and gets up. Never saved.
#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "fight/FighterDefense.h"
#include "fight/FighterEnergy.h"
#include "fight/FighterProfile.h"
#include "fight/FighterPunch.h"
#include "fight/FighterSpecials.h"
#include "fight/PunchResult.h"

namespace velmora {

class Fighter {
public:
    explicit Fighter(const FighterProfile& profile);
    // A fighter from the boxer's values of this moment; the boxer is referred to weakly.
    static std::shared_ptr<Fighter> initFromBoxingPerson(const std::shared_ptr<BoxingPerson>& boxer);

    Fighter(const Fighter&) = delete;  // the parts point at this fighter's specials
    Fighter& operator=(const Fighter&) = delete;

    // First bell: the pre-charge specials.
    void startFight() { specialPreCharge(); }
    // Specials count down, punches charge (with the speed specials of both sides), energy recovers.
    void timeElapsed(float seconds, const FighterSpecials& opponentSpecials);
    // Recovery between rounds; all charge lost, then the pre-charge specials.
    void newRound();
    void resetPunches();
    // The attacker's side of a throw: cost, charge, combos, build-up.
    void throwPunch(FighterPunch& punch, const PunchResult& result);
    // The defender's side of a throw: the defence draw, the damage and a knockdown.
    PunchResult defendPunch(const FighterPunch& punch, const FighterSpecials& opponentSpecials, int roundNo);
    PunchResultType getDefenseAction(const FighterPunch& punch);
    // Makes one uncharged punch ready; nullptr when all five already are.
    FighterPunch* counterAttack();
    bool isKnockedDown() const { return defense_.isKnockedDown(); }
    bool didBeatCount() const;
    void getUp();
    float getDamagePercent() const { return defense_.getDamagePercent(); }
    std::string getDamageString() const { return defense_.getDamageString(); }
    void specialPreCharge();
    void specialAddEvadeEnergy();
    void debug() const;

    const std::string& nameFull() const { return nameFull_; }
    const std::string& nameInitial() const { return nameInitial_; }
    const std::string& countryCode() const { return countryCode_; }
    bool userFighter() const { return userFighter_; }
    // The boxer behind the fighter; nullptr once it has gone away (or for a hand-built fighter).
    std::shared_ptr<BoxingPerson> boxer() const { return boxer_.lock(); }
    const std::shared_ptr<const AvatarContainer>& avatar() const { return avatar_; }
    float reputation() const { return reputation_; }

    FighterDefense& defense() { return defense_; }
    const FighterDefense& defense() const { return defense_; }
    FighterEnergy& energy() { return energy_; }
    const FighterEnergy& energy() const { return energy_; }
    FighterPunch& punchJab() { return punches_[0]; }
    FighterPunch& punchCross() { return punches_[1]; }
    FighterPunch& punchHook() { return punches_[2]; }
    FighterPunch& punchUppercut() { return punches_[3]; }
    FighterPunch& punchHaymaker() { return punches_[4]; }
    FighterPunch& punch(PunchType type) { return punches_[static_cast<size_t>(type)]; }
    const FighterPunch& punch(PunchType type) const { return punches_[static_cast<size_t>(type)]; }
    // Jab, cross, hook, uppercut, haymaker.
    std::array<FighterPunch, kPunchTypeCount>& punches() { return punches_; }
    const std::array<FighterPunch, kPunchTypeCount>& punches() const { return punches_; }
    // Whether the punch is one of this fighter's five (by identity).
    bool ownsPunch(const FighterPunch* punch) const;
    FighterSpecials& specials() { return specials_; }
    const FighterSpecials& specials() const { return specials_; }

private:
    std::string nameFull_;
    std::string nameInitial_;
    std::string countryCode_;
    bool userFighter_ = false;
    float reputation_ = 0;
    std::weak_ptr<BoxingPerson> boxer_;
    std::shared_ptr<const AvatarContainer> avatar_;
    FighterSpecials specials_;  // built before the parts that refer to it
    FighterDefense defense_;
    FighterEnergy energy_;
    std::array<FighterPunch, kPunchTypeCount> punches_;

    bool inUse(SpecialType special) const { return specials_.isSpecialInUse(special); }
    float chargeFactor(const FighterSpecials& opponentSpecials) const;
    float hitDamage(const FighterPunch& punch, const FighterSpecials& attacker) const;
    void comboCharge(const FighterPunch& thrown);
    bool useGetUpSpecial(SpecialType special, float healthShare, float energyShare);
};

}  // namespace velmora
