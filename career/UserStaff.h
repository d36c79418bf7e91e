// The staff the player employs: open slots and their prices, the weekly wage bill, each
// member's weekly work, hire and dismissal statistics and the staff reminders.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

#include "career/CareerComponent.h"
#include "career/PurchaseRefusal.h"

namespace velmora {

class StaffPerson;
class StaffManager;
class StaffDoctor;
class DataManager;

// Why a member of the market cannot be hired, in the order the market checks.
enum class HireRefusal {
    NoFreeSlot,   // every open slot is taken
    Reputation,   // the boxer's reputation is below the member's
    NoFunds,      // the balance does not cover one week's wage
    HaveDoctor,   // a doctor is employed already
    HaveManager,  // a manager is employed already
};

class UserStaff : public CareerComponent {
public:
    using StaffPtr = std::shared_ptr<StaffPerson>;
    static constexpr int32_t MAX_STAFF_SLOTS = 10;
    static constexpr int32_t kStartingSlots = 2;

    UserStaff();

    // Career component.
    void newGame() override;
    void weeklyProcessing() override { handleStaff(); }
    void newSeason() override {}
    void debug() const override;

    void handleStaff();
    // Adds the member to the team; refused (false, nothing counted) when no slot is free or
    // the member is employed already.
    bool employ(StaffPtr member);
    bool hasFreeSlot() const { return static_cast<int32_t>(currentStaff_.size()) < staffAllowed_; }
    // The market's checks for a hire, in order; none when the hire may go ahead.
    std::optional<HireRefusal> whyNotEmploy(const StaffPerson& member, float boxerReputation,
                                            int64_t balance) const;
    // Moves the member from the market pool into the team: refused (false, nothing moved)
    // when employ refuses or the member is not in the pool.
    bool hireFromPool(const StaffPtr& member, DataManager& pool);
    // Dismisses an employed member back into the pool, booking the rest of the minimum
    // contract as redundancy when it costs anything; returns that cost (0 when the member
    // was not employed, and then nothing changes).
    int32_t dismissToPool(const StaffPerson& member, DataManager& pool);
    bool isEmployed(const StaffPerson* member) const;
    void sack(const StaffPerson* member);
    const std::vector<StaffPtr>& getStaff() const { return currentStaff_; }
    StaffPerson* getWorstStaffMember() const;
    bool isSlotAvailable(int64_t money) const;
    // The best of that kind, typed so that a caller can ask for its bonus or recovery.
    StaffManager* getBestManager() const;
    StaffDoctor* getBestDoctor() const;
    void incStaffAllowed();
    // The price of the next slot to open; none when all are open.
    std::optional<int32_t> nextSlotCost() const;
    std::optional<PurchaseRefusal> whyNotBuySlot(int64_t balance) const;
    // Pays for and opens slot number `slot` (0-based) when it is the next one and the balance
    // covers it; false otherwise, so a repeated purchase of the same slot does nothing.
    bool buySlot(int32_t slot);
    static std::vector<int32_t> buildSlotCosts();
    // Among employed members of exactly one of the kinds, the highest reputation (earliest
    // hired among equals); nullptr when none.
    StaffPerson* getBestOfStaffType(const std::vector<std::type_index>& kinds) const;
    std::vector<StaffPtr> getStaffOfType(std::type_index kind) const;
    template <class Kind>
    std::vector<StaffPtr> getStaff() const {
        return getStaffOfType(typeid(Kind));
    }
    void updateStats(const StaffPerson& member, bool hired);
    void handleXWeeksNoCoachingStaffMessage();
    void handleSlotAvailableMessage();

    int32_t staffAllowed() const { return staffAllowed_; }
    const std::vector<StaffPtr>& currentStaff() const { return currentStaff_; }
    const std::vector<int32_t>& slotCosts() const { return slotCosts_; }

    const char* archiveClassName() const override { return "UserStaff"; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    void initWithCoder(platform::KeyedUnarchiver& coder) override;

private:
    // The saved fields, each named once: written through an ArchiveWriter, read through an
    // ArchiveReader.
    template <class Self, class Io>
    static void serialise(Self& self, Io io);
    // Brings what a load read back within this class's rules.
    void validate();

    int32_t weeksMsgWithNoCoachingStaff_ = 0;
    int32_t weeksMsgSlotAv_ = 0;
    int32_t staffAllowed_ = kStartingSlots;
    std::vector<StaffPtr> currentStaff_;
    std::vector<int32_t> slotCosts_;
};

}  // namespace velmora
