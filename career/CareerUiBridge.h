// What the career model needs from outside itself: opening the store's review page, the
// server date, the keychain reward times and the review options. The default answers from
// the game's services (FoundationCareerUiBridge) and only records the review page; the
// shell installs one that opens it, and tests install a HeadlessCareerUiBridge.
#pragma once
#include <memory>
#include <optional>

#include "foundation/Date.h"

namespace velmora {

class CareerUiBridge {
public:
    virtual ~CareerUiBridge() = default;

    // The store's write-review page.
    virtual void openReviewPage() = 0;
    // The server clock's current date; none until it has synced.
    virtual std::optional<Date> serverDate() const = 0;
    // The next daily / hourly reward-wheel times held in the keychain; none when unset.
    virtual std::optional<Date> nextDailyRewardDate() const = 0;
    virtual std::optional<Date> nextHourlyRewardDate() const = 0;
    // Whether the player already answered the review request, and recording that he did.
    virtual bool isGameReviewed() const = 0;
    virtual void setGameReviewed(bool reviewed) = 0;
    // The remote flag that pays a bonus for a review.
    virtual bool reviewRewardEnabled() const = 0;

    // The bridge in use.
    // One per process: the game has one set of services for whichever career is playing.
    static CareerUiBridge& current();
    // Installs a bridge; nullptr restores the default one.
    static void install(std::shared_ptr<CareerUiBridge> bridge);
};

}  // namespace velmora
