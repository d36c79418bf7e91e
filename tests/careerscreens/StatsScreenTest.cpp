// The statistics screen: four groups of the 54 statistics, negative values in red, and the
// fight history newest first with its badges, causes, periods and the record line.
#include "HubScreenFixture.h"
#include "career/StatEntryNumber.h"
#include "career/StatFightHistory.h"
#include "career/UserStats.h"
#include "careerscreens/StatsViewController.h"
#include "foundation/Helper.h"

namespace velmora::test {

// Checks the statistics screen against a career whose statistics and fight history the tests fill
// in directly. Where a test needs data, it writes it before openStats. Statistics appear as one
// flat list in which header rows, with no entry, divide the groups, so a statistic's row number
// includes the headers above it. Fights are shown in sorted order, not in the order of adding.
class StatsScreenTest : public HubScreenTest {
protected:
    StatsViewController* openStats() { return showAlone<StatsViewController>(GameViewFactory::statsView()); }
    // A result of 1 is a win, 0 a draw and -1 a loss; the cause is a number that the screen turns
    // into text.
    void addFight(const char* opponent, int32_t year, int32_t week, int32_t result, uint32_t cause) {
        career().userStats()->addFightToHistory(
            std::make_shared<StatFightHistory>(opponent, year, week, result, cause));
    }
};

TEST_F(StatsScreenTest, ANewCareerShowsFourGroupsOfZerosAndAnEmptyRecord) {
    auto* screen = openStats();
    ASSERT_NE(screen, nullptr);
    const auto& rows = screen->statRows();
    ASSERT_EQ(rows.size(), 58u);
    // Each header sits one row past the end of the group before it: 0 + 1 + 34 = 35, 35 + 1 + 6 =
    // 42 and 42 + 1 + 4 = 47. The ten staff entries then end the list at 58 rows, which are 54
    // statistics and 4 headers.
    const size_t headerRows[] = {0, 35, 42, 47};  // boxing 34, game 6, money 4, staff 10
    const char* headers[] = {"Stats_HeaderBoxing", "Stats_HeaderGame", "Stats_HeaderMoney",
                             "Stats_HeaderStaff"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(rows[headerRows[i]].entry, nullptr);
        EXPECT_EQ(rows[headerRows[i]].header, LanguageHelper::get(headers[i]));
    }
    // A set drops duplicates, so two statistics sharing a display name would leave fewer than 54.
    std::set<std::string> names;
    for (const auto& row : rows) {
        if (!row.entry) continue;
        const auto name = StatsViewController::getStatEntryDisplayName(row.entry->title());
        ASSERT_TRUE(name) << row.entry->title();
        names.insert(*name);
    }
    EXPECT_EQ(names.size(), 54u);  // every statistic has a name of its own
    EXPECT_EQ(text(rowCell("tblStats", 43), 102), Helper::commasToMoney(0));  // money as money
    EXPECT_EQ(text(rowCell("tblStats", 1), 102), "0");
    EXPECT_EQ(labelText(outletOfTop("lblFightRecord")),
              LanguageHelper::get("Stats_FightRecord", {"0", "0", "0"}));
    // An unknown title gives no name rather than a fallback text.
    EXPECT_EQ(StatsViewController::getStatEntryDisplayName("STATS_NOT_A_STATISTIC"), std::nullopt);
}

TEST_F(StatsScreenTest, ANegativeValueIsRed) {
    career().userStats()->addOrIncCurrency(STAT_TYPE_MONEY, STATS_FINANCE_WAGES_PAID, -5000);
    openStats();
    // The money header is row 42, so row 45 is the third money statistic. Row 1, still at zero,
    // shows that zero counts as not negative and stays white.
    auto* cell = rowCell("tblStats", 45);
    ASSERT_EQ(text(cell, 101), LanguageHelper::get("StatKey15"));
    EXPECT_EQ(dynamic_cast<platform::ui::Label*>(cell->viewWithTag(102))->textColour(),
              Helper::colourFromRGB(0xFF6666));
    EXPECT_EQ(dynamic_cast<platform::ui::Label*>(rowCell("tblStats", 1)->viewWithTag(102))->textColour(),
              platform::colours::white);
}

TEST_F(StatsScreenTest, TheFightHistoryIsNewestFirstWithBadgesCausesAndTheRecord) {
    // Years, weeks and names are all added out of display order, so the order seen below can come
    // only from sorting.
    addFight("Older Win", 2022, 40, 1, 0);
    addFight("Zed Draw", 2023, 52, 0, 2);
    addFight("Abe Loss", 2023, 52, -1, 1);
    addFight("Mid Win", 2023, 10, 1, 0);
    auto* screen = openStats();
    ASSERT_EQ(screen->fightHistory().size(), 4u);
    // Same week: by opponent.
    EXPECT_EQ(text(rowCell("tblFightHistory", 0), 102), "Abe Loss");
    EXPECT_EQ(text(rowCell("tblFightHistory", 1), 102), "Zed Draw");
    // The label is the year and a period: 52 / 4 + 1 gives 14, and 10 / 4 + 1, with the division
    // rounded down, gives 3, written with two digits.
    EXPECT_EQ(text(rowCell("tblFightHistory", 0), 101), "2023-14");
    EXPECT_EQ(text(rowCell("tblFightHistory", 2), 101), "2023-03");

    auto* loss = rowCell("tblFightHistory", 0);
    EXPECT_EQ(text(loss, 103), LanguageHelper::get("Stats_LostSmall"));
    EXPECT_EQ(loss->viewWithTag(103)->backgroundColour(), Helper::colourFromRGB(0xE60000));
    EXPECT_EQ(text(loss, 104), Helper::boxingCauseToString(1, true).value_or("?"));
    auto* draw = rowCell("tblFightHistory", 1);
    EXPECT_EQ(text(draw, 103), LanguageHelper::get("Stats_DrawSmall"));
    // The draw was stored with cause 2, yet its label is hidden: the result decides this, not the
    // cause.
    EXPECT_TRUE(draw->viewWithTag(104)->isHidden());
    auto* win = rowCell("tblFightHistory", 2);
    EXPECT_EQ(win->viewWithTag(103)->backgroundColour(), Helper::colourFromRGB(0x009900));
    // Cause 0 is a real cause, shown as KO, and not a sign that none was given.
    EXPECT_EQ(text(win, 104), "KO");
    EXPECT_FALSE(win->viewWithTag(104)->isHidden());
    EXPECT_EQ(labelText(outletOfTop("lblFightRecord")),
              LanguageHelper::get("Stats_FightRecord", {"2", "1", "1"}));
}

}  // namespace velmora::test
