// One endorsement contract: its weekly payment and archive form.
#include "career/UserEndorsementEntry.h"

#include "career/CareerLinks.h"
#include "career/EndorsementHandler.h"
#include "career/UserFinance.h"
#include "career/UserStats.h"
#include "platform/archive/KeyedArchiver.h"
#include "platform/archive/KeyedUnarchiver.h"

namespace velmora {

void UserEndorsementEntry::weeklyProcessing() {
    CareerLinks::finance().addEntry(FINANCE_ENDORSEMENT_INCOME, moneyPerWeek_);
    CareerLinks::stats().addOrIncCurrency(STAT_TYPE_MONEY, STATS_FINANCE_ENDORSEMENT_EARNINGS, moneyPerWeek_);
    weeksRemaining_ -= 1;
}

const Endorsement* UserEndorsementEntry::getEndorsement() const {
    const EndorsementHandler* handler = CareerLinks::endorsementHandler();
    return handler ? handler->at(indexNo_) : nullptr;
}

void UserEndorsementEntry::encodeWithCoder(platform::KeyedArchiver& coder) const {
    coder.encodeInt32("UserEndorsementEntry.indexNo", indexNo_);
    coder.encodeInt32("UserEndorsementEntry.weeks", weeksRemaining_);
    coder.encodeInt32("UserEndorsementEntry.money", moneyPerWeek_);
}

void UserEndorsementEntry::initWithCoder(platform::KeyedUnarchiver& coder) {
    indexNo_ = coder.decodeInt32("UserEndorsementEntry.indexNo");
    weeksRemaining_ = coder.decodeInt32("UserEndorsementEntry.weeks");
    moneyPerWeek_ = coder.decodeInt32("UserEndorsementEntry.money");
}

}  // namespace velmora
