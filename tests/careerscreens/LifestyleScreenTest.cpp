// The lifestyle hub: endorsement slots bought in order from any locked row, signed rows with
// their weeks, lifestyle items bought once with their bar, title and achievements.
#include "HubScreenFixture.h"
#include "career/LifestyleHandler.h"
#include "career/LifestyleItem.h"
#include "career/UserAchievements.h"
#include "career/UserBoxer.h"
#include "career/UserEndorsements.h"
#include "career/WorldTables.h"
#include "careerscreens/LifestyleViewController.h"
#include "foundation/Helper.h"

namespace velmora::test {

// Drives the lifestyle screen by taps and reads the result back from its labels, dialogs and
// sounds as well as from the career. Slots, sponsors and purchases needed beforehand are put
// straight into the career before openLifestyle, while balances may change with the screen open.
// Cells are fetched through rowCell and itemCell, which scroll them into view first, and their
// labels are found by tag: in an endorsement row 101 is the state, 102 the price, 103 the pay and
// 104 the weeks left.
class LifestyleScreenTest : public HubScreenTest {
protected:
    LifestyleViewController* openLifestyle() {
        auto* screen = showAlone<LifestyleViewController>(GameViewFactory::lifestyleView());
        advance(1.0);  // the bars and counters
        return screen;
    }
    UserEndorsements& sponsors() { return *career().userEndorsements(); }
    // The world's shared item list, in the same order as the grid: items()[0] is grid item 0.
    static const std::vector<std::shared_ptr<LifestyleItem>>& items() {
        return WorldTables::lifestyle().lifestyle();
    }
};

TEST_F(LifestyleScreenTest, LockedSlotsShowTheirOwnPriceButSellTheNextOneOnce) {
    sponsors().unlockSlot();
    sponsors().unlockSlot();  // three open
    openLifestyle();
    EXPECT_EQ(text(rowCell("tblEndorsements", 2), 101), LanguageHelper::get("MiscVacant"));
    // The row number is also the slot index, so row 3 shows the price of index 3 and row 7 that of
    // index 7.
    for (int row = 3; row < 8; ++row) {
        EXPECT_EQ(text(rowCell("tblEndorsements", row), 101), LanguageHelper::get("MiscLocked"));
        EXPECT_EQ(text(rowCell("tblEndorsements", row), 102),
                  Helper::moneyToShorthand(UserEndorsements::getCostFotSlot(row)));
    }
    setBalance(100000);
    // The last row is tapped on purpose: the dialog must quote 250000, the price of the next slot,
    // and not the price printed in row 7.
    ASSERT_TRUE(tapRow("tblEndorsements", 7));
    EXPECT_EQ(dialogText(), LanguageHelper::get("MiscNoFundsValueDesc", {Helper::moneyToShorthand(250000)}));
    dismissDialog();

    setBalance(250000);
    ASSERT_TRUE(tapRow("tblEndorsements", 7));
    EXPECT_EQ(dialogText(), LanguageHelper::get("Endorse_UnlockDesc", {Helper::moneyToShorthand(250000)}));
    answer(true);
    EXPECT_TRUE(lastEffectIs(SoundEffect::CashRegister));
    EXPECT_EQ(balance(), 0);
    EXPECT_EQ(sponsors().slotsUnlocked(), 4);
    // The slot that opened is row 3, although row 7 was tapped.
    EXPECT_EQ(text(rowCell("tblEndorsements", 3), 101), LanguageHelper::get("MiscVacant"));

    // Comparing the number of effects before and after the tap catches any sound, whichever it is.
    const size_t effects = effectsPlayed();
    ASSERT_TRUE(tapRow("tblEndorsements", 1));  // a vacant row does nothing, silently
    EXPECT_EQ(effectsPlayed(), effects);
    EXPECT_EQ(popup(), nullptr);
}

TEST_F(LifestyleScreenTest, SignedRowsShowPayAndWeeksRedWhenFewAreLeft) {
    while (!sponsors().isMaxSlotsUnlocked()) sponsors().unlockSlot();
    // Four and five weeks sit on either side of the limit for the red text. They land in rows 0
    // and 1 in the order given.
    for (int32_t weeks : {4, 5})
        sponsors().giveEndorsement(std::make_shared<UserEndorsementEntry>(weeks, weeks, 1500));
    openLifestyle();
    auto* few = rowCell("tblEndorsements", 0);
    EXPECT_EQ(text(few, 103), Helper::moneyToShorthand(1500) + " " + LanguageHelper::get("MiscPerWeekShort"));
    EXPECT_EQ(text(few, 104), "4 " + LanguageHelper::get("MiscWeeksShort"));
    EXPECT_EQ(dynamic_cast<platform::ui::Label*>(few->viewWithTag(104))->textColour(),
              Helper::colourFromRGB(0xFF6666));
    // Row 0 has been read completely by now; fetching row 1 scrolls the table again.
    EXPECT_NE(
        dynamic_cast<platform::ui::Label*>(rowCell("tblEndorsements", 1)->viewWithTag(104))->textColour(),
        Helper::colourFromRGB(0xFF6666));
    const size_t effects = effectsPlayed();
    ASSERT_TRUE(tapRow("tblEndorsements", 7));  // every slot open: no row reacts
    EXPECT_EQ(effectsPlayed(), effects);
}

TEST_F(LifestyleScreenTest, AnItemIsBoughtOnceAndMovesTheBarAndTitle) {
    const LifestyleItem& item = *items()[0];
    // Exactly the price: the purchase passes and leaves 0, which the no-funds tap at the end
    // relies on.
    setBalance(item.cost());
    openLifestyle();
    EXPECT_EQ(labelText(outletOfTop("lblLifestyleItemsTitle")),
              LanguageHelper::get("Endorse_LifestyleItemsTitle") + " (0/35)");
    ASSERT_TRUE(tapItem("collLifestyle", 0));
    // The question names the item as well as its price.
    const std::string question = dialogText();
    // The title may be missing for a key, so it is asserted before being dereferenced.
    const auto title = LifestyleViewController::getLifestyleTitle(item.key());
    ASSERT_TRUE(title);
    EXPECT_NE(question.find(*title), std::string::npos) << question;
    EXPECT_NE(question.find(Helper::moneyToShorthand(item.cost())), std::string::npos) << question;
    answer(true);
    // Gives the bar time to move to its new length before it is measured.
    advance(1.0);
    EXPECT_EQ(balance(), 0);
    EXPECT_EQ(ledger(FINANCE_LIFESTYLE_PURCHASE), -item.cost());
    EXPECT_EQ(text(itemCell("collLifestyle", 0), 103), "SOLD");
    EXPECT_EQ(labelText(outletOfTop("lblLifestyleItemsTitle")),
              LanguageHelper::get("Endorse_LifestyleItemsTitle") + " (1/35)");
    const auto* bar = outletOfTop<RKProgressBar>("progressLifestyle");
    // The career gives a percentage from 0 to 100 and the bar a fraction from 0 to 1, hence the
    // division; 0.02 allows for small drawing differences.
    EXPECT_NEAR(bar->fillFraction(), career().userBoxer()->getLifeStylePercent() / 100.0, 0.02);

    // The balance is 0 here too, so the error sound without a dialog shows that ownership is
    // checked before funds.
    ASSERT_TRUE(tapItem("collLifestyle", 0));  // bought already: the error sound and nothing else
    EXPECT_TRUE(lastEffectIs(SoundEffect::Error));
    EXPECT_EQ(popup(), nullptr);
    ASSERT_TRUE(tapItem("collLifestyle", 1));  // no money left: the plain no-funds dialog
    EXPECT_EQ(dialogText(), LanguageHelper::get("MiscNoFundsDesc"));
}

TEST_F(LifestyleScreenTest, EveryItemBoughtFillsTheBarInRedAndEarnsTheFiveAchievements) {
    setBalance(2'000'000'000);
    // Buys through the boxer and not the screen, so the achievements have to be handed out by the
    // explicit call that follows.
    for (const auto& item : items()) ASSERT_TRUE(career().userBoxer()->purchaseLifestyle(*item));
    LifestyleViewController::handleAchievements(career());
    for (uint32_t a = 19; a <= 23; ++a) EXPECT_TRUE(career().userAchievements()->hasEarned(a)) << a;
    // Opened after the purchases, so this checks that a screen built from a finished collection
    // shows it full, not just one updated by a tap.
    openLifestyle();
    auto* bar = outletOfTop<RKProgressBar>("progressLifestyle");
    EXPECT_NEAR(bar->fillFraction(), 1.0, 0.02);
    EXPECT_EQ(bar->fill().backgroundColour(), Helper::colourFromRGB(0xCC0000));
    EXPECT_EQ(labelText(outletOfTop("lblLifestyleItemsTitle")),
              LanguageHelper::get("Endorse_LifestyleItemsTitle") + " (35/35)");
    // Looks for 100 inside the styled text, leaving the wording around the number free to change.
    EXPECT_NE(outletOfTop<platform::ui::Label>("lblLifestyleValue")->styledText().text.find("100"),
              std::string::npos);
}

}  // namespace velmora::test
