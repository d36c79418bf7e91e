// The catalogues (lifestyle items, investments, sponsors) and the balance tables are world
// data: built in code, the same for every career, never saved. Career code reads them here,
// the one place that reaches them on the root that holds them.
#pragma once
#include <string>

namespace velmora {

class InvestmentHandler;
class EndorsementHandler;
class LifestyleHandler;

class WorldTables {
public:
    // nullptr before the catalogues are loaded.
    static const InvestmentHandler* investments();
    static const EndorsementHandler* endorsements();
    static const LifestyleHandler* lifestyle();
    // The value mapped through a named balance table.
    static double lookupGrid(const std::string& table, double value);
};

}  // namespace velmora
