// One ability of a boxer: its level 0 to 99, the shards collected toward the next level,
// promotion and its money cost, and the batch queries that price several levels at once.
#pragma once
#include <cstdint>

#include "platform/archive/Archivable.h"

namespace velmora {

class UserStats;

class AbilityLevel : public platform::Archivable {
public:
    static constexpr int32_t kMaxLevel = 99;

    AbilityLevel() = default;
    AbilityLevel(int32_t level, int32_t shards) : currentLevel_(level), currentShards_(shards) {}

    // The shard bar of a level: 2 below 10, then 2 more per further ten levels, 20 from 90.
    static int32_t getMaxShardsForLevel(int32_t level);
    int32_t getMaxShardsForCurrentLevel() const { return getMaxShardsForLevel(currentLevel_); }

    bool isLevelMaxed() const { return currentLevel_ == kMaxLevel; }
    bool isPromotionAvailable() const;
    int32_t getShardsRequiredForPromotion() const;
    float getShardsAsPercentage(int32_t shards) const;
    float getShardsAsPercentage() const { return getShardsAsPercentage(currentShards_); }

    // Money cost of promoting from `level` (the level being left).
    static int32_t getPromoteCost(int32_t level);
    int32_t getPromoteCost() const { return getPromoteCost(currentLevel_); }

    // One level up when a promotion is available; otherwise nothing.
    void promote();
    // Adds shards (may be negative) and counts them in the career's STATS_GAME_SHARDS_COLLECTED.
    void addShards(int32_t n, UserStats& stats);

    void setCurrentLevel(int32_t level) { currentLevel_ = level; }
    void setCurrentShards(int32_t shards) { currentShards_ = shards; }
    int32_t currentLevel() const { return currentLevel_; }
    int32_t currentShards() const { return currentShards_; }

    // Batch queries on a scratch copy; the ability and the statistics stay unchanged.
    // Targets are clamped to 0..99, so a target above 99 prices the way up to 99.
    int32_t gatBatchPromoteCost(int32_t targetLevel) const;
    int32_t gatBatchShardCost(int32_t targetLevel) const;
    int32_t getBatchMaxPromoteLevel(int64_t money, int32_t shards) const;

    // Diagnostic: logs the total shards and money from level 0 to 99. Resets this ability.
    void debugGetCostAndShards();
    void debug() const {}

    const char* archiveClassName() const override { return "AbilityLevel"; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    void initWithCoder(platform::KeyedUnarchiver& coder) override;

private:
    // The saved fields, each named once: written through an ArchiveWriter, read through an
    // ArchiveReader.
    template <class Self, class Io>
    static void serialise(Self& self, Io io);
    // Brings what a load read back within this class's rules.
    void validate();

    int32_t currentLevel_ = 0;
    int32_t currentShards_ = 0;

    // Scratch step used by the batch queries: fill the bar exactly, then promote.
    void fillAndPromote();
    // The sum of a per-level cost over the promotions from here up to a level.
    int32_t sumToLevel(int32_t targetLevel, int32_t (*cost)(const AbilityLevel&)) const;
};

}  // namespace velmora
