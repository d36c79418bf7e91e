// The world's fixed data: the lifestyle, investment, sponsor and special-ability catalogues,
// the staff portraits and the balance tables. All of it is built in code, the same for every
// career and never saved, so it is built once per process on first use and never changes
// after: any thread may read it, and no career owns or resets it.
#pragma once
#include <string>

namespace velmora {

class AvatarManager;
class EndorsementHandler;
class GridLookupManager;
class InvestmentHandler;
class LifestyleHandler;
class SpecialAbilityHandler;

class WorldTables {
public:
    static const InvestmentHandler& investments();
    static const EndorsementHandler& endorsements();
    static const LifestyleHandler& lifestyle();
    static const SpecialAbilityHandler& specials();
    static const AvatarManager& avatars();
    static const GridLookupManager& grids();
    // The value mapped through a named balance table.
    static double lookupGrid(const std::string& table, double value);
};

}  // namespace velmora
