// A doctor's weekly injury recovery.
#include "career/StaffDoctor.h"

#include "career/SafeConvert.h"
#include "career/UserBoxer.h"
#include "career/UserManager.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"

namespace velmora {

void StaffDoctor::weeklyProcessing(UserManager& career) {
    UserBoxer& boxer = *career.userBoxer();
    if (!boxer.isInjured()) return;
    boxer.addInjuryWeeks(-getRecoveryMulti());
    if (!boxer.isInjured()) boxer.injuryCompleteMsg();
}

int32_t StaffDoctor::getMinContractLenMonths() const {
    int32_t r = getReputation();
    if (r < 10) return 0;
    if (r < 20) return drawOneToThree();
    if (r < 50) return drawMonths(3, 6);
    if (r < 70) return drawMonths(6, 9);
    if (r < 90) return drawMonths(9, 12);
    return drawMonths(12, 18);
}

float StaffDoctor::getRecoveryMulti() const {
    return 0.1f + 2.9f * staffMultiplier();
}

std::string StaffDoctor::getRecoveryAsMultiplierDesc() const {
    int32_t v = clampedInt((getRecoveryMulti() + 1.0f) * 100.0f);
    v = static_cast<int32_t>(Helper::roundDownToMostSignificantDigits(v, 2));
    int32_t a = v / 10;
    if (a % 10 == 0) return "x " + std::to_string(a / 10);
    return "x " + std::to_string(a / 10) + "." + std::to_string(a % 10);
}

std::optional<std::string> StaffDoctor::getFeatureDesc() const {
    return LanguageHelper::get("StaffSearch_DoctorFeatureDesc", {getRecoveryAsMultiplierDesc()});
}

}  // namespace velmora
