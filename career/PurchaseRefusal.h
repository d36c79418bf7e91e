// Why a career purchase cannot go ahead. Each purchase has a pure check that names the reason
// (None: it may go ahead) and an apply that runs the same check again before anything is
// spent, so a refused or repeated apply never pays.
#pragma once

namespace velmora {

enum class PurchaseRefusal {
    None,
    NoFunds,          // the balance is below the price
    ShortOfShards,    // the shards of the needed kind are below the price
    ShortOfMedals,    // the medals are below the price
    AtLimit,          // nothing more of it can be had (30 bars, six slots, level 99, top interest level)
    StillActive,      // the activity's pill still acts
    Unavailable,      // nothing left to buy: bought already, every slot open, or only given by an event
    Reputation,       // the boxer's reputation is below what the offer needs
    FullCondition,    // the investment needs no repair
    NothingOwned,     // no investment to repair
    NothingToRepair,  // every owned investment is at full condition
    Sold,             // a one-off item already bought
    ShardCap,         // the pack would pass the most shards a boxer can hold
    MedalCap,         // the pack would pass the most medals a boxer can hold
};

}  // namespace velmora
