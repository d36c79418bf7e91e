// A screen-free bridge for tests and tools: answers from settable values and records what
// was asked of it.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "career/CareerUiBridge.h"

namespace velmora {

class HeadlessCareerUiBridge : public CareerUiBridge {
public:
    void openReviewPage() override { calls.push_back("openReviewPage"); }
    std::optional<Date> serverDate() const override { return serverDateValue; }
    std::optional<Date> nextDailyRewardDate() const override { return nextDailyValue; }
    std::optional<Date> nextHourlyRewardDate() const override { return nextHourlyValue; }
    bool isGameReviewed() const override { return reviewed; }
    void setGameReviewed(bool value) override {
        reviewed = value;
        calls.push_back(value ? "setGameReviewed:YES" : "setGameReviewed:NO");
    }
    bool reviewRewardEnabled() const override { return reviewReward; }

    std::optional<Date> serverDateValue;
    std::optional<Date> nextDailyValue;
    std::optional<Date> nextHourlyValue;
    bool reviewed = false;
    bool reviewReward = false;
    std::vector<std::string> calls;
};

}  // namespace velmora
