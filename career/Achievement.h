// One of the career's 60 numbered achievements with its fixed reward.
#pragma once
#include <cstdint>

#include "platform/archive/Archivable.h"

namespace velmora {

// Not the order of the shard kinds: offence is shard kind 2, defence 1, fitness 0.
enum AchievementRewardType : int32_t {
    ACHIEVEMENT_REWARD_MONEY = 0,
    ACHIEVEMENT_REWARD_SHARD_OFFENSE = 1,
    ACHIEVEMENT_REWARD_SHARD_DEFENSE = 2,
    ACHIEVEMENT_REWARD_SHARD_FITNESS = 3,
    ACHIEVEMENT_REWARD_MEDALS = 4,
};

class Achievement : public platform::Archivable {
public:
    static constexpr int32_t kMaxMoneyReward = 10000000;
    static constexpr int32_t kMaxShardReward = 200;
    static constexpr int32_t kMaxMedalReward = 1;

    Achievement() = default;
    Achievement(uint32_t achieveType, int32_t rewardType, int32_t reward);
    static Achievement initMoney(uint32_t type, int32_t reward) {
        return {type, ACHIEVEMENT_REWARD_MONEY, reward};
    }
    static Achievement initShardOff(uint32_t type, int32_t reward) {
        return {type, ACHIEVEMENT_REWARD_SHARD_OFFENSE, reward};
    }
    static Achievement initShardDef(uint32_t type, int32_t reward) {
        return {type, ACHIEVEMENT_REWARD_SHARD_DEFENSE, reward};
    }
    static Achievement initShardFit(uint32_t type, int32_t reward) {
        return {type, ACHIEVEMENT_REWARD_SHARD_FITNESS, reward};
    }
    static Achievement initMedal(uint32_t type, int32_t reward) {
        return {type, ACHIEVEMENT_REWARD_MEDALS, reward};
    }

    // True when the reward keeps within its kind's limit; a built-in table that breaks it
    // is a build error, so validate() logs and ends the program.
    bool isWithinLimits() const;
    void validate() const;
    // The shard kind a shard reward pays in (0 fitness, 1 defence, 2 offence); -1 otherwise.
    int32_t shardType() const;

    uint32_t achieveType() const { return achieveType_; }
    bool earned() const { return earned_; }
    void setEarned(bool earned) { earned_ = earned; }
    bool claimed() const { return claimed_; }
    void setClaimed(bool claimed) { claimed_ = claimed; }
    int32_t rewardType() const { return rewardType_; }
    int32_t reward() const { return reward_; }

    void debug() const;

    const char* archiveClassName() const override { return "Achievement"; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    void initWithCoder(platform::KeyedUnarchiver& coder) override;

private:
    // The saved fields, each named once: written through an ArchiveWriter, read through an
    // ArchiveReader.
    template <class Self, class Io>
    static void serialise(Self& self, Io io);

    uint32_t achieveType_ = 0;
    bool earned_ = false;
    bool claimed_ = false;
    int32_t rewardType_ = ACHIEVEMENT_REWARD_MONEY;
    int32_t reward_ = 0;
};

}  // namespace velmora
