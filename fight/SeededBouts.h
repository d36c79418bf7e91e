// Bouts between made-up boxers of a chosen standing, for benchmarks, pinned replays and
// simulations: every ability near the level, specials a computer boxer of that standing could
// hold. The same arguments build the same bout; seed the game stream for the same fight.
#pragma once
#include <cstdint>
#include <memory>

#include "fight/FightConfig.h"
#include "fight/FighterProfile.h"

namespace velmora {

class SeededBouts {
public:
    // A boxer whose abilities lie around `level` (0-99), varied by `draw`.
    static FighterProfile boxer(int level, bool user, uint32_t draw);
    // A bout of `rounds` three-minute rounds, the opponent at `cpuLevel` on the left and the
    // player at `userLevel` on the right.
    static std::shared_ptr<FightConfig> bout(int cpuLevel, int userLevel, uint32_t draw, int32_t rounds = 12);
};

}  // namespace velmora
