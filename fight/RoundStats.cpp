// The record of one round.
#include "fight/RoundStats.h"

#include "fight/Fighter.h"

namespace velmora {

PunchStats* RoundStats::getStatsForPunch(const Fighter& fighter, const FighterPunch& punch,
                                         FighterStats& stats) {
    if (!fighter.ownsPunch(&punch)) return nullptr;
    return &stats.stats(punch.punchType());
}

void RoundStats::punch(const Fighter& attacker, const FighterPunch& thrown, const PunchResult& result,
                       FighterStats& stats) {
    // A punch that is not one of the attacker's five has no type to count under, but the
    // knockdown it scored is still the attacker's.
    if (PunchStats* punchStats = getStatsForPunch(attacker, thrown, stats))
        punchStats->record(result.result(), result.damage());
    if (result.knockdown()) stats.knockdown();
}

}  // namespace velmora
