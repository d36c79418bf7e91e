// A manager: adds a bonus share to the purse of the fights he is used for.
#pragma once
#include "career/StaffPerson.h"

namespace velmora {

class StaffManager : public StaffPerson {
public:
    int32_t getMinContractLenMonths() const override;
    int32_t getMaxWage() const override { return 10000; }
    // Bonus share of the purse (0.09 to 2.00) times the purse, kept to two significant digits.
    int32_t getBonusMoney(int32_t purse) const;
    std::string getBonusPercentDesc() const;
    float getBonusPercent() const;

    std::optional<std::string> getFeatureDesc() const override;
    std::optional<std::string> getFeatureHighlight() const override { return getBonusPercentDesc(); }

    const char* archiveClassName() const override { return "StaffManager"; }
};

}  // namespace velmora
