// One ability's level, shard bar, promotion and promotion prices.
#include "career/AbilityLevel.h"

#include <algorithm>
#include <cstdint>

#include "career/SafeConvert.h"
#include "career/UserStats.h"
#include "career/WorldTables.h"
#include "foundation/Helper.h"
#include "platform/archive/ArchiveReader.h"
#include "platform/archive/ArchiveWriter.h"
#include "platform/log/Log.h"

namespace velmora {

namespace {
// Tracks one ability's level and shards, and prices the way to higher levels. Shards collect
// through addShards, and promote spends a full bar to gain one level, up to 99. The batch queries
// replay that same promotion on a scratch copy, reading each level's cost before stepping past it.
// Saving and loading share one field list, and a load ends by forcing the values back into range.
constexpr int32_t kStatGame = 3;

int32_t clampLevel(int32_t level) {
    return std::clamp(level, 0, AbilityLevel::kMaxLevel);
}
}  // namespace

// Level 37 gives 2 + 2 * 3 = 8. The result is at least 2 even for a negative level, so
// getShardsAsPercentage can divide by it.
int32_t AbilityLevel::getMaxShardsForLevel(int32_t level) {
    if (level < 10) return 2;
    if (level >= 90) return 20;
    return 2 + 2 * (level / 10);
}

bool AbilityLevel::isPromotionAvailable() const {
    return !isLevelMaxed() && currentShards_ >= getMaxShardsForCurrentLevel();
}

// Goes negative when more shards are held than the bar needs: at level 12, holding 7 against a bar
// of 4 gives -3.
int32_t AbilityLevel::getShardsRequiredForPromotion() const {
    return getMaxShardsForCurrentLevel() - currentShards_;
}

// The result is a fraction from 0 to 1, not 0 to 100; surplus shards still read as a full bar.
float AbilityLevel::getShardsAsPercentage(int32_t shards) const {
    float fraction = static_cast<float>(shards) / static_cast<float>(getMaxShardsForCurrentLevel());
    return std::clamp(fraction, 0.0f, 1.0f);
}

int32_t AbilityLevel::getPromoteCost(int32_t level) {
    double raw = WorldTables::lookupGrid("GRID_LOOKUP_ABILITY_PROMOTE_COST", level);
    int64_t cost = Helper::roundDownToMostSignificantDigits(clampedInt64(raw), 2);
    // The clamp comes before the narrowing cast, so a huge table value ends at INT32_MAX instead
    // of wrapping.
    return static_cast<int32_t>(std::clamp<int64_t>(cost, INT32_MIN, INT32_MAX));
}

void AbilityLevel::promote() {
    if (!isPromotionAvailable()) return;
    // Surplus shards carry over: level 19 with 6 shards becomes level 20 with 2.
    currentShards_ -= getMaxShardsForCurrentLevel();
    currentLevel_ += 1;
    // At the top level the bar is set to exactly full, 20 shards, whatever was left over.
    if (currentLevel_ == kMaxLevel) currentShards_ = getMaxShardsForLevel(kMaxLevel);
}

void AbilityLevel::addShards(int32_t n, UserStats& stats) {
    // Added in 64 bits so the sum cannot overflow before it is clamped. No promotion happens here,
    // even when the bar fills.
    currentShards_ = static_cast<int32_t>(
        std::clamp<int64_t>(static_cast<int64_t>(currentShards_) + n, INT32_MIN, INT32_MAX));
    stats.addOrIncInt(kStatGame, "STATS_GAME_SHARDS_COLLECTED", n);
}

void AbilityLevel::fillAndPromote() {
    currentShards_ = getMaxShardsForCurrentLevel();
    promote();
}

int32_t AbilityLevel::sumToLevel(int32_t targetLevel, int32_t (*cost)(const AbilityLevel&)) const {
    // The clamp also ends the loop below: promote does nothing at 99, so a higher target would
    // never be reached.
    const int32_t target = clampLevel(targetLevel);
    AbilityLevel scratch(currentLevel_, currentShards_);
    int32_t sum = 0;
    while (scratch.currentLevel_ < target) {
        sum += cost(scratch);
        scratch.fillAndPromote();
    }
    return sum;
}

int32_t AbilityLevel::gatBatchPromoteCost(int32_t targetLevel) const {
    return sumToLevel(targetLevel, [](const AbilityLevel& at) { return at.getPromoteCost(); });
}

// Shards already held are credited, surplus included. From level 9 with 5 shards to level 11: (2 -
// 5) + 4 = 1.
int32_t AbilityLevel::gatBatchShardCost(int32_t targetLevel) const {
    return sumToLevel(targetLevel, [](const AbilityLevel& at) { return at.getShardsRequiredForPromotion(); });
}

// The shards passed in count on top of those held. With enough money, level 10 holding 1 and given
// 7 pays 3, then 4, and stops at 12. Spending a budget down to exactly 0 is allowed.
int32_t AbilityLevel::getBatchMaxPromoteLevel(int64_t money, int32_t shards) const {
    if (currentLevel_ >= kMaxLevel) return kMaxLevel;
    AbilityLevel scratch(std::max(currentLevel_, 0), currentShards_);
    int64_t shardBudget = shards;
    while (scratch.currentLevel_ < kMaxLevel) {
        money -= scratch.getPromoteCost();
        if (money < 0) break;
        shardBudget -= scratch.getShardsRequiredForPromotion();
        if (shardBudget < 0) break;
        scratch.fillAndPromote();
    }
    return scratch.currentLevel_;
}

// Walks this object itself, not a copy, and leaves it at level 99 with a full bar. The shard total
// comes to 1080.
void AbilityLevel::debugGetCostAndShards() {
    currentLevel_ = 0;
    currentShards_ = 0;
    int64_t totalShards = 0;
    int64_t totalMoney = 0;
    while (currentLevel_ < kMaxLevel) {
        totalShards += getShardsRequiredForPromotion();
        totalMoney += getPromoteCost();
        fillAndPromote();
    }
    platform::logLine("Total Shards: %s", Helper::commasToLongLongNumber(totalShards).c_str());
    platform::logLine("Total Money:  %s", Helper::commasToMoney(totalMoney).c_str());
}

template <class Self, class Io>
void AbilityLevel::serialise(Self& self, Io io) {
    io.int32("AbilityLevel.currentLevel", self.currentLevel_);
    io.int32("AbilityLevel.currentShards", self.currentShards_);
}

void AbilityLevel::encodeWithCoder(platform::KeyedArchiver& coder) const {
    serialise(*this, platform::ArchiveWriter(coder));
}

void AbilityLevel::initWithCoder(platform::KeyedUnarchiver& coder) {
    serialise(*this, platform::ArchiveReader(coder));
    validate();
}

// A stored level outside 0..99 would break every price table; shards below 0 make no sense.
void AbilityLevel::validate() {
    currentLevel_ = clampLevel(currentLevel_);
    // There is no upper limit, since holding more than one bar's worth is a valid state.
    currentShards_ = std::max(currentShards_, 0);
}

}  // namespace velmora
