// One endorsement contract: its weekly payment and archive form.
#include "career/UserEndorsementEntry.h"

#include "career/EndorsementHandler.h"
#include "career/UserFinance.h"
#include "career/UserManager.h"
#include "career/UserStats.h"
#include "career/WorldTables.h"
#include "platform/archive/ArchiveReader.h"
#include "platform/archive/ArchiveWriter.h"

namespace velmora {

// Books one week of a contract into the given career and saves or restores its three numbers. The
// weekly step adds the same pay to the ledger and to the earnings statistic, then takes a week
// off, so week checks made afterwards see the count left after payment. The sponsor is kept only
// as an index, looked up in the world tables on demand.
void UserEndorsementEntry::weeklyProcessing(UserManager& career) {
    career.userFinance()->addEntry(FINANCE_ENDORSEMENT_INCOME, moneyPerWeek_);
    career.userStats()->addOrIncCurrency(STAT_TYPE_MONEY, STATS_FINANCE_ENDORSEMENT_EARNINGS, moneyPerWeek_);
    weeksRemaining_ -= 1;
}

const Endorsement* UserEndorsementEntry::getEndorsement() const {
    return WorldTables::endorsements().at(indexNo_);
}

template <class Self, class Io>
void UserEndorsementEntry::serialise(Self& self, Io io) {
    io.int32("UserEndorsementEntry.indexNo", self.indexNo_);
    io.int32("UserEndorsementEntry.weeks", self.weeksRemaining_);
    io.int32("UserEndorsementEntry.money", self.moneyPerWeek_);
}

void UserEndorsementEntry::encodeWithCoder(platform::KeyedArchiver& coder) const {
    serialise(*this, platform::ArchiveWriter(coder));
}

void UserEndorsementEntry::initWithCoder(platform::KeyedUnarchiver& coder) {
    serialise(*this, platform::ArchiveReader(coder));
}

}  // namespace velmora
