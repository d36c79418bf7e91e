// Prize images, crediting and the wheel's prize list.
#include "careerscreens/PrizeContainer.h"

#include "career/UserBoxer.h"
#include "career/UserFinance.h"
#include "career/UserManager.h"
#include "foundation/Helper.h"
#include "foundation/HelperMaths.h"
#include "foundation/LanguageHelper.h"

namespace velmora {

namespace {

constexpr float kMaxReputation = 99;

int32_t mapReputation(int32_t reputation, float low, float high) {
    return static_cast<int32_t>(
        HelperMaths::map(static_cast<float>(reputation), 0, kMaxReputation, low, high));
}

}  // namespace

PrizeContainer::PrizeContainer(std::string key, int32_t money, int32_t shards, int32_t medal)
    : key_(std::move(key)), money_(money), shards_(shards), medal_(medal) {}

std::string PrizeContainer::imageName() const {
    if (key_ == "MONEY_SMALL") return "CoinsSmall";
    if (key_ == "MONEY_MED") return "CoinsAvg";
    if (key_ == "MONEY_LARGE") return "CoinsLarge";
    if (key_ == "MONEY_X_LARGE") return "TreasureChestMedium";
    if (key_ == "MEDAL") return "Medal";
    return Helper::getShardImage(shardType());
}

int32_t PrizeContainer::shardType() const {
    if (key_ == "SHARD_FIT") return 0;
    if (key_ == "SHARD_DEF") return 1;
    return 2;
}

std::string PrizeContainer::claimText() const {
    if (isMoneyReward()) return Helper::commasToMoney(money_);
    if (isMedalReward()) return LanguageHelper::get("MiscMedals") + " +" + std::to_string(medal_);
    return Helper::getShardName(shardType(), true).value_or("") + " x" + std::to_string(shards_);
}

void PrizeContainer::credit(UserManager& career) const {
    if (isMoneyReward()) career.userFinance()->addEntry(FINANCE_GAME_REWARDS, money_);
    if (isMedalReward()) career.userBoxer()->addMedals(medal_);
    if (isShardReward()) career.userBoxer()->addShardType(shardType(), shards_);
}

int32_t PrizeContainer::getMaxMoneyReward(bool daily, int32_t reputation) {
    const int32_t top = mapReputation(reputation, daily ? 2500 : 500, daily ? 100000 : 25000);
    return static_cast<int32_t>(Helper::roundDownToMostSignificantDigits(top, 2));
}

int32_t PrizeContainer::getShardReward(bool daily, int32_t reputation) {
    return mapReputation(reputation, daily ? 10 : 4, daily ? 50 : 20);
}

std::vector<PrizeContainer> PrizeContainer::buildRewards(bool daily, int32_t reputation) {
    const int32_t most = getMaxMoneyReward(daily, reputation);
    const int32_t shards = getShardReward(daily, reputation);
    std::vector<PrizeContainer> prizes;
    const std::pair<const char*, int32_t> money[] = {{"MONEY_SMALL", most / 4},
                                                     {"MONEY_MED", most / 3},
                                                     {"MONEY_LARGE", most / 2},
                                                     {"MONEY_X_LARGE", most}};
    for (const auto& [key, amount] : money)
        for (int twice = 0; twice < 2; ++twice) prizes.push_back(initMoney(key, Helper::roundMoney(amount)));
    for (const char* key : {"SHARD_FIT", "SHARD_DEF", "SHARD_OFF", "SHARD_OFF", "SHARD_OFF"})
        prizes.push_back(initShards(key, shards));
    if (daily) prizes.push_back(initMedal("MEDAL", 1));
    return prizes;
}

}  // namespace velmora
