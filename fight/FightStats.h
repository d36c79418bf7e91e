// The punch record of one bout: one RoundStats per round begun (round 1's from the start),
// read by the judges and the fight-statistics screen.
#pragma once
#include <memory>
#include <vector>

#include "fight/RoundStats.h"

namespace velmora {

class FightStats {
public:
    FightStats(std::shared_ptr<Fighter> left, std::shared_ptr<Fighter> right);

    // Appends a fresh round record.
    void newRound();
    // Records one punch in the last round; a fighter who is neither of the two records nothing.
    void punchWithFighter(const Fighter& attacker, const FighterPunch& punch, const PunchResult& result);
    // The left record for the left fighter, the right one for the right fighter, else nullptr.
    FighterStats* getFighterStats(const Fighter& fighter, RoundStats& round) const;
    const FighterStats& getFighterStatsForRead(const Fighter& fighter, const RoundStats& round) const;

    // A fighter's counts of one punch type summed over every round (the right fighter's for
    // any fighter that is not the left one).
    PunchStats getFightStats(const Fighter& fighter, PunchType type) const;
    PunchStats getFightJabStats(const Fighter& f) const { return getFightStats(f, PunchType::Jab); }
    PunchStats getFightCrossStats(const Fighter& f) const { return getFightStats(f, PunchType::Cross); }
    PunchStats getFightHookStats(const Fighter& f) const { return getFightStats(f, PunchType::Hook); }
    PunchStats getFightUppercutStats(const Fighter& f) const { return getFightStats(f, PunchType::Uppercut); }
    PunchStats getFightHaymakerStats(const Fighter& f) const { return getFightStats(f, PunchType::Haymaker); }
    static void addToStats(const PunchStats& source, PunchStats& dest) { dest.add(source); }

    void debugCurrentRound(const Fighter& fighter) const;

    const std::shared_ptr<Fighter>& leftFighter() const { return leftFighter_; }
    const std::shared_ptr<Fighter>& rightFighter() const { return rightFighter_; }
    const std::vector<RoundStats>& roundStats() const { return roundStats_; }

private:
    std::shared_ptr<Fighter> leftFighter_;
    std::shared_ptr<Fighter> rightFighter_;
    std::vector<RoundStats> roundStats_;
};

}  // namespace velmora
