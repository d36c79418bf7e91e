// One fighter's record of one round.
#include "fight/FighterStats.h"

namespace velmora {

void FighterStats::reset() {
    for (auto& punch : punches_) punch.reset();
    knockdowns_ = 0;
}

int32_t FighterStats::getTotalDamage() const {
    int32_t total = 0;
    for (const auto& punch : punches_) total += punch.getTotalDamage();
    return total;
}

}  // namespace velmora
