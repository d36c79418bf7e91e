// Why a purchase on a career screen cannot go ahead. A screen's check answers one of these
// before anything is asked or spent; None means the purchase may go ahead.
#pragma once

namespace velmora {

enum class PurchaseRefusal {
    None,
    NoFunds,          // the balance is below the price
    Maxed,            // nothing further to buy (the top interest level)
    Reputation,       // the boxer's reputation is below what the offer needs
    FullCondition,    // the investment needs no repair
    NothingOwned,     // no investment to repair
    NothingToRepair,  // every owned investment is at full condition
    Sold,             // a one-off item already bought
    ShardCap,         // the pack would pass the most shards a boxer can hold
    MedalCap,         // the pack would pass the most medals a boxer can hold
};

}  // namespace velmora
