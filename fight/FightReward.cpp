// A fight purse and its scaled forms.
#include "fight/FightReward.h"

#include <algorithm>
#include <cmath>

#include "career/SafeConvert.h"
#include "foundation/Helper.h"
#include "platform/archive/ArchiveReader.h"
#include "platform/archive/ArchiveWriter.h"

namespace velmora {

namespace {

int32_t scaledShards(int32_t count, float percent) {
    float v = percent * static_cast<float>(count);
    if (count > 0) v = std::max(v, 1.0f);
    return clampedInt(std::round(v));
}

}  // namespace

FightReward::FightReward(int32_t money, int32_t shardsOff, int32_t shardsDef, int32_t shardsFit,
                         int32_t medals)
    : money_(money), shardsFit_(shardsFit), shardsOff_(shardsOff), shardsDef_(shardsDef), medals_(medals) {}

std::shared_ptr<FightReward> FightReward::getRewardsAsPercent(const FightReward* reward, float percent) {
    const FightReward empty;
    const FightReward& r = reward ? *reward : empty;
    const int64_t money = clampedInt64(static_cast<double>(percent) * static_cast<double>(r.money_));
    return std::make_shared<FightReward>(
        clampedInt(static_cast<double>(Helper::roundDownToMostSignificantDigits(money, 2))),
        scaledShards(r.shardsOff_, percent), scaledShards(r.shardsDef_, percent),
        scaledShards(r.shardsFit_, percent), 0);
}

template <class Self, class Io>
void FightReward::serialise(Self& self, Io io) {
    io.int32("FightReward.money", self.money_);
    io.int32("FightReward.shardsOff", self.shardsOff_);
    io.int32("FightReward.shardsDef", self.shardsDef_);
    io.int32("FightReward.shardsFit", self.shardsFit_);
    io.int32("FightReward.medals", self.medals_);
}

void FightReward::encodeWithCoder(platform::KeyedArchiver& coder) const {
    serialise(*this, platform::ArchiveWriter(coder));
}

void FightReward::initWithCoder(platform::KeyedUnarchiver& coder) {
    serialise(*this, platform::ArchiveReader(coder));
}

}  // namespace velmora
