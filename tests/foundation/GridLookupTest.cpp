// Balance tables: lookups at row edges and outside the scale, the manager's filing, the
// diagnostic listing, and the two-dimensional text table.
#include <gtest/gtest.h>

#include <fstream>

#include "foundation/GridLookupManager.h"
#include "platform/files/Paths.h"
#include "support/TestSupport.h"

namespace velmora {
namespace {

// Checks the balance tables, both the numeric ones reached by name through the manager and the
// text tables with named rows and columns. A numeric lookup picks the row whose input range holds
// x and maps x in a straight line onto that row's output range, staying at the end value beyond
// the scale. Unknown names give 0 or no text instead of an error. The fixture builds the standard
// tables before a test, while the later tests make small tables of their own so that the expected
// cells can be worked out by hand.
class GridLookupManagerTest : public ::testing::Test {
protected:
    void SetUp() override { manager.buildGrids(); }
    GridLookupManager manager;
};

TEST_F(GridLookupManagerTest, LookupsAtRowEdgesAndBeyondTheScale) {
    struct Case {
        const char* table;
        double x;
        double expected;
    };
    // ABILITY_EVADE runs from 0.1 to 0.4 over 0..99, so the midpoint 49.5 gives 0.25. Investment
    // cost at 95 lies in the row 90..99 from 6000000 to 10000000: 5/9 of the way is about
    // 8222222.22, and the expected 8222222.5 carries the rounding of 32-bit floats, which are 0.5
    // apart at that size.
    const Case cases[] = {
        // Inside a row the map works in 32-bit floats.
        {"ABILITY_EVADE", 0, static_cast<double>(0.1f)},
        {"ABILITY_EVADE", 49.5, 0.25},
        {"ABILITY_EVADE", 99, static_cast<double>(0.4f)},
        {"ABILITY_EVADE", 150, static_cast<double>(0.4f)},
        // Below every row: the stored outMin at full precision.
        {"ABILITY_EVADE", -5, 0.1},
        {"ABILITY_JAB_ENERGY", 99, 25},
        {"ABILITY_HAYMAKER_SPEED", 0, 40},
        {"ABILITY_DAMAGE", 99, 6000},
        {GRID_LOOKUP_INVESTMENT_COST, 10, 100000},  // a boundary is served by the upper row
        {GRID_LOOKUP_INVESTMENT_COST, 15, 150000},
        {GRID_LOOKUP_INVESTMENT_COST, 95, 8222222.5},
        {GRID_LOOKUP_INVESTMENT_COST, 100, 10000000},
        {GRID_LOOKUP_INVESTMENT_COST, -1, 50000},
        {GRID_LOOKUP_ENDORSEMENT_PER_WEEK, 92, 21000},
        {GRID_LOOKUP_ENDORSEMENT_PER_WEEK, 94, 30000},
        {GRID_LOOKUP_ENDORSEMENT_PER_WEEK, 100, 50000},
        {GRID_LOOKUP_STAFF_ABILITY_MULTI, 0, 0},
        {GRID_LOOKUP_STAFF_ABILITY_MULTI, 99, 1},
        {GRID_LOOKUP_STAFF_ABILITY_MULTI, 120, 1},
        {GRID_LOOKUP_ABILITY_PROMOTE_COST, 95, 400000},
        {GRID_LOOKUP_ABILITY_PROMOTE_COST, 99, 1000000},
        {GRID_LOOKUP_PRO_REWARD_MONEY, 85, 675000},
        {GRID_LOOKUP_PRO_REWARD_SHARD, 90, 35},
        {GRID_LOOKUP_PRO_REWARD_SHARD, 0, 5},
        {GRID_LOOKUP_PLAYER_WAGE, 97, 405000},
        {GRID_LOOKUP_PLAYER_WAGE, 85, 60000},
    };
    for (const Case& c : cases) {
        // The comparison is exact, so moving the arithmetic to doubles, or changing its order, can
        // fail these cases.
        EXPECT_EQ(manager.lookupGrid(c.table, c.x), c.expected) << c.table << " at " << c.x;
    }
}

TEST_F(GridLookupManagerTest, FloatArithmeticShowsInTheResults) {
    // 0.1 through the map is the 32-bit float, not the double 0.1.
    EXPECT_EQ(manager.lookupGrid("ABILITY_EVADE", 0), 0.10000000149011612);
    EXPECT_NE(manager.lookupGrid("ABILITY_EVADE", 0), 0.1);
    // This table falls as x grows: about 8.44 at 50, and 3 from beyond the top of the scale.
    EXPECT_NEAR(manager.lookupGrid("ABILITY_JAB_SPEED", 50), 8.444445, 1e-5);
    EXPECT_EQ(manager.lookupGrid("ABILITY_JAB_SPEED", 200), 3);
    EXPECT_NEAR(manager.lookupGrid(GRID_LOOKUP_STAFF_ABILITY_MULTI, 97), 0.925, 1e-6);
}

TEST_F(GridLookupManagerTest, EveryTableIsOneContinuousCurveOverTheScale) {
    // Only tables that never fall are listed; ability tables such as ABILITY_JAB_SPEED run
    // downwards and would fail the check below.
    const char* economy[] = {GRID_LOOKUP_INVESTMENT_COST,     GRID_LOOKUP_ENDORSEMENT_PER_WEEK,
                             GRID_LOOKUP_STAFF_ABILITY_MULTI, GRID_LOOKUP_ABILITY_PROMOTE_COST,
                             GRID_LOOKUP_PRO_REWARD_MONEY,    GRID_LOOKUP_PRO_REWARD_SHARD,
                             GRID_LOOKUP_PLAYER_WAGE};
    for (const char* name : economy) {
        double previous = manager.lookupGrid(name, 0);
        // A step of 0.25 is exact in binary, so x lands on whole-number row boundaries and on 99
        // itself without drifting.
        for (double x = 0.25; x <= 99; x += 0.25) {
            const double v = manager.lookupGrid(name, x);
            // Equal neighbours pass, so flat stretches are allowed. The jump limit works out at
            // 750000 per step; the top investment row climbs 4000000 over 9 units, about 111111
            // per step.
            ASSERT_GE(v, previous) << name << " falls at " << x;
            // No jump bigger than a quarter step of the steepest row allows.
            ASSERT_LT(v - previous, 0.25 * 3000000) << name << " jumps at " << x;
            previous = v;
        }
    }
}

TEST_F(GridLookupManagerTest, UnknownNamesAndEmptiedManagersGiveZero) {
    EXPECT_EQ(manager.count(), 39u);
    // A misspelt name is not reported: the caller just gets 0, the same as a real zero from a
    // table.
    EXPECT_EQ(manager.lookupGrid("ABILITY_EVASION", 50), 0);
    EXPECT_EQ(manager.lookupGrid("GRID_LOOKUP_PRO_REWARD_SHARDS", 50), 0);  // the name is singular
    // Building again replaces the tables already filed, so the count stays at 39.
    manager.buildGrids();
    EXPECT_EQ(manager.count(), 39u);
    manager.tidyUp();
    EXPECT_EQ(manager.count(), 0u);
    EXPECT_EQ(manager.lookupGrid(GRID_LOOKUP_PLAYER_WAGE, 50), 0);
    manager.initGameGrids();
    manager.reset();
    // With the table present this would be about 0.25, so 0 shows that reset() dropped it.
    EXPECT_EQ(manager.lookupGrid("ABILITY_EVADE", 50), 0);
}

TEST_F(GridLookupManagerTest, ListingShowsNamesBetweenRulesAndRowsThreeSpacesApart) {
    const std::string listing = manager.toString();
    // The columns are inMin, inMax, outMin and outMax. The outputs print as 0.1 and 0.4, without
    // the extra digits of a 32-bit float.
    EXPECT_NE(listing.find("\n----------------\nABILITY_EVADE\n----------------\n0   99   0.1   0.4"),
              std::string::npos);
    // The row with the highest inputs is listed first, and large amounts are written out without
    // an exponent.
    EXPECT_NE(listing.find("\n90   99   6000000   10000000\n80   90   3000000   6000000"), std::string::npos);
}

TEST(GridLookupTest, RowsAreKeptLargestInMinFirstAndAnEmptyTableGivesZero) {
    // The rows are given out of order on purpose; the constructor has to sort them.
    const GridLookup grid({{0, 10, 0, 1}, {20, 30, 2, 3}, {10, 20, 1, 2}});
    // Stops the test on a wrong size, since the next checks index into the rows.
    ASSERT_EQ(grid.gridLines().size(), 3u);
    EXPECT_EQ(grid.gridLines()[0][0], 20);
    EXPECT_EQ(grid.gridLines()[2][0], 0);
    // 15 is halfway through the row 10..20, whose outputs run from 1 to 2.
    EXPECT_EQ(grid.getValue(15), 1.5);
    EXPECT_EQ(GridLookup({}).getValue(5), 0);
}

// --- Two-dimensional table ---

const std::vector<std::string> kTable = {"| A | B |", "----|----|----", "r1 | 1 | 2 |", "r2 | 3 | 4 |", ""};

TEST(Grid2dLookupTest, NamesAndCells) {
    // The first line gives the column names, the dashed line is skipped, and the empty last line
    // adds no row.
    const Grid2dLookup grid(kTable);
    EXPECT_EQ(grid.get2dColumns(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(grid.get2dRows(), (std::vector<std::string>{"r1", "r2"}));
    // Cells lie in one run, row after row: 1, 2, 3, 4. Row 1 times two columns plus column 0 is
    // index 2, which holds 3.
    EXPECT_EQ(grid.getInt("A", "r2"), 3);
    EXPECT_EQ(grid.getInt("C", "r1"), 0);
    EXPECT_EQ(grid.getStr("B", "r1"), "2");
    // A missing cell is told apart from an empty text here, whereas getInt() gives 0 for it.
    EXPECT_FALSE(grid.getStr("B", "r3").has_value());
    EXPECT_EQ(grid.getDouble("B", "r2"), 4);
}

TEST(Grid2dLookupTest, ShortRowsShiftCellsButNeverReadPastTheData) {
    const Grid2dLookup grid({"| A | B |", "----|----|----", "r1 | 1 |", "r2 | 3 | 4 |"});
    // r1 holds one cell, so r2's cells start one early and r2/B lies past the data.
    EXPECT_EQ(grid.getStr("B", "r1"), "3");
    EXPECT_FALSE(grid.getStr("B", "r2").has_value());
}

TEST(Grid2dLookupTest, ReadsAResourceFileAndToleratesAMissingOne) {
    test::TempDir dir;
    {
        // The inner block closes the stream, so the text is on disk before the table is read.
        // Binary mode keeps the \r\n endings exactly as written.
        std::ofstream out(dir.path() / "table.txt", std::ios::binary);
        out << "| A | B |\r\n----|----|----\r\nr1 | 1.5 | x |\r\n";
    }
    const Grid2dLookup grid = Grid2dLookup::init2dLookup((dir.path() / "table.txt").string());
    EXPECT_EQ(grid.getDouble("A", "r1"), 1.5);
    EXPECT_EQ(grid.getStr("B", "r1"), "x");
    // A file that cannot be found gives an empty table, on which lookups still work and find
    // nothing.
    const Grid2dLookup missing = Grid2dLookup::init2dLookup((dir.path() / "none.txt").string());
    EXPECT_TRUE(missing.get2dColumns().empty());
    EXPECT_FALSE(missing.getStr("A", "r1").has_value());
}

TEST(Grid2dLookupTest, ManagerLooksUpFiled2dTables) {
    GridLookupManager manager;
    // Nothing is filed under "t" yet, so the number lookup gives 0 and the text lookup gives
    // nothing.
    EXPECT_EQ(manager.lookup2dGridDouble("t", "A", "r1"), 0);
    EXPECT_FALSE(manager.lookup2dGridStr("t", "A", "r1").has_value());
    manager.file2dGrid("t", Grid2dLookup(kTable));
    EXPECT_EQ(manager.lookup2dGrid("t", "B", "r2"), 4);
    EXPECT_EQ(manager.lookup2dGridStr("t", "A", "r1"), "1");
    EXPECT_EQ(manager.lookupGrid("t", 5), 0);  // not a one-dimensional table
    // The listing also covers text tables: the name and its rule, a blank line, then the table
    // starting with its header.
    EXPECT_NE(manager.toString().find("\nt\n----------------\n\n| A | B |"), std::string::npos);
}

}  // namespace
}  // namespace velmora
