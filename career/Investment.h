// A business in the investment catalogue: reputation needed, price, weekly wear and risk.
#pragma once
#include <cstdint>
#include <string>

namespace velmora {

class Investment {
public:
    // The price is fixed here from the reputation through the investment-cost table.
    Investment(int32_t reputation, std::string title, std::string icon, float depreciation, float risk);
    // With a price given outright (no balance table needed).
    Investment(int32_t reputation, std::string title, std::string icon, float depreciation, float risk,
               int32_t cost);

    std::string getBuyDesc() const;
    int32_t getWeeklyProfit(float condition) const;
    int32_t getMaxProfit() const;
    int32_t getMinProfit() const;
    // The unrounded cost of a full repair from `condition`.
    int32_t getRepairCost(float condition) const;
    static int32_t getCostForRep(int32_t reputation);
    void debug() const;

    const std::string& title() const { return title_; }
    const std::string& icon() const { return icon_; }
    int32_t cost() const { return cost_; }
    int32_t reputation() const { return reputation_; }
    float depreciation() const { return depreciation_; }
    float risk() const { return risk_; }

private:
    int32_t cost_ = 0;
    int32_t reputation_ = 0;
    float depreciation_ = 0;
    float risk_ = 0;
    std::string title_;
    std::string icon_;
};

}  // namespace velmora
