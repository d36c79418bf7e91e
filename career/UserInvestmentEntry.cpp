// One owned business: wear, profit, repair cost and archive form.
#include "career/UserInvestmentEntry.h"

#include "career/CareerLinks.h"
#include "career/Investment.h"
#include "career/InvestmentHandler.h"
#include "career/SafeConvert.h"
#include "platform/archive/KeyedArchiver.h"
#include "platform/archive/KeyedUnarchiver.h"

namespace velmora {

UserInvestmentEntry::UserInvestmentEntry(int32_t indexNo) : indexNo_(indexNo) {
    repair();
}

void UserInvestmentEntry::handleWeek() {
    if (const Investment* investment = getInvestment())
        reduceCondition(condition_ * investment->depreciation());
}

const Investment* UserInvestmentEntry::getInvestment() const {
    const InvestmentHandler* handler = CareerLinks::investmentHandler();
    return handler ? handler->at(indexNo_) : nullptr;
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

void UserInvestmentEntry::encodeWithCoder(platform::KeyedArchiver& coder) const {
    coder.encodeInt32("UserInvestmentEntry.indexNo", indexNo_);
    coder.encodeFloat("UserInvestmentEntry.condition", condition_);
}

void UserInvestmentEntry::initWithCoder(platform::KeyedUnarchiver& coder) {
    indexNo_ = coder.decodeInt32("UserInvestmentEntry.indexNo");
    condition_ = clampedFloat(coder.decodeFloat("UserInvestmentEntry.condition"), 0.0f, 1.0f, 0.0f);
}

}  // namespace velmora
