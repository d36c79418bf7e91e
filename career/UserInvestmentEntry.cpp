// One owned business: wear, profit, repair cost and archive form.
#include "career/UserInvestmentEntry.h"

#include "career/Investment.h"
#include "career/InvestmentHandler.h"
#include "career/SafeConvert.h"
#include "career/WorldTables.h"
#include "platform/archive/ArchiveReader.h"
#include "platform/archive/ArchiveWriter.h"

namespace velmora {

// Keeps the wear of one owned business and turns it into money figures. Weekly wear and outside
// damage both go through reduceCondition, which holds the condition between 0 and 1, while profit
// and repair price are worked out afresh from the catalogue entry and the current condition. A
// newly bought business starts in full repair.
UserInvestmentEntry::UserInvestmentEntry(int32_t indexNo) : indexNo_(indexNo) {
    repair();
}

void UserInvestmentEntry::handleWeek() {
    // Wear is a share of the condition left, so it slows as the business declines: at a
    // depreciation of 0.1, 1.0 falls to 0.9 and then to 0.81.
    if (const Investment* investment = getInvestment())
        reduceCondition(condition_ * investment->depreciation());
}

const Investment* UserInvestmentEntry::getInvestment() const {
    return WorldTables::investments().at(indexNo_);
}

int32_t UserInvestmentEntry::getWeeklyProfit() const {
    const Investment* investment = getInvestment();
    return investment ? investment->getWeeklyProfit(condition_) : 0;
}

void UserInvestmentEntry::reduceCondition(float amount) {
    condition_ = clampedFloat(condition_ - amount, 0.0f, 1.0f, 0.0f);
}

int32_t UserInvestmentEntry::getRepairCost() const {
    const Investment* investment = getInvestment();
    return investment ? investment->getRepairCost(condition_) : 0;
}

template <class Self, class Io>
void UserInvestmentEntry::serialise(Self& self, Io io) {
    io.int32("UserInvestmentEntry.indexNo", self.indexNo_);
    io.float32("UserInvestmentEntry.condition", self.condition_);
}

void UserInvestmentEntry::encodeWithCoder(platform::KeyedArchiver& coder) const {
    serialise(*this, platform::ArchiveWriter(coder));
}

void UserInvestmentEntry::initWithCoder(platform::KeyedUnarchiver& coder) {
    serialise(*this, platform::ArchiveReader(coder));
    validate();
}

void UserInvestmentEntry::validate() {
    // Mends the condition only; a bad index is dealt with by UserInvestments::validate, which
    // drops the entry.
    condition_ = clampedFloat(condition_, 0.0f, 1.0f, 0.0f);
}

}  // namespace velmora
