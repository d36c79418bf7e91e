// The money event's roster and purse.
#include "fight/EventMoneyConfig.h"

#include "career/GameData.h"
#include "career/SafeConvert.h"
#include "career/UserManager.h"
#include "foundation/Helper.h"

namespace velmora {

std::vector<std::shared_ptr<BoxingPerson>>& EventMoneyConfig::roster() const {
    return career().gameData()->eventMoneyBoxers();
}

FightRewardPtr EventMoneyConfig::purseFor(int32_t amount) const {
    const auto money = clampedInt(static_cast<double>(Helper::roundDownToMostSignificantDigits(amount, 2)));
    return std::make_shared<FightReward>(money, 0, 0, 0, 0);
}

}  // namespace velmora
