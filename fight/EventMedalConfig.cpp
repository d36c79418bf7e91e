// The medal event's roster and purse.
#include "fight/EventMedalConfig.h"

#include "career/GameData.h"
#include "career/UserManager.h"

namespace velmora {

std::vector<std::shared_ptr<BoxingPerson>>& EventMedalConfig::roster() const {
    return career().gameData()->eventMedalBoxers();
}

FightRewardPtr EventMedalConfig::purseFor(int32_t amount) const {
    return std::make_shared<FightReward>(0, 0, 0, 0, amount);
}

}  // namespace velmora
