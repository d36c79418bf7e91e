// The world's catalogues and balance tables, read from the root that holds them.
#include "career/WorldTables.h"

#include "career/DataManager.h"
#include "career/GameFactory.h"
#include "foundation/GridLookupManager.h"

namespace velmora {

const InvestmentHandler* WorldTables::investments() {
    return GameFactory::sharedDataManager().investmentHandler().get();
}

const EndorsementHandler* WorldTables::endorsements() {
    return GameFactory::sharedDataManager().endorsementHandler().get();
}

const LifestyleHandler* WorldTables::lifestyle() {
    return GameFactory::sharedDataManager().lifestyleHandler().get();
}

double WorldTables::lookupGrid(const std::string& table, double value) {
    return GameFactory::sharedGridLookupManager().lookupGrid(table, value);
}

}  // namespace velmora
