// The weekly money event (Sundays): the purse is money only.
#pragma once
#include "fight/EventFightConfig.h"

namespace velmora {

class EventMoneyConfig : public EventFightConfig {
public:
    using EventFightConfig::EventFightConfig;
    int32_t rewardForRep(int32_t reputation) const override { return moneyForRep(reputation); }

protected:
    std::vector<std::shared_ptr<BoxingPerson>>& roster() const override;
    const char* titleKey() const override { return "Boxing_EventMoney"; }
    FightRewardPtr purseFor(int32_t amount) const override;
    uint32_t rosterAchievement() const override { return 39; }
};

}  // namespace velmora
