// One owned business: its catalogue index and its condition from 0 to 1.
#pragma once
#include <cstdint>

#include "platform/archive/Archivable.h"

namespace velmora {

class Investment;

class UserInvestmentEntry : public platform::Archivable {
public:
    UserInvestmentEntry() = default;
    explicit UserInvestmentEntry(int32_t indexNo);

    // One week of wear.
    void handleWeek();
    // The catalogue entry (from the current career's catalogue); nullptr when unknown.
    const Investment* getInvestment() const;
    int32_t getWeeklyProfit() const;
    void reduceCondition(float amount);
    int32_t getRepairCost() const;
    void repair() { condition_ = 1.0f; }

    int32_t indexNo() const { return indexNo_; }
    float condition() const { return condition_; }

    const char* archiveClassName() const override { return "UserInvestmentEntry"; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    void initWithCoder(platform::KeyedUnarchiver& coder) override;

private:
    // The saved fields, each named once: written through an ArchiveWriter, read through an
    // ArchiveReader.
    template <class Self, class Io>
    static void serialise(Self& self, Io io);
    // Brings what a load read back within this class's rules.
    void validate();

    int32_t indexNo_ = 0;
    float condition_ = 1.0f;
};

}  // namespace velmora
