// The weekly shard event (Tuesdays): the same number of offence, defence and fitness shards.
#pragma once
#include "fight/EventFightConfig.h"

namespace velmora {

class EventShardConfig : public EventFightConfig {
public:
    using EventFightConfig::EventFightConfig;
    int32_t rewardForRep(int32_t reputation) const override { return shardsForRep(reputation); }

protected:
    std::vector<std::shared_ptr<BoxingPerson>>& roster() const override;
    const char* titleKey() const override { return "Boxing_EventShard"; }
    FightRewardPtr purseFor(int32_t amount) const override;
    uint32_t rosterAchievement() const override { return 40; }
};

}  // namespace velmora
