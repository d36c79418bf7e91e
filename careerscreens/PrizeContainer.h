// One prize of the reward wheel: money, shards of one kind or a medal, fixed when made; and
// the wheel's list of prizes, whose sizes grow with the boxer's reputation.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

class UserManager;

class PrizeContainer {
public:
    PrizeContainer(std::string key, int32_t money, int32_t shards, int32_t medal);
    static PrizeContainer initMoney(const std::string& key, int32_t money) { return {key, money, 0, 0}; }
    static PrizeContainer initShards(const std::string& key, int32_t shards) { return {key, 0, shards, 0}; }
    static PrizeContainer initMedal(const std::string& key, int32_t medal) { return {key, 0, 0, medal}; }

    const std::string& key() const { return key_; }
    int32_t money() const { return money_; }
    int32_t shards() const { return shards_; }
    int32_t medal() const { return medal_; }
    bool isMoneyReward() const { return money_ > 0; }
    bool isShardReward() const { return shards_ > 0; }
    bool isMedalReward() const { return medal_ > 0; }

    std::string imageName() const;
    // The boxer's shard kind of a shard prize.
    int32_t shardType() const;
    // The claim button's text for this prize.
    std::string claimText() const;
    // Hands the prize to the boxer.
    void credit(UserManager& career) const;

    // The largest money prize and the shard prize for a reputation.
    static int32_t getMaxMoneyReward(bool daily, int32_t reputation);
    static int32_t getShardReward(bool daily, int32_t reputation);
    // The thirteen prizes (fourteen on the daily wheel, with a medal) in their fixed order.
    static std::vector<PrizeContainer> buildRewards(bool daily, int32_t reputation);

private:
    std::string key_;
    int32_t money_, shards_, medal_;
};

}  // namespace velmora
