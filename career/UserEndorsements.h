// The boxer's sponsors: unlocked slots, signed contracts and their weekly pay, the weekly
// offer roll and the offers themselves, expiry warnings and the slot reminder.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "career/CareerComponent.h"
#include "career/PurchaseRefusal.h"
#include "career/UserEndorsementEntry.h"

namespace velmora {

class Endorsement;

class UserEndorsements : public CareerComponent {
public:
    using EntryPtr = std::shared_ptr<UserEndorsementEntry>;
    static constexpr int32_t kMaxSlots = 8;

    // Career component.
    void newGame() override;
    void weeklyProcessing() override;
    void newSeason() override {}
    void debug() const override;

    UserEndorsementEntry* getEntry(const Endorsement& endorsement) const;
    bool offerEndorsement() const;
    // Up to `count` new, unsigned offers; none (after posting the missed-chance message)
    // when no slot is free.
    std::optional<std::vector<EntryPtr>> getOfferedEndorsements(int32_t count);
    void giveEndorsement(EntryPtr contract);
    bool isEmptySlotAvailable() const { return getEmptyAvailableSlots() > 0; }
    void unlockSlot();
    std::optional<PurchaseRefusal> whyNotBuySlot(int64_t balance) const;
    // Pays for and unlocks slot number `slot` (0-based) when it is the next one and the
    // balance covers it; false otherwise, so a repeated purchase of the same slot does nothing.
    bool buySlot(int32_t slot);
    bool isMaxSlotsUnlocked() const { return slotsUnlocked_ >= kMaxSlots; }
    static int32_t getCostFotSlot(int32_t slotIndex);
    static int32_t getMaxSlots() { return kMaxSlots; }
    int32_t getEmptyAvailableSlots() const;
    int32_t getEndorseMoneyForMonths(int32_t months) const;
    static int32_t getEndorsmentLengthMonth();
    // The weekly pay of an offer before its random spread, for a lifestyle level, fan
    // relationship and contract length.
    static int32_t baseMoneyForMonths(int32_t lifestylePercent, float fanRelationship, int32_t months);
    void handleEndorsements();
    std::vector<int32_t> pickEndorsements(int32_t count) const;
    void handleEndorseAchievement();
    void handleEndorseSlotAvailableMsg();
    bool isEndorsementSlotUnlockable() const;
    static std::vector<int32_t> getEndorseSlotCosts();

    const std::vector<EntryPtr>& currentEndorsements() const { return currentEndorsements_; }
    int32_t slotsUnlocked() const { return slotsUnlocked_; }

    const char* archiveClassName() const override { return "UserEndorsements"; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    void initWithCoder(platform::KeyedUnarchiver& coder) override;

private:
    // The saved fields, each named once: written through an ArchiveWriter, read through an
    // ArchiveReader.
    template <class Self, class Io>
    static void serialise(Self& self, Io io);
    // Brings what a load read back within this class's rules.
    void validate();

    void postContractMessage(const UserEndorsementEntry& entry, const char* titleKey, const char* textKey);

    int32_t weeksMsgEndorseSlotAv_ = 0;
    int32_t slotsUnlocked_ = 1;
    std::vector<EntryPtr> currentEndorsements_;
};

}  // namespace velmora
