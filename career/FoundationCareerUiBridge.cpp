// The default bridge, answering from the options, remote configuration, server clock and
// keychain.
#include "career/FoundationCareerUiBridge.h"

#include "foundation/GameKeyFactory.h"
#include "foundation/GameOptions.h"
#include "foundation/RemoteConfigFactory.h"
#include "foundation/ServerDateSession.h"

namespace velmora {

void FoundationCareerUiBridge::openReviewPage() {
    ++reviewPageRequests_;
    if (reviewPageOpener_) reviewPageOpener_();
}

std::optional<Date> FoundationCareerUiBridge::serverDate() const {
    return ServerDateSession::sharedInstance().getServerDate();
}

std::optional<Date> FoundationCareerUiBridge::nextDailyRewardDate() const {
    return GameKeyFactory::getNextDailyRewardDate();
}

std::optional<Date> FoundationCareerUiBridge::nextHourlyRewardDate() const {
    return GameKeyFactory::getNextHourlyRewardDate();
}

bool FoundationCareerUiBridge::isGameReviewed() const {
    return GameOptions::isGameReviewed();
}

void FoundationCareerUiBridge::setGameReviewed(bool reviewed) {
    GameOptions::setGameReviewed(reviewed);
}

bool FoundationCareerUiBridge::reviewRewardEnabled() const {
    return RemoteConfigFactory::sharedInstance().reviewReward();
}

}  // namespace velmora
