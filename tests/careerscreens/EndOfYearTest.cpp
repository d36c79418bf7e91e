// The season review: its rows, the start-of-year against now bars, the half-second guard on
// Continue, and Continue rolling the career over once, into week 0, saved.
#include "CareerScreenFixture.h"
#include "career/AbilityLevel.h"
#include "career/BoxingAbilities.h"
#include "career/UserBoxer.h"
#include "foundation/Helper.h"

namespace velmora::test {

// Each test starts a career, moves it to week 51 and opens the season review over the stats
// screen. The rows, bars and Continue button are then read or tapped through the live views. The
// bars compare the boxer's ability snapshot with the current abilities, so levels must be set
// before the review opens. Continue acts once its guard time has passed, then moves the career
// into the new year, saves it and returns to the screen beneath.
class EndOfYearTest : public CareerScreenTest {
protected:
    void SetUp() override {
        CareerScreenTest::SetUp();
        startCareer();
        // The last week of a 52-week year: one more makes 52 weeks played, which is week 0 of the
        // next year.
        career().userSeason()->setWeeksPlayed(51);
    }
    EndOfYearViewController* openReview() {
        // The stats screen goes underneath first, so that Continue has a screen to return to.
        showAlone<platform::ui::ViewController>(GameViewFactory::statsView());
        screen = std::dynamic_pointer_cast<EndOfYearViewController>(GameViewFactory::endOfYearView());
        return pushOnTop<EndOfYearViewController>(screen);
    }
    // Scrolls before asking for the cell, because a table holds cells for the rows on view. A key
    // that is not in the list gives a row one past the end.
    platform::ui::TableViewCell* rowCell(const std::string& key) {
        const auto& keys = screen->rowKeys();
        const int row = static_cast<int>(std::find(keys.begin(), keys.end(), key) - keys.begin());
        auto* table = dynamic_cast<platform::ui::TableView*>(screen->view().viewWithOutlet("tblAbilities"));
        table->scrollToRow({0, row}, platform::ui::ScrollPosition::Top, false);
        window->layoutNow();
        return table->cellForRow({0, row});
    }
    // Shared ownership keeps the review alive after it leaves the navigation stack, so a late
    // press can still be sent to it.
    std::shared_ptr<EndOfYearViewController> screen;
};

TEST_F(EndOfYearTest, RowsAreTheOverviewThenSevenGroupsOfAbilities) {
    const auto keys = EndOfYearViewController::getRowKeys();
    // Two overview rows and seven group headers leave 32 rows for abilities: 2 + 7 + 32 = 41.
    ASSERT_EQ(keys.size(), 41u);
    EXPECT_EQ(keys[0], "NON_ABILITY_HEADER_OVERVIEW");
    EXPECT_EQ(keys[1], "NON_ABILITY_OVERVIEW_ROW");
    EXPECT_EQ(keys[2], "NON_ABILITY_HEADER_DEFENSE");
    EXPECT_EQ(keys[3], BoxingAbilities::listOfDefenseAbilityKeys(true)[0]);
    EXPECT_EQ(keys[40], BoxingAbilities::listOfHaymakerAbilityKeys(true).back());
    EXPECT_EQ(EndOfYearViewController::headerTextKey("NON_ABILITY_HEADER_HOOK"), "Punch_HookTitle");
    // A row that is not a header has no header text, shown here with an ability's key.
    EXPECT_EQ(EndOfYearViewController::headerTextKey(keys[3]), "");
}

TEST_F(EndOfYearTest, BarsCompareTheStartOfTheYearWithNow) {
    const std::string risen = BoxingAbilities::listOfJabAbilityKeys(true)[0];
    const std::string steady = BoxingAbilities::listOfHookAbilityKeys(true)[0];
    auto& boxer = *career().userBoxer();
    // Puts the other abilities at a low, equal level, so that the two set below decide the scale
    // and the colours under test.
    for (const std::string& key : BoxingAbilities::listOfAbilities(false)) {
        boxer.abilities()->getAbility(key)->setCurrentLevel(10);
        boxer.abilitiesSnapshot()->getAbility(key)->setCurrentLevel(10);
    }
    boxer.abilitiesSnapshot()->getAbility(risen)->setCurrentLevel(20);
    boxer.abilities()->getAbility(risen)->setCurrentLevel(35);
    // The steady ability is also the highest, so its 70 becomes the full width for the bars in the
    // other rows.
    boxer.abilities()->getAbility(steady)->setCurrentLevel(70);
    boxer.abilitiesSnapshot()->getAbility(steady)->setCurrentLevel(70);
    openReview();
    EXPECT_EQ(EndOfYearViewController::getMaxAbilityLevel(career()), 70);
    EXPECT_EQ(labelText(screen->view().viewWithOutlet("lblTitle")),
              LanguageHelper::get("End_Title", {"2021"}));

    auto* cell = rowCell(risen);
    ASSERT_NE(cell, nullptr);
    auto* startBar = cell->viewWithTag(103);
    const double width = startBar->superview()->bounds().size.width;
    // Widths are shares of the highest level: 20 of 70 for the start of the year, and 35 of 70,
    // exactly half, for now.
    EXPECT_DOUBLE_EQ(startBar->frame().size.width, width * 20 / 70);
    // The start-of-year bar ends at the right edge of its track, so a higher level reaches further
    // left.
    EXPECT_DOUBLE_EQ(startBar->frame().origin.x + startBar->frame().size.width, width);
    EXPECT_DOUBLE_EQ(cell->viewWithTag(104)->frame().size.width, width / 2);
    EXPECT_EQ(cell->viewWithTag(104)->backgroundColour(), Helper::colourFromRGB(0xFF5147));
    EXPECT_EQ(startBar->backgroundColour(), Helper::colourFromRGB(0x5856D6));
    // The lower of the two numbers is faded. With equal levels, as in the steady row further down,
    // neither is.
    EXPECT_DOUBLE_EQ(cell->viewWithTag(101)->alpha(), 0.6);
    EXPECT_EQ(labelText(cell->viewWithTag(101)), "20");
    EXPECT_EQ(labelText(cell->viewWithTag(102)), "35");

    cell = rowCell(steady);
    ASSERT_NE(cell, nullptr);
    // unchanged: the start-of-year bar grey, the current one in the steady colour
    EXPECT_EQ(cell->viewWithTag(103)->backgroundColour(), Helper::colourFromRGB(0x8E8E93));
    EXPECT_EQ(cell->viewWithTag(104)->backgroundColour(), Helper::colourFromRGB(0x5856D6));
    EXPECT_DOUBLE_EQ(cell->viewWithTag(101)->alpha(), 1.0);
    EXPECT_DOUBLE_EQ(cell->viewWithTag(102)->alpha(), 1.0);
}

TEST_F(EndOfYearTest, ContinueWaitsHalfASecondThenRollsTheSeasonOnceAndSaves) {
    openReview();
    advance(0.3);
    // The tap lands on the button, hence the true result, but comes 0.3 seconds after opening and
    // is ignored.
    ASSERT_TRUE(tapIn(*screen, "btnContinue"));
    EXPECT_EQ(weeksPlayed(), 51);
    advance(0.3);
    // Now 0.6 seconds have passed, beyond the half-second guard, and the week changes within the
    // tap itself.
    ASSERT_TRUE(tapIn(*screen, "btnContinue"));
    EXPECT_EQ(weeksPlayed(), 52);
    EXPECT_EQ(career().userSeason()->getCurrentYear(), 2022);
    EXPECT_EQ(career().userSeason()->getCurrentWeekOfYearNo(), 0);
    EXPECT_TRUE(platform::EncryptedStore::shared().contains("UserManager.userBoxer"));
    screen->btnBackPressed();  // a second Continue that gets through changes nothing
    advance(0.5);
    EXPECT_EQ(weeksPlayed(), 52);
    // Back on the stats screen: the extra press did not take a second screen off the stack.
    EXPECT_EQ(topClass(), "StatsViewController");
}

}  // namespace velmora::test
