// The world's fixed data, each table built on first use.
#include "career/WorldTables.h"

#include "career/AvatarManager.h"
#include "career/EndorsementHandler.h"
#include "career/InvestmentHandler.h"
#include "career/LifestyleHandler.h"
#include "career/SpecialAbilityHandler.h"
#include "foundation/GridLookupManager.h"

namespace velmora {

// Hands out the shared tables by reference. Each accessor keeps its table in a function-local
// static, which the language constructs once even when several threads make the first call
// together, so callers need no lock and no set-up order.
const InvestmentHandler& WorldTables::investments() {
    static const InvestmentHandler table;
    return table;
}

const EndorsementHandler& WorldTables::endorsements() {
    static const EndorsementHandler table;
    return table;
}

const LifestyleHandler& WorldTables::lifestyle() {
    static const LifestyleHandler table;
    return table;
}

const SpecialAbilityHandler& WorldTables::specials() {
    static const SpecialAbilityHandler table;
    return table;
}

const AvatarManager& WorldTables::avatars() {
    static const AvatarManager table;
    return table;
}

const GridLookupManager& WorldTables::grids() {
    // This table needs buildGrids() after construction. Doing both inside the initialiser lets the
    // static be const and makes other threads wait until the grids are filled.
    static const GridLookupManager table = [] {
        GridLookupManager built;
        built.buildGrids();
        return built;
    }();
    return table;
}

double WorldTables::lookupGrid(const std::string& table, double value) {
    return grids().lookupGrid(table, value);
}

}  // namespace velmora
