// One achievement: reward limits, debug line and archive form.
#include "career/Achievement.h"

#include <cstdlib>

#include "platform/archive/ArchiveReader.h"
#include "platform/archive/ArchiveWriter.h"
#include "platform/log/Log.h"

namespace velmora {

// Holds one achievement's reward and its earned and claimed flags, and stops the program if it is
// built with a reward above the limit for its kind. The constructor stores the values and passes
// them straight to validate, which relies on isWithinLimits for the decision. Saving and loading
// go through one shared field list.
Achievement::Achievement(uint32_t achieveType, int32_t rewardType, int32_t reward)
    : achieveType_(achieveType), rewardType_(rewardType), reward_(reward) {
    validate();
}

// Limits are inclusive: 200 shards pass, 201 do not. A kind not named here is held to the money
// limit.
bool Achievement::isWithinLimits() const {
    switch (rewardType_) {
        case ACHIEVEMENT_REWARD_SHARD_OFFENSE:
        case ACHIEVEMENT_REWARD_SHARD_DEFENSE:
        case ACHIEVEMENT_REWARD_SHARD_FITNESS:
            return reward_ <= kMaxShardReward;
        case ACHIEVEMENT_REWARD_MEDALS:
            return reward_ <= kMaxMedalReward;
        default:
            return reward_ <= kMaxMoneyReward;
    }
}

void Achievement::validate() const {
    if (isWithinLimits()) return;
    // Only picks the word for the log; any kind other than medals or money is reported as shards.
    const char* what = rewardType_ == ACHIEVEMENT_REWARD_MEDALS  ? "Medal"
                       : rewardType_ == ACHIEVEMENT_REWARD_MONEY ? "MOney"
                                                                 : "Shards";
    platform::logLine("-------------------------------");
    platform::logWarning("Achievement valiadtion fail: %d - %s", static_cast<int>(achieveType_), what);
    platform::logLine("-------------------------------");
    std::exit(1);
}

// The two numberings run in opposite directions, so for shard rewards the result is 3 -
// rewardType_. Check for -1 before using it as an index.
int32_t Achievement::shardType() const {
    switch (rewardType_) {
        case ACHIEVEMENT_REWARD_SHARD_OFFENSE:
            return 2;
        case ACHIEVEMENT_REWARD_SHARD_DEFENSE:
            return 1;
        case ACHIEVEMENT_REWARD_SHARD_FITNESS:
            return 0;
        default:
            return -1;
    }
}

void Achievement::debug() const {
    platform::logLine("%d - earned[%s]  claimed[%s]", static_cast<int>(achieveType_), earned_ ? "Y" : "N",
                      claimed_ ? "Y" : "N");
}

template <class Self, class Io>
void Achievement::serialise(Self& self, Io io) {
    io.int32("_achieveType", self.achieveType_);
    io.boolean("_earned", self.earned_);
    io.boolean("_claimed", self.claimed_);
    // The reward is saved along with the flags, so a load overwrites the one set at construction.
    io.int32("_rewardType", self.rewardType_);
    io.int32("_reward", self.reward_);
}

void Achievement::encodeWithCoder(platform::KeyedArchiver& coder) const {
    serialise(*this, platform::ArchiveWriter(coder));
}

void Achievement::initWithCoder(platform::KeyedUnarchiver& coder) {
    serialise(*this, platform::ArchiveReader(coder));
}

}  // namespace velmora
