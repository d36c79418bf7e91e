// The one bout between its last bell and its settling.
#include "fight/UnsettledFight.h"

namespace velmora {

namespace {

// Keeps one finished bout in a single static slot. Holding a bout replaces the one waiting there;
// settling empties the slot and passes the punch record to the configuration, if that still exists
// and its fight is not over.
struct Held {
    std::weak_ptr<FightConfig> config;
    std::shared_ptr<const FightStats> stats;
};

Held& held() {
    static Held h;
    return h;
}

}  // namespace

void UnsettledFight::hold(const FightConfigPtr& config, std::shared_ptr<const FightStats> stats) {
    if (!config || !stats || config->isFightOver()) return;
    held() = {config, std::move(stats)};
}

void UnsettledFight::release(const FightConfig* config) {
    if (held().config.lock().get() == config) held() = {};
}

bool UnsettledFight::isHolding() {
    auto config = held().config.lock();
    return config && !config->isFightOver();
}

bool UnsettledFight::settle() {
    Held h = held();
    // Emptied before the work starts, so a settle() reached from within these steps finds nothing
    // to settle twice.
    held() = {};
    auto config = h.config.lock();
    if (!config || !h.stats || config->isFightOver()) return false;
    if (!config->hasResult()) config->recordDecision(*h.stats);
    const bool recorded = config->recordFight(*h.stats);
    // A separate statement, because inside the || below it would be skipped whenever recordFight()
    // returned true.
    const bool settled = config->fightOver();
    return recorded || settled;
}

}  // namespace velmora
