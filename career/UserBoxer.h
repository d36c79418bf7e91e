// The player's boxer: a BoxingPerson with age, injury and suspension, shards and medals,
// special slots and unlocked specials, lifestyle items, fans, boxing class, training and
// the season's ability snapshot. One object, held by UserManager and by its class list.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "career/BoxingPerson.h"
#include "career/CareerMember.h"
#include "career/PurchaseRefusal.h"

namespace velmora {

class UserTraining;
class LifestyleItem;

// Not a CareerComponent (its new game takes the player's details); UserManager calls its
// weekly, season, debug and archive operations in the same fixed orders.
class UserBoxer : public BoxingPerson, public CareerMember {
public:
    static constexpr int32_t kStartingAge = 16;
    static constexpr int32_t kRetirementAge = 37;  // retired when older
    static constexpr int32_t kMaxShards = 99999;
    static constexpr int32_t kMaxMedals = 999;
    static constexpr int32_t kMaxSpecialSlots = 6;
    static constexpr uint64_t kNewCareerClass = 6;
    static constexpr uint64_t kMaxBoxingClass = 7;
    static constexpr int32_t kLifestyleItemCount = 35;
    static constexpr int32_t kMaxStoredAge = 100;

    // A bare boxer as read from an archive: fresh training and snapshot, zero counts.
    UserBoxer();
    // BoxingPerson::init, then the starting values (age 16, one slot, 0 shards).
    void init();

    void newGame(const std::string& firstName, const std::string& surname, const std::string& countryCode,
                 std::shared_ptr<AvatarContainer> avatar, uint64_t boxingClass);
    void weeklyProcessing() override;
    // Takes the ability snapshot, then one year older.
    void newSeason();
    void debug() const override;

    // Age and retirement.
    int32_t age() const { return age_; }
    void setAge(int32_t age) { age_ = age; }
    bool isRetired() const { return age_ > kRetirementAge; }
    void doctorPassport();
    bool doctoredPassportBought() const { return doctoredPassportBought_; }

    // Injury and suspension (weeks, may hold fractions).
    void addInjuryWeeks(float weeks);
    bool isInjured() const { return injuryWeeks_ > 0; }
    void clearInjury() { injuryWeeks_ = 0; }
    float injuryWeeks() const { return injuryWeeks_; }
    void addSuspensionWeeks(float weeks);
    bool isSuspended() const { return suspendWeeks_ > 0; }
    void clearSuspension() { suspendWeeks_ = 0; }
    float suspendWeeks() const { return suspendWeeks_; }
    std::string getInjuryDuration() const;
    std::string getSuspensionDuration() const;

    // Shards and medals.
    void addShardType(int32_t shardType, int32_t count);
    int32_t getShardCountForType(int32_t shardType) const;
    int32_t shardsFitness() const { return shardsFitness_; }
    int32_t shardsDefense() const { return shardsDefense_; }
    int32_t shardsOffense() const { return shardsOffense_; }
    void addMedals(int32_t count);
    int32_t medals() const { return medals_; }

    // Special abilities.
    int32_t specialSlotsOpen() const { return specialSlotsOpen_; }
    static int32_t getSpecialSlotCost(int32_t index);
    bool isSpecialSlotAvailable(int64_t money) const;
    void incSpecialSlotsOpen();
    void unlockSpecialAbility(int32_t special) { unlockedSpecialAbilities_.push_back(special); }
    bool isSpecialUnlocked(int32_t special) const;
    const std::vector<int32_t>& unlockedSpecialAbilities() const { return unlockedSpecialAbilities_; }

    // Ability snapshot.
    void snapshotAbilities();
    float getSnapShotReputation() const { return abilitiesSnapshot_->getCurrentReputation(); }
    const std::shared_ptr<BoxingAbilities>& abilitiesSnapshot() const { return abilitiesSnapshot_; }

    // Lifestyle.
    void buyLifestyle(const LifestyleItem& item);
    std::optional<PurchaseRefusal> whyNotPurchaseLifestyle(const LifestyleItem& item, int64_t balance) const;
    // Pays for the item and adds it when the check passes; false (nothing paid) otherwise.
    bool purchaseLifestyle(const LifestyleItem& item);
    bool isLifestyleBought(const LifestyleItem& item) const;
    int32_t getLifeStylePercent() const;
    int32_t getLifeStyleBoughtCount() const { return static_cast<int32_t>(boughtLifestyleItems_.size()); }
    const std::vector<int32_t>& boughtLifestyleItems() const { return boughtLifestyleItems_; }

    // Fans, class and training.
    void fanRelationshipChange(float change);
    void fanRelationshipReset() { fanRelationship_ = 0.6f; }
    float fanRelationship() const { return fanRelationship_; }
    uint64_t boxingClass() const { return boxingClass_; }
    void setBoxingClass(uint64_t boxingClass) { boxingClass_ = boxingClass; }
    const std::shared_ptr<UserTraining>& training() const { return training_; }
    void setTraining(std::shared_ptr<UserTraining> training);

    // Set-up and messages.
    void addStartingAbilities();
    void addMonthlyPromotableAbilities();
    void handleSpecialSlotAvailableMsg();
    void injuryCompleteMsg();
    void suspensionCompleteMsg();

    const char* archiveClassName() const override { return "UserBoxer"; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    void initWithCoder(platform::KeyedUnarchiver& coder) override;

private:
    // Counts what the boxer collected in his career's statistics.
    void countCollected(const char* statistic, int32_t count);
    // The saved fields, each named once: written through an ArchiveWriter, read through an
    // ArchiveReader.
    template <class Self, class Io>
    static void serialise(Self& self, Io io);
    // Brings what a load read back within this class's rules.
    void validate();

    std::vector<int32_t> boughtLifestyleItems_;
    int32_t weeksMsgSpecialSlotAv_ = 0;
    bool doctoredPassportBought_ = false;
    int32_t age_ = 0;
    float suspendWeeks_ = 0;
    float injuryWeeks_ = 0;
    int32_t medals_ = 0;
    int32_t shardsFitness_ = 0;
    int32_t shardsDefense_ = 0;
    int32_t shardsOffense_ = 0;
    int32_t specialSlotsOpen_ = 1;
    float fanRelationship_ = 0;
    std::shared_ptr<BoxingAbilities> abilitiesSnapshot_;
    uint64_t boxingClass_ = kNewCareerClass;
    std::shared_ptr<UserTraining> training_;
    std::vector<int32_t> unlockedSpecialAbilities_;

    int32_t* shardCounter(int32_t shardType);
};

}  // namespace velmora
