// The shard event's roster and purse.
#include "fight/EventShardConfig.h"

#include "career/GameData.h"
#include "career/UserManager.h"

namespace velmora {

std::vector<std::shared_ptr<BoxingPerson>>& EventShardConfig::roster() const {
    return career().gameData()->eventShardBoxers();
}

FightRewardPtr EventShardConfig::purseFor(int32_t amount) const {
    return std::make_shared<FightReward>(0, amount, amount, amount, 0);
}

}  // namespace velmora
