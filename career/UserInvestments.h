// The businesses the boxer owns: weekly wear, sudden damage, condition messages, profit,
// repairs, and the reminder that an affordable investment is within reach.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "career/CareerComponent.h"
#include "career/UserInvestmentEntry.h"

namespace velmora {

class Investment;

class UserInvestments : public CareerComponent {
public:
    using EntryPtr = std::shared_ptr<UserInvestmentEntry>;
    // The number of businesses in the fixed catalogue.
    static constexpr int32_t kCatalogueSize = 15;

    // Career component.
    void newGame() override;
    void weeklyProcessing() override;
    void newSeason() override {}
    void debug() const override;

    UserInvestmentEntry* getEntry(const Investment& investment) const;
    bool isInvestmentAvailable(int32_t reputation, int64_t money) const;
    void buy(const Investment& investment);
    // Books the rounded repair price when `pay`, then restores the entry.
    void repair(UserInvestmentEntry& entry, bool pay);
    void damage(UserInvestmentEntry& entry, bool pay, float amount);
    void liquidate(const Investment& investment);
    int64_t getRepairAllCost() const;
    void repairAll(bool pay);
    int64_t getTotalIncomePerWeek() const;

    // Steps of the weekly processing.
    void processWeeklyInvestments();
    void handleRisk(UserInvestmentEntry& entry, const Investment& investment);
    void addMessageForCondition(const UserInvestmentEntry& entry, const Investment& investment, float before);
    void handleInvestmentAvailableMessage();

    const std::vector<EntryPtr>& boughtInvestments() const { return boughtInvestments_; }
    int32_t weeksMsgWithInvestAvailable() const { return weeksMsgWithInvestAvailable_; }

    const char* archiveClassName() const override { return "UserInvestments"; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    void initWithCoder(platform::KeyedUnarchiver& coder) override;

private:
    // The saved fields, each named once: written through an ArchiveWriter, read through an
    // ArchiveReader.
    template <class Self, class Io>
    static void serialise(Self& self, Io io);
    // Brings what a load read back within this class's rules.
    void validate();

    int32_t weeksMsgWithInvestAvailable_ = 0;
    std::vector<EntryPtr> boughtInvestments_;
};

}  // namespace velmora
