// The staff the player employs: open slots and their prices, the weekly wage bill, each
// member's weekly work, hire and dismissal statistics and the staff reminders.
#pragma once
#include <cstdint>
#include <memory>
#include <typeindex>
#include <vector>

#include "career/CareerComponent.h"

namespace velmora {

class StaffPerson;
class StaffManager;
class StaffDoctor;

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
    void employ(StaffPtr member);
    bool isEmployed(const StaffPerson* member) const;
    void sack(const StaffPerson* member);
    const std::vector<StaffPtr>& getStaff() const { return currentStaff_; }
    StaffPerson* getWorstStaffMember() const;
    bool isSlotAvailable(int64_t money) const;
    // The best of that kind, typed so that a caller can ask for its bonus or recovery.
    StaffManager* getBestManager() const;
    StaffDoctor* getBestDoctor() const;
    void incStaffAllowed();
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
    int32_t weeksMsgWithNoCoachingStaff_ = 0;
    int32_t weeksMsgSlotAv_ = 0;
    int32_t staffAllowed_ = kStartingSlots;
    std::vector<StaffPtr> currentStaff_;
    std::vector<int32_t> slotCosts_;
};

}  // namespace velmora
