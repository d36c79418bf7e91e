// The record of one round: the left and the right fighter's FighterStats.
#pragma once
#include "fight/FighterStats.h"
#include "fight/PunchResult.h"

namespace velmora {

class Fighter;
class FighterPunch;

class RoundStats {
public:
    // Counts one punch into the attacker's record `stats`; a punch that is not one of the
    // attacker's five is counted under no punch type, though its knockdown still counts.
    void punch(const Fighter& attacker, const FighterPunch& punch, const PunchResult& result,
               FighterStats& stats);
    // The PunchStats of the punch's type, found by identity among the fighter's five; nullptr otherwise.
    static PunchStats* getStatsForPunch(const Fighter& fighter, const FighterPunch& punch,
                                        FighterStats& stats);

    FighterStats& leftStats() { return leftStats_; }
    const FighterStats& leftStats() const { return leftStats_; }
    FighterStats& rightStats() { return rightStats_; }
    const FighterStats& rightStats() const { return rightStats_; }

private:
    FighterStats leftStats_;
    FighterStats rightStats_;
};

}  // namespace velmora
