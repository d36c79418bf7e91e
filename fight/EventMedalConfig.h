// The weekly medal event (Fridays): the purse is medals only.
#pragma once
#include "fight/EventFightConfig.h"

namespace velmora {

class EventMedalConfig : public EventFightConfig {
public:
    using EventFightConfig::EventFightConfig;
    int32_t rewardForRep(int32_t reputation) const override { return medalsForRep(reputation); }

protected:
    std::vector<std::shared_ptr<BoxingPerson>>& roster() const override;
    const char* titleKey() const override { return "Boxing_EventMedal"; }
    FightRewardPtr purseFor(int32_t amount) const override;
    uint32_t rosterAchievement() const override { return 41; }
};

}  // namespace velmora
