// The default bridge: the review options, the remote review flag, the server clock and the
// keychain reward times come from the game's own services; opening the review page is left
// to an opener the shell sets (without one the request is only counted).
#pragma once
#include <functional>

#include "career/CareerUiBridge.h"

namespace velmora {

class FoundationCareerUiBridge : public CareerUiBridge {
public:
    explicit FoundationCareerUiBridge(std::function<void()> reviewPageOpener = {})
        : reviewPageOpener_(std::move(reviewPageOpener)) {}

    void openReviewPage() override;
    std::optional<Date> serverDate() const override;
    std::optional<Date> nextDailyRewardDate() const override;
    std::optional<Date> nextHourlyRewardDate() const override;
    bool isGameReviewed() const override;
    void setGameReviewed(bool reviewed) override;
    bool reviewRewardEnabled() const override;

    int reviewPageRequests() const { return reviewPageRequests_; }

private:
    std::function<void()> reviewPageOpener_;
    int reviewPageRequests_ = 0;
};

}  // namespace velmora
