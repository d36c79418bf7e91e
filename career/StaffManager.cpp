// A manager's purse bonus.
#include "career/StaffManager.h"

#include <cstdio>

#include "career/SafeConvert.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"

namespace velmora {

int32_t StaffManager::getMinContractLenMonths() const {
    int32_t r = getReputation();
    if (r < 10) return 0;
    if (r < 20) return drawOneToThree();
    if (r < 40) return drawMonths(3, 6);
    if (r < 60) return drawMonths(6, 12);
    if (r < 80) return drawMonths(12, 18);
    if (r < 90) return drawMonths(18, 24);
    return drawMonths(24, 36);
}

float StaffManager::getBonusPercent() const {
    return Helper::roundFloatTo2DecimalPlaces(0.09f + 1.91f * staffMultiplier());
}

int32_t StaffManager::getBonusMoney(int32_t purse) const {
    int32_t bonus = clampedInt(getBonusPercent() * static_cast<float>(purse));
    return static_cast<int32_t>(Helper::roundDownToMostSignificantDigits(bonus, 2));
}

std::string StaffManager::getBonusPercentDesc() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "+%d%%", clampedInt(getBonusPercent() * 100.0f));
    return buf;
}

std::optional<std::string> StaffManager::getFeatureDesc() const {
    return LanguageHelper::get("StaffSearch_ManagerFeatureDesc", {getBonusPercentDesc()});
}

}  // namespace velmora
