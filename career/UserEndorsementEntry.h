// One endorsement contract, offered or signed: sponsor, weeks still to pay, weekly pay.
#pragma once
#include <cstdint>

#include "platform/archive/Archivable.h"

namespace velmora {

class Endorsement;
class UserManager;

class UserEndorsementEntry : public platform::Archivable {
public:
    UserEndorsementEntry() = default;
    UserEndorsementEntry(int32_t indexNo, int32_t weeksRemaining, int32_t moneyPerWeek)
        : indexNo_(indexNo), weeksRemaining_(weeksRemaining), moneyPerWeek_(moneyPerWeek) {}

    // One week of the contract: pay and statistic into the career that signed it, one week less.
    void weeklyProcessing(UserManager& career);
    const Endorsement* getEndorsement() const;
    bool hasMonthRemaining() const { return weeksRemaining_ == 4; }
    bool hasExpired() const { return weeksRemaining_ <= 0; }

    int32_t indexNo() const { return indexNo_; }
    int32_t weeksRemaining() const { return weeksRemaining_; }
    int32_t moneyPerWeek() const { return moneyPerWeek_; }

    const char* archiveClassName() const override { return "UserEndorsementEntry"; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    void initWithCoder(platform::KeyedUnarchiver& coder) override;

private:
    // The saved fields, each named once: written through an ArchiveWriter, read through an
    // ArchiveReader.
    template <class Self, class Io>
    static void serialise(Self& self, Io io);

    int32_t indexNo_ = 0;
    int32_t weeksRemaining_ = 0;
    int32_t moneyPerWeek_ = 0;
};

}  // namespace velmora
