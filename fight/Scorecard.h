// The judges' cards of a bout that went the distance: every round of the punch record scored
// on the ten-point scale by each judge, with one judge open to each fighter's bribe special.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "fight/FightTypes.h"
#include "fight/RefScorecard.h"

namespace velmora {

class FightStats;
class FighterStats;

class Scorecard {
public:
    static constexpr int32_t kMinJudges = 2;

    // At least two judges.
    explicit Scorecard(int32_t refCount);

    // Scores every round of the record by every judge (at least two; the screens use three).
    static Scorecard buildFromStats(const FightStats& stats, int32_t refCount);
    // One judge's points for a fighter's round against the opponent's (draws its own noise).
    static int32_t calcRoundPoints(const FighterStats& fighter, const FighterStats& opponent);

    void addRefs(int32_t n);
    // The judge at that place; nullptr outside the panel.
    const RefScorecard* getRefAtIndex(int32_t index) const;
    RefScorecard* getRefAtIndex(int32_t index) {
        return const_cast<RefScorecard*>(static_cast<const Scorecard*>(this)->getRefAtIndex(index));
    }
    // -1 per judge with the left ahead, +1 per judge with the right ahead.
    int32_t getWinner() const;
    void debug() const;

    // The decision's cause from the verdict sum: UD for all judges one way, MD when one judge
    // is level and the rest one way, SD otherwise (a drawn decision included).
    FightCause getCause() const;

    const std::vector<RefScorecard>& refScorecards() const { return refScorecards_; }

private:
    std::vector<RefScorecard> refScorecards_;
};

}  // namespace velmora
