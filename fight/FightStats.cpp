// The punch record of one bout.
#include "fight/FightStats.h"

#include <string>

#include "fight/Fighter.h"
#include "platform/log/Log.h"

namespace velmora {

FightStats::FightStats(std::shared_ptr<Fighter> left, std::shared_ptr<Fighter> right)
    : leftFighter_(std::move(left)), rightFighter_(std::move(right)) {
    roundStats_.reserve(12);
    newRound();
}

void FightStats::newRound() {
    roundStats_.emplace_back();
}

FighterStats* FightStats::getFighterStats(const Fighter& fighter, RoundStats& round) const {
    if (&fighter == leftFighter_.get()) return &round.leftStats();
    if (&fighter == rightFighter_.get()) return &round.rightStats();
    return nullptr;
}

const FighterStats& FightStats::getFighterStatsForRead(const Fighter& fighter,
                                                       const RoundStats& round) const {
    return &fighter == leftFighter_.get() ? round.leftStats() : round.rightStats();
}

void FightStats::punchWithFighter(const Fighter& attacker, const FighterPunch& punch,
                                  const PunchResult& result) {
    RoundStats& round = roundStats_.back();
    if (FighterStats* stats = getFighterStats(attacker, round)) round.punch(attacker, punch, result, *stats);
}

PunchStats FightStats::getFightStats(const Fighter& fighter, PunchType type) const {
    PunchStats sum;
    for (const auto& round : roundStats_) addToStats(getFighterStatsForRead(fighter, round).stats(type), sum);
    return sum;
}

void FightStats::debugCurrentRound(const Fighter& fighter) const {
    const FighterStats& s = getFighterStatsForRead(fighter, roundStats_.back());
    platform::logLine("jab       %s", s.jab().toDebugString().c_str());
    platform::logLine("cross     %s", s.cross().toDebugString().c_str());
    platform::logLine("hook      %s", s.hook().toDebugString().c_str());
    platform::logLine("uppercut  %s", s.uppercut().toDebugString().c_str());
    platform::logLine("haymaker  %s", s.haymaker().toDebugString().c_str());
    platform::logLine("%s", std::string(41, '-').c_str());
}

}  // namespace velmora
