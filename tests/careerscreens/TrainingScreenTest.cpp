// The training screen driven by taps: bars moved between the activities and the strip,
// bars and pills bought at their prices with the ledger lines they imply, refusals that
// change nothing, and the bar achievements.
#include <algorithm>

#include "GrowthScreenFixture.h"
#include "career/UserAchievements.h"
#include "careerscreens/TrainingViewController.h"
#include "foundation/Helper.h"
#include "platform/ui/GeometryOps.h"
#include "shell/controls/RKButton.h"

namespace velmora::test {

// Drives the training screen by taps and compares what it shows with the career's training state,
// balance and ledger. A bar is either free or assigned to an activity row; the plus and minus
// buttons move it between the two, and buying adds one to the total. Tests set bars, pills bought
// or money on the career, tap a button, and answer the question that a purchase raises. The
// helpers strip and pillLabel read the colours and texts of whichever screen is on top, so they
// need show() first.
class TrainingScreenTest : public GrowthScreenTest {
protected:
    TrainingViewController* show() {
        return showAlone<TrainingViewController>(GameViewFactory::trainingView());
    }
    // The result says only that the tap reached the button. A refused tap still gives true, so
    // refusals are recognised by the error sound and the unchanged values.
    bool tapRowButton(int row, int tag) { return tapInRow("tblTraining", row, tag); }
    std::string pillLabel(int row) {
        auto* table = top()->outlet<platform::ui::TableView>("tblTraining");
        auto* pill = table->cellForRow({0, row})->viewWithTag<RKButton>(TrainingViewController::kPillTag);
        return labelText(pill->getLabel());
    }
    // The strip's cells in order: 'A' assigned, 'O' owned and free, '.' not owned.
    std::string strip() {
        std::string cells;
        auto* parent = top()->outlet("viewAvBarPArent");
        // Cells are found by consecutive tags, so the string has one character for each bar a
        // career can own, thirty in all.
        for (int i = 0; i < UserTraining::kMaxBars; ++i) {
            const platform::Colour c =
                parent->viewWithTag(TrainingViewController::kFirstBarCellTag + i)->backgroundColour();
            // The state is read from the exact colour, so a cell in any colour other than these
            // two counts as not owned.
            cells += c == Helper::colourFromRGB(TrainingViewController::kAssignedColour) ? 'A'
                     : c == Helper::colourFromRGB(TrainingViewController::kOwnedColour)  ? 'O'
                                                                                         : '.';
        }
        return cells;
    }
};

TEST_F(TrainingScreenTest, BarsMoveBetweenTheStripAndTheActivities) {
    show();
    EXPECT_EQ(strip(), "OOO" + std::string(27, '.'));  // a new career's three free bars
    // Row 3 changes spar(). Two of the three bars become assigned, which leaves one free; assigned
    // cells come first in the strip, hence AAO.
    ASSERT_TRUE(tapRowButton(3, TrainingViewController::kPlusTag));
    ASSERT_TRUE(tapRowButton(3, TrainingViewController::kPlusTag));
    EXPECT_EQ(training().spar(), 2);
    EXPECT_EQ(training().barsAvailable(), 1);
    EXPECT_EQ(strip(), "AAO" + std::string(27, '.'));
    ASSERT_TRUE(tapRowButton(3, TrainingViewController::kMinusTag));
    EXPECT_EQ(training().spar(), 1);
    EXPECT_EQ(training().barsAvailable(), 2);
    EXPECT_TRUE(lastEffectIs(SoundEffect::Click));
}

TEST_F(TrainingScreenTest, RowLimitsRefuseWithTheErrorSoundAndChangeNothing) {
    // Six free bars are one more than a row can take, so the sixth tap on row 5 is refused by the
    // row limit and not for want of bars.
    training().setBarsAvailable(6);
    show();
    ASSERT_TRUE(tapRowButton(0, TrainingViewController::kMinusTag));  // an empty row
    EXPECT_TRUE(lastEffectIs(SoundEffect::Error));
    EXPECT_EQ(training().punchBag(), 0);
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(tapRowButton(5, TrainingViewController::kPlusTag));
    EXPECT_TRUE(lastEffectIs(SoundEffect::Error));  // the sixth: a row holds five
    EXPECT_EQ(training().weights(), 5);
    EXPECT_EQ(training().barsAvailable(), 1);
    // One bar is left over from the six: the first tap uses it and the second finds none.
    ASSERT_TRUE(tapRowButton(4, TrainingViewController::kPlusTag));
    ASSERT_TRUE(tapRowButton(4, TrainingViewController::kPlusTag));  // no free bar left
    EXPECT_TRUE(lastEffectIs(SoundEffect::Error));
    EXPECT_EQ(training().speedBag(), 1);
    EXPECT_EQ(training().barsAvailable(), 0);
}

TEST_F(TrainingScreenTest, TheNextBarCostsItsPlaceInThePriceTable) {
    struct Case {
        int32_t owned;
        int64_t price;
    };
    // The price depends on how many bars are owned already: the fourth costs 5,000, the tenth
    // 75,000 and the thirtieth 40,000,000.
    for (const Case c : {Case{3, 5'000}, Case{9, 75'000}, Case{29, 40'000'000}}) {
        SCOPED_TRACE(c.owned);
        // No bar is assigned here, so the free bars are the total, and each pass overwrites the
        // count left by the one before.
        training().setBarsAvailable(c.owned);
        setBalance(50'000'000);
        // The ledger line keeps adding up over the passes, so each one compares with its own
        // starting value: the second begins at -5,000.
        const int64_t ledgerBefore = ledger(FINANCE_TRAINING_BAR);
        show();
        ASSERT_TRUE(tapOutlet("btnBuyBar"));
        EXPECT_NE(popupText().find(Helper::moneyToShorthand(c.price)), std::string::npos);
        answer(true);
        EXPECT_TRUE(lastEffectIs(SoundEffect::CashRegister));
        EXPECT_EQ(balance(), 50'000'000 - c.price);
        EXPECT_EQ(ledger(FINANCE_TRAINING_BAR) - ledgerBefore, -c.price);
        EXPECT_EQ(training().getTotalBarCount(), c.owned + 1);
    }
    // With all thirty owned there is nothing more to buy.
    EXPECT_TRUE(top()->outlet("btnBuyBar")->isHidden());
}

TEST_F(TrainingScreenTest, ABarRefusedOrDeclinedChangesNothing) {
    show();
    // The balance is changed after the screen is shown, so the price check has to use the money
    // held at the time of the tap.
    setBalance(4'999);  // one short of the fourth bar
    ASSERT_TRUE(tapOutlet("btnBuyBar"));
    EXPECT_EQ(popupText(), LanguageHelper::get("MiscNoFundsValueDesc", {Helper::moneyToShorthand(5'000)}));
    dismissDialog();
    setBalance(5'000);  // exactly the price is enough, but the player says no
    ASSERT_TRUE(tapOutlet("btnBuyBar"));
    answer(false);
    // Declining leaves money, ledger and bars alone, and the next tap offers the same bar at the
    // same price.
    EXPECT_EQ(balance(), 5'000);
    EXPECT_EQ(ledger(FINANCE_TRAINING_BAR), 0);
    EXPECT_EQ(training().getTotalBarCount(), 3);
    ASSERT_TRUE(tapOutlet("btnBuyBar"));
    answer(true);
    EXPECT_EQ(balance(), 0);
    EXPECT_EQ(training().getTotalBarCount(), 4);
}

TEST_F(TrainingScreenTest, PillsCostByHowManyWereBoughtAndLastSixWeeks) {
    struct Case {
        int32_t bought;
        int64_t price;
    };
    // Each case takes a row of its own, from 0 to 5, because a pill that is still acting blocks
    // another on the same row.
    int row = 0;
    // The price rises by 100 with every second pill: 100 * (bought / 2 + 1) in whole numbers, so 3
    // gives 200 and 11 gives 600.
    for (const Case c :
         {Case{0, 100}, Case{1, 100}, Case{2, 200}, Case{3, 200}, Case{10, 600}, Case{11, 600}}) {
        SCOPED_TRACE(c.bought);
        // Set before the screen is shown, since the pill button's label carries the price that
        // follows from it.
        training().setPillsBought(c.bought);
        setBalance(1'000);
        show();
        EXPECT_EQ(pillLabel(row), Helper::moneyToShorthand(c.price));
        ASSERT_TRUE(tapRowButton(row, TrainingViewController::kPillTag));
        answer(true);
        EXPECT_EQ(balance(), 1'000 - c.price);
        // The activity's pillWeeks is a pointer to a member function, called on the training
        // object. The inner parentheses are needed because a call binds tighter than the .*
        // operator.
        EXPECT_EQ((training().*TrainingViewController::activity(row).pillWeeks)(), UserTraining::kPillWeeks);
        EXPECT_EQ(training().pillsBought(), c.bought + 1);
        // While a pill acts, its button shows the weeks left in place of the price.
        EXPECT_EQ(pillLabel(row), "6 " + LanguageHelper::get("MiscWeeksShort"));
        ++row;
    }
    // All six passes share one career, so the ledger holds their sum, 1,800, although the balance
    // was reset each time.
    EXPECT_EQ(ledger(FINANCE_TRAINING_PILLS), -(100 + 100 + 200 + 200 + 600 + 600));
}

TEST_F(TrainingScreenTest, APillStillActingIsRefusedWithTheErrorSound) {
    // Starts the pill without counting a purchase, so pillsBought is still 0 and a higher count
    // could come only from the tap.
    training().takeSparPill();
    setBalance(1'000);
    show();
    ASSERT_TRUE(tapRowButton(3, TrainingViewController::kPillTag));
    EXPECT_TRUE(lastEffectIs(SoundEffect::Error));
    // Gives a question time to appear, so that a missing popup means none was raised.
    advance(0.4);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(training().drugSpar(), UserTraining::kPillWeeks);
    EXPECT_EQ(balance(), 1'000);
    EXPECT_EQ(training().pillsBought(), 0);
}

TEST_F(TrainingScreenTest, BuyingTheTenthBarGainsItsAchievement) {
    // Nine bars put the purchase right on the threshold: the tenth earns 48 but is not enough for
    // 49.
    training().setBarsAvailable(9);
    setBalance(1'000'000);
    show();
    auto& achievements = *career().userAchievements();
    EXPECT_FALSE(achievements.hasEarned(48));
    ASSERT_TRUE(tapOutlet("btnBuyBar"));
    answer(true);
    EXPECT_TRUE(achievements.hasEarned(48));
    EXPECT_FALSE(achievements.hasEarned(49));
}

TEST_F(TrainingScreenTest, EachRowsNameSitsAboveItsReadableDescriptionInsideTheRow) {
    using platform::ui::Label;
    show();
    auto* table = top()->outlet<platform::ui::TableView>("tblTraining");
    for (int row = 0; row < TrainingViewController::kRowCount; ++row) {
        SCOPED_TRACE(row);
        auto* cell = table->cellForRow({0, row});
        ASSERT_NE(cell, nullptr);
        auto* name = cell->viewWithTag<Label>(TrainingViewController::kNameTag);
        auto* desc = cell->viewWithTag<Label>(TrainingViewController::kDescTag);
        ASSERT_TRUE(name && desc);
        // Both boxes are converted to the cell's coordinates, as bounds in each label's own
        // coordinates cannot be compared with each other or with the row's height.
        const platform::Rect nameBox = name->convertRectToView(name->bounds(), cell);
        const platform::Rect descBox = desc->convertRectToView(desc->bounds(), cell);
        // The two boxes may touch but not overlap.
        EXPECT_LE(platform::ui::maxY(nameBox), descBox.origin.y);
        for (Label* label : {name, desc}) {
            SCOPED_TRACE(label->text());
            const platform::Rect box = label->convertRectToView(label->bounds(), cell);
            EXPECT_GE(box.origin.y, 0);
            EXPECT_LE(platform::ui::maxY(box), TrainingViewController::kRowHeight);
            // All of the text within its own label, so it never runs into its neighbour.
            EXPECT_LE(label->textLayout().size.height, label->bounds().size.height + 1e-9);
            // Text can also fit its label by being cut short, so the height check alone is not
            // enough.
            EXPECT_FALSE(label->textLayout().truncated);
        }
        // Light text on the dark panel.
        const platform::Colour ink = desc->textColour();
        // Taking the smallest channel means that red, green and blue must each reach 0.75, so a
        // bright but strongly tinted colour fails.
        EXPECT_GE(std::min({ink.red, ink.green, ink.blue}), 0.75);
    }
}

}  // namespace velmora::test
