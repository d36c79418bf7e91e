// The staff hub and the staff market driven like a player: slots for sale in order, the
// coaches' week bars, hiring with its questions and refusals, and sacking back to the market.
#include "HubScreenFixture.h"
#include "career/AbilityLevel.h"
#include "career/BoxingAbilities.h"
#include "career/StaffDoctor.h"
#include "career/StaffFitnessCoach.h"
#include "career/UserAchievements.h"
#include "career/UserBoxer.h"
#include "career/UserSettings.h"
#include "career/UserStaff.h"
#include "careerscreens/StaffSearchViewController.h"
#include "careerscreens/StaffViewController.h"
#include "foundation/Helper.h"

namespace velmora::test {

// Runs the staff hub and the staff market against a career and checks the team, the market pool,
// the balance and the ledger. Members mostly come from marketMember, which puts them into the data
// manager's pool; hiring through the market moves a member from there to the team, and sacking
// moves it back. Tests that need a certain standing set it through setReputation before they try
// to hire. Two tests call hireQuestion and handleAchievements directly, with no screen open.
class StaffScreensTest : public HubScreenTest {
protected:
    UserStaff& team() { return *career().userStaff(); }
    StaffViewController* openStaff() { return showAlone<StaffViewController>(GameViewFactory::staffView()); }
    template <class Kind>
    std::shared_ptr<Kind> marketMember(int32_t reputation, int32_t minWeeks, int32_t wage) {
        // The name and the contract are set before the member joins the pool. The returned pointer
        // refers to the same object as the pool's, so a test can follow it from market to team and
        // back. A minWeeks of 0 means a contract with no minimum term.
        auto m = std::make_shared<Kind>();
        m->buildStaffWithReputation(reputation, true, "Jo", "Aardvark");  // sorts first among equals
        m->signContractMinWeeks(minWeeks, wage);
        host.dataManager().addStaff(m);
        return m;
    }
    bool inMarket(const StaffPerson* m) {
        const auto& pool = host.dataManager().staff();
        // Compared by address, so a namesake does not count. A member listed twice gives false,
        // just like one not listed.
        return std::count_if(pool.begin(), pool.end(), [m](const auto& p) { return p.get() == m; }) == 1;
    }
    void setReputation(int32_t level) {
        // Every ability on the list gets the same level, by which the market then judges the
        // boxer: at 99 a doctor of reputation 99 can be hired, while at 20 one of 21 is refused.
        for (const std::string& key : BoxingAbilities::listOfAbilities(false))
            career().userBoxer()->abilities()->getAbility(key)->setCurrentLevel(level);
    }
};

TEST_F(StaffScreensTest, ANewCareerHasTwoVacantSlotsAndSellsTheThirdFromAnyLockedRow) {
    openStaff();
    EXPECT_EQ(labelText(outletOfTop("lblTotalWageBill")), LanguageHelper::get("MiscNotApplicable"));
    // Rows count from 0, so row 1 is the second free slot, row 2 the third slot at 25,000 and row
    // 9 the tenth at 25,000,000.
    EXPECT_EQ(text(rowCell("tblStaff", 1), 101), LanguageHelper::get("MiscVacant"));
    EXPECT_EQ(text(rowCell("tblStaff", 2), 101),
              LanguageHelper::get("Staff_SlotUnlock", {Helper::moneyToShorthand(25000)}));
    EXPECT_EQ(text(rowCell("tblStaff", 9), 101),
              LanguageHelper::get("Staff_SlotUnlock", {Helper::moneyToShorthand(25000000)}));

    // This is exactly the third slot's price and far below the 25,000,000 shown on row 9, so the
    // purchase can succeed only if the third slot is the one sold.
    setBalance(25000);
    ASSERT_TRUE(tapRowButton("tblStaff", 9));  // the last locked row still offers the third slot
    EXPECT_EQ(dialogText(), LanguageHelper::get("Staff_SlotDesc", {Helper::moneyToShorthand(25000)}));
    answer(true);
    EXPECT_TRUE(lastEffectIs(SoundEffect::CashRegister));
    EXPECT_EQ(balance(), 0);
    EXPECT_EQ(team().staffAllowed(), 3);
    EXPECT_EQ(text(rowCell("tblStaff", 2), 101), LanguageHelper::get("MiscVacant"));

    ASSERT_TRUE(tapRowButton("tblStaff", 3));  // now short of the fourth slot's price
    EXPECT_EQ(dialogText(), LanguageHelper::get("MiscNoFundsValueDesc", {Helper::moneyToShorthand(100000)}));
    EXPECT_EQ(team().staffAllowed(), 3);
}

TEST_F(StaffScreensTest, HireFromTheMarketThenSackBackIntoIt) {
    // Level 99 matches the doctor's reputation, so the hire is not refused on that ground.
    setReputation(99);
    setBalance(100000);
    auto doctor = marketMember<StaffDoctor>(99, 12, 2000);
    openStaff();
    ASSERT_TRUE(tapRowButton("tblStaff", 0));  // a vacant slot opens the market
    advance(0.3);
    auto* market = topAs<StaffSearchViewController>();
    ASSERT_NE(market, nullptr);
    const auto& rows = market->filteredStaff();
    // The row is searched for because the market may hold other members. If the doctor is not
    // listed, row equals the size and the next assertion stops the test before a tap.
    const int row = static_cast<int>(std::find(rows.begin(), rows.end(), doctor) - rows.begin());
    ASSERT_LT(row, static_cast<int>(rows.size()));
    ASSERT_TRUE(tapRowButton("tblStaff", row));
    EXPECT_EQ(dialogText(), StaffSearchViewController::hireQuestion(*doctor));
    answer(true);
    advance(0.3);
    ASSERT_EQ(topClass(), "StaffViewController");
    // Both sides are checked, since a hired member left in the market could be offered a second
    // time.
    EXPECT_TRUE(team().isEmployed(doctor.get()));
    EXPECT_FALSE(inMarket(doctor.get()));
    EXPECT_EQ(text(rowCell("tblStaff", 0), 102), doctor->getName());
    EXPECT_EQ(balance(), 100000);  // wages are paid weekly, not on hiring

    // Row 0 now holds the doctor, so its button asks about sacking instead of opening the market.
    ASSERT_TRUE(tapRowButton("tblStaff", 0));
    EXPECT_EQ(dialogText(),
              LanguageHelper::get("Staff_FireMinDesc", {doctor->getName(), Helper::commasToMoney(24000)}));
    answer(true);
    EXPECT_FALSE(team().isEmployed(doctor.get()));
    EXPECT_TRUE(inMarket(doctor.get()));
    // No week has passed, so the full minimum term is paid off: 12 weeks at 2,000 is 24,000,
    // booked as a negative amount.
    EXPECT_EQ(ledger(FINANCE_STAFF_REDUNDANCY), -24000);
    EXPECT_EQ(text(rowCell("tblStaff", 0), 101), LanguageHelper::get("MiscVacant"));
}

TEST_F(StaffScreensTest, TheMarketSaysWhyAHireIsRefused) {
    setReputation(20);
    setBalance(0);
    // One point above the boxer's 20 is the smallest gap that is refused.
    const auto tooGood = marketMember<StaffDoctor>(21, 0, 100);
    showAlone<StaffSearchViewController>(GameViewFactory::staffSearchView());
    ASSERT_TRUE(tapRowButton("tblStaff", 0));
    EXPECT_EQ(dialogText(), LanguageHelper::get("StaffSearch_CantDesc"));
    dismissDialog();

    // With the filter on the doctor is out of reach and not listed; the setting stays with the career.
    ASSERT_TRUE(tapOutlet("btnRep"));
    auto* market = topAs<StaffSearchViewController>();
    EXPECT_TRUE(career().userSettings()->staffSearchFilterRep());
    for (const auto& m : market->filteredStaff()) EXPECT_LE(m->reputation(), 20);

    // A second tap turns the filter off again, which brings the doctor back into the list.
    ASSERT_TRUE(tapOutlet("btnRep"));
    // Two coaches fill both slots of a new career. Level 30 then puts the doctor of 21 within
    // reach, so reputation can no longer be the reason for the refusal.
    team().employ(marketMember<StaffFitnessCoach>(1, 0, 10));
    team().employ(marketMember<StaffFitnessCoach>(1, 0, 10));
    setReputation(30);
    ASSERT_TRUE(tapRowButton("tblStaff", 0));  // every slot taken: refused before anything else
    EXPECT_EQ(dialogText(), LanguageHelper::get("StaffSearch_NoSlotDesc"));
    EXPECT_TRUE(inMarket(tooGood.get()));
}

TEST_F(StaffScreensTest, TheHireQuestionGivesTheContractInWholeMonths) {
    // Four weeks count as a month and the remainder is dropped: 24 / 4 gives 6, and 2 / 4 gives 0.
    const struct {
        int32_t weeks;
        const char* months;
    } cases[] = {{24, "6"}, {2, "0"}};
    for (const auto& c : cases) {
        auto m = marketMember<StaffDoctor>(10, c.weeks, 1500);
        EXPECT_EQ(StaffSearchViewController::hireQuestion(*m),
                  LanguageHelper::get("StaffSearch_HireMinDesc",
                                      {LanguageHelper::get("StaffSearch_DoctorTitle"), m->getName(),
                                       Helper::commasToMoney(1500), c.months}));
    }
    // With no minimum term the question uses a text of its own, which takes no months.
    auto open = marketMember<StaffDoctor>(10, 0, 1500);
    EXPECT_EQ(
        StaffSearchViewController::hireQuestion(*open),
        LanguageHelper::get("StaffSearch_HireNoMinDesc", {LanguageHelper::get("StaffSearch_DoctorTitle"),
                                                          open->getName(), Helper::commasToMoney(1500)}));
}

TEST_F(StaffScreensTest, ACoachsWeekBarsFillToTheCurrentWeekWhichPulses) {
    auto coach = std::make_shared<StaffFitnessCoach>();
    coach->buildStaffWithReputation(10, true, "Jo", "Coach");
    ASSERT_TRUE(team().employ(coach));
    // A newly hired coach is in week 1, so two rounds of processing bring it to 3. They run before
    // the screen opens, so the row is built from week 3.
    coach->weeklyProcessing(career());
    coach->weeklyProcessing(career());  // the third week of the cycle
    ASSERT_EQ(coach->getWeeksAsInt(), 3);
    openStaff();
    auto* cell = rowCell("tblStaff", 0);
    ASSERT_NE(cell, nullptr);
    // Bar tags start at 110 for week 1. In week 3 the bars 110 and 111 are full, 112 pulses
    // through an animation of its background colour, and 113 stays faint and still.
    for (int bar = 0; bar < 2; ++bar)
        EXPECT_EQ(cell->viewWithTag(110 + bar)->backgroundColour(), Helper::colourFromRGB(0x5856D6));
    EXPECT_NE(cell->viewWithTag(112)->layer().animationForKey("backgroundColor"), nullptr);
    EXPECT_EQ(cell->viewWithTag(113)->layer().animationForKey("backgroundColor"), nullptr);
    EXPECT_EQ(cell->viewWithTag(113)->backgroundColour(), platform::Colour::grey(1, 0.1));
}

TEST_F(StaffScreensTest, TheFourthEighthAndTenthHireEarnTheTeamAchievements) {
    while (team().staffAllowed() < UserStaff::MAX_STAFF_SLOTS) team().incStaffAllowed();
    const UserAchievements& all = *career().userAchievements();
    // Checking after every hire covers both sides of each threshold: after 3 hires achievement 24
    // is still missing and after 4 it is there, and likewise at 7 and 8 for 25 and at 9 and 10 for
    // 26.
    for (int hires = 1; hires <= 10; ++hires) {
        team().employ(marketMember<StaffFitnessCoach>(1, 0, 10));
        // Calling employ directly goes past the market screen, so the achievement check is made by
        // hand after each hire.
        StaffSearchViewController::handleAchievements(career());
        EXPECT_EQ(all.hasEarned(24), hires >= 4) << hires;
        EXPECT_EQ(all.hasEarned(25), hires >= 8) << hires;
        EXPECT_EQ(all.hasEarned(26), hires >= 10) << hires;
    }
}

}  // namespace velmora::test
