// A person who boxes: face avatar, 32 abilities and equipped special abilities. Every
// computer boxer is one; the player's UserBoxer derives from it.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "career/AvatarContainer.h"
#include "career/BoxingAbilities.h"
#include "career/Person.h"

namespace velmora {

class BoxingPerson : public Person {
public:
    // The largest SpecialType number a boxer may hold.
    static constexpr int32_t kMaxSpecialType = 57;

    // A bare boxer (fresh abilities, a default avatar, no specials, no id drawn).
    BoxingPerson();

    // Person::init, then fresh abilities, a default avatar and no specials.
    void init();

    virtual void weeklyProcessing() {}
    float getReputation() const { return abilities_->getCurrentReputation(); }

    void setAvatar(std::shared_ptr<AvatarContainer> avatar);
    void setAbilities(int32_t energyTotal, int32_t energyCapacity, int32_t energyRoundRecovery,
                      int32_t energyFightRecovery, int32_t energyHitCanvas, int32_t defEvade,
                      int32_t defBlock, int32_t defRoll, int32_t defDmg, int32_t defRoundRec,
                      int32_t defBeatCount, int32_t defKnockRec, int32_t jabAccuracy, int32_t jabDmg,
                      int32_t jabEnergy, int32_t jabSpeed, int32_t crossAccuracy, int32_t crossDmg,
                      int32_t crossEnergy, int32_t crossSpeed, int32_t hookAccuracy, int32_t hookDmg,
                      int32_t hookEnergy, int32_t hookSpeed, int32_t uppercutAccuracy, int32_t uppercutDmg,
                      int32_t uppercutEnergy, int32_t uppercutSpeed, int32_t haymakerAccuracy,
                      int32_t haymakerDmg, int32_t haymakerEnergy, int32_t haymakerSpeed);
    void setEnergyAbilties(int32_t total, int32_t capacity, int32_t roundRecovery, int32_t fightRecovery,
                           int32_t hitCanvas);
    void setDefenseAbilties(int32_t evade, int32_t block, int32_t roll, int32_t damage, int32_t roundRecovery,
                            int32_t beatCount, int32_t knockdownRecovery);
    void setAttackJabAbilties(int32_t accuracy, int32_t damage, int32_t energy, int32_t speed);
    void setAttackCrossAbilties(int32_t accuracy, int32_t damage, int32_t energy, int32_t speed);
    void setAttackHookAbilties(int32_t accuracy, int32_t damage, int32_t energy, int32_t speed);
    void setAttackUppercutAbilties(int32_t accuracy, int32_t damage, int32_t energy, int32_t speed);
    void setAttackHaymakerAbilties(int32_t accuracy, int32_t damage, int32_t energy, int32_t speed);

    void setSpecialAbilities(const std::vector<int32_t>& specials) { specialAbilities_ = specials; }
    void addSpecialAbility(int32_t special) { specialAbilities_.push_back(special); }
    void removeSpecialAbility(int32_t special);
    void replaceSpecialAbility(int32_t oldSpecial, int32_t newSpecial);
    bool isSpecialUsed(int32_t special) const;

    // Never null.
    const std::shared_ptr<AvatarContainer>& avatar() const { return avatar_; }
    const std::shared_ptr<BoxingAbilities>& abilities() const { return abilities_; }
    const std::vector<int32_t>& specialAbilities() const { return specialAbilities_; }

    void debug() const override;

    const char* archiveClassName() const override { return "BoxingPerson"; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    void initWithCoder(platform::KeyedUnarchiver& coder) override;

private:
    // The saved fields, each named once: written through an ArchiveWriter, read through an
    // ArchiveReader.
    template <class Self, class Io>
    static void serialise(Self& self, Io io);
    // Brings what a load read back within this class's rules.
    void validate();

    void setLevels(int firstIndex, std::initializer_list<int32_t> levels);

    std::shared_ptr<AvatarContainer> avatar_;
    std::shared_ptr<BoxingAbilities> abilities_;
    std::vector<int32_t> specialAbilities_;
};

}  // namespace velmora
