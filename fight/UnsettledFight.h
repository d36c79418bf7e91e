// The finished bout whose consequences are not yet in the career: from the last bell until
// the fight statistics screen settles it. A save on the way out of the game (closing the
// window, going to the background) settles the waiting bout first, so a saved career never
// misses a fight that was fought, and the once-only steps keep it from counting twice.
#pragma once
#include <memory>

#include "fight/FightConfig.h"
#include "fight/FightStats.h"

namespace velmora {

class UnsettledFight {
public:
    // Holds a finished bout. The configuration is watched weakly (a fight road that is left
    // lets it go); the punch record is kept.
    static void hold(const FightConfigPtr& config, std::shared_ptr<const FightStats> stats);
    // Forgets the bout when it is the one held.
    static void release(const FightConfig* config);
    // Settles the held bout now: the judges' decision when no result is recorded yet, the
    // statistics and history line, then the consequences. True when something was written.
    static bool settle();
    static bool isHolding();
};

}  // namespace velmora
