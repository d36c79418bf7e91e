// Why a career purchase (a staff or endorsement slot, a lifestyle item) cannot go ahead.
// Each purchase has a pure check that names the reason, and an apply that runs the same
// check again before any money moves, so a repeated apply never pays twice.
#pragma once

namespace velmora {

enum class PurchaseRefusal {
    Unavailable,  // nothing left to buy: bought already, or every slot open
    NoFunds,      // the balance is below the price
};

}  // namespace velmora
