// GridLookupManager: the tables' numbers, filing and lookup.
#include "foundation/GridLookupManager.h"

#include <initializer_list>

namespace velmora {

namespace {

// An ability table: one straight line from level 0 to level 99.
GridLookup abilityLine(double atLevel0, double atLevel99) {
    return GridLookup({{0, 99, atLevel0, atLevel99}});
}

// An economy table from its chained breakpoints: inputs[i]..inputs[i+1] maps onto
// outputs[i]..outputs[i+1], so the rows chain without gaps by construction.
GridLookup chained(std::initializer_list<double> inputs, std::initializer_list<double> outputs) {
    std::vector<GridLookup::Row> rows;
    const double* in = inputs.begin();
    const double* out = outputs.begin();
    for (size_t i = 0; i + 1 < inputs.size() && i + 1 < outputs.size(); ++i) {
        rows.push_back({in[i], in[i + 1], out[i], out[i + 1]});
    }
    return GridLookup(std::move(rows));
}

using Builder = GridLookup (*)();
struct Filing {
    const char* name;
    Builder build;
};

// The filing order: ability tables first, then the economy tables.
const Filing kFilings[] = {
    {"ABILITY_EVADE", &GridLookupManager::buildDefenseEvade},
    {"ABILITY_BLOCK", &GridLookupManager::buildDefenseBlock},
    {"ABILITY_ROLL", &GridLookupManager::buildDefenseRoll},
    {"ABILITY_DAMAGE", &GridLookupManager::buildDefenseDamange},
    {"ABILITY_ROUND_RECOVERY", &GridLookupManager::buildDefenseRoundRecovery},
    {"ABILITY_BEAT_THE_COUNT", &GridLookupManager::buildDefenseBeatCount},
    {"ABILITY_KNOCKDOWN_RECOVERY", &GridLookupManager::buildDefenseKnockRecover},
    {"ABILITY_ENERGY_TOTAL", &GridLookupManager::buildEnergyTotal},
    {"ABILITY_ENERGY_CAPACITY", &GridLookupManager::buildEnergyCapacity},
    {"ABILITY_ENERGY_ROUND_RECOVERY", &GridLookupManager::buildEnergyRoundRecovery},
    {"ABILITY_ENERGY_FIGHT_RECOVERY", &GridLookupManager::buildEnergyFightRecovery},
    {"ABILITY_ENERGY_HIT_THE_CANVAS", &GridLookupManager::buildEnergyHitCanvas},
    {"ABILITY_JAB_ACCURACY", &GridLookupManager::buildAttackJabAcc},
    {"ABILITY_JAB_DAMAGE", &GridLookupManager::buildAttackJabDmg},
    {"ABILITY_JAB_ENERGY", &GridLookupManager::buildAttackJabEnergy},
    {"ABILITY_JAB_SPEED", &GridLookupManager::buildAttackJabSpeed},
    {"ABILITY_CROSS_ACCURACY", &GridLookupManager::buildAttackCrossAcc},
    {"ABILITY_CROSS_DAMAGE", &GridLookupManager::buildAttackCrossDmg},
    {"ABILITY_CROSS_ENERGY", &GridLookupManager::buildAttackCrossEnergy},
    {"ABILITY_CROSS_SPEED", &GridLookupManager::buildAttackCrossSpeed},
    {"ABILITY_HOOK_ACCURACY", &GridLookupManager::buildAttackHookAcc},
    {"ABILITY_HOOK_DAMAGE", &GridLookupManager::buildAttackHookDmg},
    {"ABILITY_HOOK_ENERGY", &GridLookupManager::buildAttackHookEnergy},
    {"ABILITY_HOOK_SPEED", &GridLookupManager::buildAttackHookSpeed},
    {"ABILITY_UPPERCUT_ACCURACY", &GridLookupManager::buildAttackUppercutAcc},
    {"ABILITY_UPPERCUT_DAMAGE", &GridLookupManager::buildAttackUppercutDmg},
    {"ABILITY_UPPERCUT_ENERGY", &GridLookupManager::buildAttackUppercutEnergy},
    {"ABILITY_UPPERCUT_SPEED", &GridLookupManager::buildAttackUppercutSpeed},
    {"ABILITY_HAYMAKER_ACCURACY", &GridLookupManager::buildAttackHaymakerAcc},
    {"ABILITY_HAYMAKER_DAMAGE", &GridLookupManager::buildAttackHaymakerDmg},
    {"ABILITY_HAYMAKER_ENERGY", &GridLookupManager::buildAttackHaymakerEnergy},
    {"ABILITY_HAYMAKER_SPEED", &GridLookupManager::buildAttackHaymakerSpeed},
    {GRID_LOOKUP_INVESTMENT_COST, &GridLookupManager::buildInvestCost},
    {GRID_LOOKUP_ENDORSEMENT_PER_WEEK, &GridLookupManager::buildEndorseMoneyPerWeek},
    {GRID_LOOKUP_STAFF_ABILITY_MULTI, &GridLookupManager::buildStaffMultiplier},
    {GRID_LOOKUP_ABILITY_PROMOTE_COST, &GridLookupManager::buildAbilityPromoteCost},
    {GRID_LOOKUP_PRO_REWARD_MONEY, &GridLookupManager::buildProRewardMoney},
    {GRID_LOOKUP_PRO_REWARD_SHARD, &GridLookupManager::buildProRewardShards},
    {GRID_LOOKUP_PLAYER_WAGE, &GridLookupManager::buildPlayerWage},
};

}  // namespace

GridLookup GridLookupManager::buildDefenseEvade() {
    return abilityLine(0.1, 0.4);
}
GridLookup GridLookupManager::buildDefenseBlock() {
    return abilityLine(0.2, 0.5);
}
GridLookup GridLookupManager::buildDefenseRoll() {
    return abilityLine(0.3, 0.6);
}
GridLookup GridLookupManager::buildDefenseDamange() {
    return abilityLine(500, 6000);
}
GridLookup GridLookupManager::buildDefenseRoundRecovery() {
    return abilityLine(50, 1000);
}
GridLookup GridLookupManager::buildDefenseBeatCount() {
    return abilityLine(0.35, 0.75);
}
GridLookup GridLookupManager::buildDefenseKnockRecover() {
    return abilityLine(100, 2000);
}
GridLookup GridLookupManager::buildEnergyTotal() {
    return abilityLine(2000, 6000);
}
GridLookup GridLookupManager::buildEnergyCapacity() {
    return abilityLine(2000, 8000);
}
GridLookup GridLookupManager::buildEnergyRoundRecovery() {
    return abilityLine(300, 3000);
}
GridLookup GridLookupManager::buildEnergyFightRecovery() {
    return abilityLine(200, 2000);
}
GridLookup GridLookupManager::buildEnergyHitCanvas() {
    return abilityLine(300, 3000);
}
GridLookup GridLookupManager::buildAttackJabAcc() {
    return abilityLine(0.7, 1);
}
GridLookup GridLookupManager::buildAttackJabDmg() {
    return abilityLine(50, 200);
}
GridLookup GridLookupManager::buildAttackJabEnergy() {
    return abilityLine(125, 25);
}
GridLookup GridLookupManager::buildAttackJabSpeed() {
    return abilityLine(14, 3);
}
GridLookup GridLookupManager::buildAttackCrossAcc() {
    return abilityLine(0.6, 0.9);
}
GridLookup GridLookupManager::buildAttackCrossDmg() {
    return abilityLine(100, 400);
}
GridLookup GridLookupManager::buildAttackCrossEnergy() {
    return abilityLine(150, 50);
}
GridLookup GridLookupManager::buildAttackCrossSpeed() {
    return abilityLine(20, 8);
}
GridLookup GridLookupManager::buildAttackHookAcc() {
    return abilityLine(0.6, 0.9);
}
GridLookup GridLookupManager::buildAttackHookDmg() {
    return abilityLine(125, 500);
}
GridLookup GridLookupManager::buildAttackHookEnergy() {
    return abilityLine(200, 75);
}
GridLookup GridLookupManager::buildAttackHookSpeed() {
    return abilityLine(25, 12);
}
GridLookup GridLookupManager::buildAttackUppercutAcc() {
    return abilityLine(0.5, 0.8);
}
GridLookup GridLookupManager::buildAttackUppercutDmg() {
    return abilityLine(150, 600);
}
GridLookup GridLookupManager::buildAttackUppercutEnergy() {
    return abilityLine(200, 60);
}
GridLookup GridLookupManager::buildAttackUppercutSpeed() {
    return abilityLine(24, 10);
}
GridLookup GridLookupManager::buildAttackHaymakerAcc() {
    return abilityLine(0.4, 0.7);
}
GridLookup GridLookupManager::buildAttackHaymakerDmg() {
    return abilityLine(250, 800);
}
GridLookup GridLookupManager::buildAttackHaymakerEnergy() {
    return abilityLine(300, 100);
}
GridLookup GridLookupManager::buildAttackHaymakerSpeed() {
    return abilityLine(40, 20);
}

GridLookup GridLookupManager::buildInvestCost() {
    return chained(
        {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 99},
        {50000, 100000, 200000, 380000, 500000, 800000, 1500000, 2000000, 3000000, 6000000, 10000000});
}

GridLookup GridLookupManager::buildEndorseMoneyPerWeek() {
    return chained({0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 94, 99},
                   {50, 150, 250, 500, 750, 1000, 2000, 3000, 6000, 12000, 30000, 50000});
}

GridLookup GridLookupManager::buildStaffMultiplier() {
    return chained({0, 25, 50, 70, 80, 90, 95, 99}, {0.0, 0.15, 0.25, 0.35, 0.5, 0.7, 0.85, 1.0});
}

GridLookup GridLookupManager::buildAbilityPromoteCost() {
    return chained({0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 95, 99},
                   {50, 300, 600, 1500, 4000, 8000, 20000, 50000, 100000, 200000, 400000, 1000000});
}

GridLookup GridLookupManager::buildProRewardMoney() {
    return chained({0, 20, 40, 60, 80, 90, 95, 99},
                   {3000, 20000, 50000, 120000, 350000, 1000000, 5000000, 15000000});
}

GridLookup GridLookupManager::buildProRewardShards() {
    return chained({0, 20, 40, 60, 80, 90, 95, 99}, {5, 10, 15, 20, 25, 35, 45, 60});
}

GridLookup GridLookupManager::buildPlayerWage() {
    return chained({0, 10, 20, 30, 40, 50, 60, 70, 80, 85, 90, 95, 99},
                   {200, 600, 1000, 1400, 1800, 2800, 5000, 12000, 30000, 60000, 120000, 300000, 510000});
}

void GridLookupManager::buildGrids() {
    reset();
    initGameGrids();
}

void GridLookupManager::initGameGrids() {
    for (const Filing& filing : kFilings) gridDict_.insert_or_assign(filing.name, Entry(filing.build()));
}

double GridLookupManager::lookupGrid(const std::string& name, double x) const {
    const auto it = gridDict_.find(name);
    if (it == gridDict_.end()) return 0;
    if (const auto* grid = std::get_if<GridLookup>(&it->second)) return grid->getValue(x);
    return 0;
}

const Grid2dLookup* GridLookupManager::grid2d(const std::string& name) const {
    const auto it = gridDict_.find(name);
    if (it == gridDict_.end()) return nullptr;
    return std::get_if<Grid2dLookup>(&it->second);
}

double GridLookupManager::lookup2dGridDouble(const std::string& name, const std::string& column,
                                             const std::string& row) const {
    const Grid2dLookup* grid = grid2d(name);
    return grid ? grid->getDouble(column, row) : 0;
}

std::optional<std::string> GridLookupManager::lookup2dGridStr(const std::string& name,
                                                              const std::string& column,
                                                              const std::string& row) const {
    const Grid2dLookup* grid = grid2d(name);
    if (!grid) return std::nullopt;
    return grid->getStr(column, row);
}

double GridLookupManager::lookup2dGrid(const std::string& name, const std::string& column,
                                       const std::string& row) const {
    const Grid2dLookup* grid = grid2d(name);
    return grid ? static_cast<double>(grid->getInt(column, row)) : 0;
}

void GridLookupManager::file2dGrid(const std::string& name, Grid2dLookup grid) {
    gridDict_.insert_or_assign(name, Entry(std::move(grid)));
}

void GridLookupManager::reset() {
    gridDict_.clear();
}

void GridLookupManager::tidyUp() {
    gridDict_.clear();
}

std::string GridLookupManager::toString() const {
    static const std::string kRule = "----------------";
    std::string out;
    for (const auto& [name, entry] : gridDict_) {
        out += "\n" + kRule + "\n" + name + "\n" + kRule;
        std::visit([&out](const auto& grid) { out += grid.toString(); }, entry);
    }
    return out;
}

}  // namespace velmora
