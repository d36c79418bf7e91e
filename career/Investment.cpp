// A catalogue investment: price from its reputation, profit and repair arithmetic.
#include "career/Investment.h"

#include <algorithm>

#include "career/SafeConvert.h"
#include "career/WorldTables.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "platform/log/Log.h"

namespace velmora {

Investment::Investment(int32_t reputation, std::string title, std::string icon, float depreciation,
                       float risk)
    : Investment(reputation, std::move(title), std::move(icon), depreciation, risk,
                 getCostForRep(reputation)) {}

Investment::Investment(int32_t reputation, std::string title, std::string icon, float depreciation,
                       float risk, int32_t cost)
    : cost_(cost),
      reputation_(reputation),
      depreciation_(depreciation),
      risk_(risk),
      title_(std::move(title)),
      icon_(std::move(icon)) {}

std::string Investment::getBuyDesc() const {
    return LanguageHelper::get("Invest_BuyItem", {Helper::commasToMoney(getMaxProfit())});
}

int32_t Investment::getWeeklyProfit(float condition) const {
    const int32_t max = getMaxProfit();
    const int32_t min = getMinProfit();
    const float diff = static_cast<float>(max - min);
    const float x = clampedFloat(diff * condition, 0.0f, std::max(diff, 0.0f), 0.0f);
    return clampedInt(x + static_cast<float>(min));
}

int32_t Investment::getMaxProfit() const {
    return Helper::roundMoney(cost_ / 182);
}

int32_t Investment::getMinProfit() const {
    return Helper::roundMoney(clampedInt(static_cast<float>(getMaxProfit()) * 0.5f));
}

int32_t Investment::getRepairCost(float condition) const {
    return clampedInt((1.0f - condition) * static_cast<float>(cost_ / 20));
}

int32_t Investment::getCostForRep(int32_t reputation) {
    const int32_t cost = clampedInt(WorldTables::lookupGrid("GRID_LOOKUP_INVESTMENT_COST", reputation));
    return static_cast<int32_t>(Helper::roundDownToMostSignificantDigits(cost, 2));
}

void Investment::debug() const {
    platform::logLine("-------------------------------");
    platform::logLine("Rep:%d", reputation_);
    platform::logLine("Title:%s", title_.c_str());
    platform::logLine("Cost:%d", cost_);
    platform::logLine("Profit(max):%d", getMaxProfit());
    platform::logLine("Depreciation:%f", static_cast<double>(depreciation_));
    platform::logLine("-------------------------------");
}

}  // namespace velmora
