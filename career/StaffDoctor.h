// A doctor: shortens the boxer's injury every week.
#pragma once
#include "career/StaffPerson.h"

namespace velmora {

class StaffDoctor : public StaffPerson {
public:
    // While the boxer is injured: minus getRecoveryMulti weeks, and the recovery message.
    void weeklyProcessing(UserManager& career) override;
    int32_t getMinContractLenMonths() const override;
    int32_t getMaxWage() const override { return 10000; }

    std::optional<std::string> getFeatureDesc() const override;
    std::optional<std::string> getFeatureHighlight() const override { return getRecoveryAsMultiplierDesc(); }
    // "x 1.1" up to "x 4".
    std::string getRecoveryAsMultiplierDesc() const;
    // Extra weeks of recovery per week: 0.1 + 2.9 m.
    float getRecoveryMulti() const;

    const char* archiveClassName() const override { return "StaffDoctor"; }
};

}  // namespace velmora
