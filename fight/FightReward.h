// A purse: money, the three kinds of shards and medals.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/archive/Archivable.h"

namespace velmora {

class FightReward : public platform::Archivable {
public:
    FightReward() = default;
    FightReward(int32_t money, int32_t shardsOff, int32_t shardsDef, int32_t shardsFit, int32_t medals);

    // A new purse scaled by `percent`: money cut to a whole number and rounded down to two
    // significant digits; each shard kind rounded, keeping at least 1 of a kind the purse holds;
    // never any medals. A missing purse counts as an empty one.
    static std::shared_ptr<FightReward> getRewardsAsPercent(const FightReward* reward, float percent);

    bool isEmpty() const { return !money_ && !shardsOff_ && !shardsDef_ && !shardsFit_ && !medals_; }

    int32_t money() const { return money_; }
    int32_t shardsFit() const { return shardsFit_; }
    int32_t shardsOff() const { return shardsOff_; }
    int32_t shardsDef() const { return shardsDef_; }
    int32_t medals() const { return medals_; }
    void setMoney(int32_t v) { money_ = v; }
    void setShardsFit(int32_t v) { shardsFit_ = v; }
    void setShardsOff(int32_t v) { shardsOff_ = v; }
    void setShardsDef(int32_t v) { shardsDef_ = v; }
    void setMedals(int32_t v) { medals_ = v; }

    const char* archiveClassName() const override { return "FightReward"; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    void initWithCoder(platform::KeyedUnarchiver& coder) override;

private:
    // The saved fields, each named once: written through an ArchiveWriter, read through an
    // ArchiveReader.
    template <class Self, class Io>
    static void serialise(Self& self, Io io);

    int32_t money_ = 0;
    int32_t shardsFit_ = 0;
    int32_t shardsOff_ = 0;
    int32_t shardsDef_ = 0;
    int32_t medals_ = 0;
};

using FightRewardPtr = std::shared_ptr<FightReward>;

}  // namespace velmora
