// The owner of the 39 named balance tables (32 ability tables named by the ability keys,
// 7 economy tables named below). Built when the career root is created, never saved.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "foundation/Grid2dLookup.h"
#include "foundation/GridLookup.h"

namespace velmora {

inline constexpr const char* GRID_LOOKUP_INVESTMENT_COST = "GRID_LOOKUP_INVESTMENT_COST";
inline constexpr const char* GRID_LOOKUP_ENDORSEMENT_PER_WEEK = "GRID_LOOKUP_ENDORSEMENT_PER_WEEK";
inline constexpr const char* GRID_LOOKUP_STAFF_ABILITY_MULTI = "GRID_LOOKUP_STAFF_ABILITY_MULTI";
inline constexpr const char* GRID_LOOKUP_ABILITY_PROMOTE_COST = "GRID_LOOKUP_ABILITY_PROMOTE_COST";
inline constexpr const char* GRID_LOOKUP_PRO_REWARD_MONEY = "GRID_LOOKUP_PRO_REWARD_MONEY";
inline constexpr const char* GRID_LOOKUP_PRO_REWARD_SHARD = "GRID_LOOKUP_PRO_REWARD_SHARD";
inline constexpr const char* GRID_LOOKUP_PLAYER_WAGE = "GRID_LOOKUP_PLAYER_WAGE";

class GridLookupManager {
public:
    using Entry = std::variant<GridLookup, Grid2dLookup>;

    // An empty manager (initGridLookupManager).
    GridLookupManager() = default;

    // reset, then initGameGrids.
    void buildGrids();
    // Files the 39 tables, ability tables first, each replacing a table of the same name.
    void initGameGrids();

    // The value of the named table at x; 0 when no table of that name is filed.
    double lookupGrid(const std::string& name, double x) const;
    double lookup2dGridDouble(const std::string& name, const std::string& column,
                              const std::string& row) const;
    std::optional<std::string> lookup2dGridStr(const std::string& name, const std::string& column,
                                               const std::string& row) const;
    double lookup2dGrid(const std::string& name, const std::string& column, const std::string& row) const;

    // Files a two-dimensional table; the game files none (tools and tests do).
    void file2dGrid(const std::string& name, Grid2dLookup grid);

    void reset();
    void tidyUp();

    // A listing for diagnostics: each name between lines of 16 hyphens, then its rows.
    std::string toString() const;
    size_t count() const { return gridDict_.size(); }

    // The builders, one per table.
    static GridLookup buildDefenseEvade();
    static GridLookup buildDefenseBlock();
    static GridLookup buildDefenseRoll();
    static GridLookup buildDefenseDamange();
    static GridLookup buildDefenseRoundRecovery();
    static GridLookup buildDefenseBeatCount();
    static GridLookup buildDefenseKnockRecover();
    static GridLookup buildEnergyTotal();
    static GridLookup buildEnergyCapacity();
    static GridLookup buildEnergyRoundRecovery();
    static GridLookup buildEnergyFightRecovery();
    static GridLookup buildEnergyHitCanvas();
    static GridLookup buildAttackJabAcc();
    static GridLookup buildAttackJabDmg();
    static GridLookup buildAttackJabEnergy();
    static GridLookup buildAttackJabSpeed();
    static GridLookup buildAttackCrossAcc();
    static GridLookup buildAttackCrossDmg();
    static GridLookup buildAttackCrossEnergy();
    static GridLookup buildAttackCrossSpeed();
    static GridLookup buildAttackHookAcc();
    static GridLookup buildAttackHookDmg();
    static GridLookup buildAttackHookEnergy();
    static GridLookup buildAttackHookSpeed();
    static GridLookup buildAttackUppercutAcc();
    static GridLookup buildAttackUppercutDmg();
    static GridLookup buildAttackUppercutEnergy();
    static GridLookup buildAttackUppercutSpeed();
    static GridLookup buildAttackHaymakerAcc();
    static GridLookup buildAttackHaymakerDmg();
    static GridLookup buildAttackHaymakerEnergy();
    static GridLookup buildAttackHaymakerSpeed();
    static GridLookup buildInvestCost();
    static GridLookup buildEndorseMoneyPerWeek();
    static GridLookup buildStaffMultiplier();
    static GridLookup buildAbilityPromoteCost();
    static GridLookup buildProRewardMoney();
    static GridLookup buildProRewardShards();
    static GridLookup buildPlayerWage();

private:
    const Grid2dLookup* grid2d(const std::string& name) const;
    std::map<std::string, Entry> gridDict_;
};

}  // namespace velmora
