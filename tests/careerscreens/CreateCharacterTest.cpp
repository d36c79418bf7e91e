// The new-career form driven like a player: a fresh form, validation, the name rules on
// screen, the nationality list, the face builder and Next.
#include <algorithm>

#include "CareerScreenFixture.h"
#include "career/AvatarContainer.h"
#include "career/GameData.h"
#include "career/UserBoxer.h"
#include "foundation/GameKeyFactory.h"
#include "foundation/Helper.h"
#include "platform/runloop/RunLoop.h"
#include "shell/popups/ProgressViewController.h"

namespace velmora::test {

using platform::ui::Label;

// Each test starts on the new-career form, reached by tapping through the title screen and the
// intro, and then drives it with simulated taps and typing. The checks follow the form's path:
// hints and a dimmed Next, one error at a time, a chosen nationality, then a career made in steps
// behind a wait popup before the inbox opens. The tests share the form pointer set in SetUp. Time
// moves when a test calls advance, so the waits decide which stage of a popup or transition is
// seen.
class CreateCharacterTest : public CareerScreenTest {
protected:
    void SetUp() override {
        CareerScreenTest::SetUp();
        // A null form is a fatal failure in SetUp, which makes GoogleTest skip the test body, so
        // the tests can use the pointer without checking it again.
        form = openNewCareerForm();
        ASSERT_NE(form, nullptr);
    }
    platform::ui::View* nextButton() { return form->view().viewWithOutlet("btnNext"); }
    // An unknown code gives the size of the list, one past the last row. With 211 countries that
    // is row 211.
    int rowOf(const std::string& code) {
        const auto& codes = form->natFilenames();
        return static_cast<int>(std::find(codes.begin(), codes.end(), code) - codes.begin());
    }
    // Leaves the form complete, with Next ready to tap. A failed assertion in here returns from
    // this helper and not from the calling test.
    void fillValidForm() {
        typeInto("txtFirstName", "Sam");
        typeInto("txtSurname", "Taylor");
        ASSERT_TRUE(tapRow("tblNat", rowOf("GBR")));
    }
    // The small colour button beside the hair button (it has no outlet of its own).
    bool tapHairColour() {
        auto* hair = form->view().viewWithOutlet("btnHair");
        if (!hair || !hair->superview()) return false;
        // The button is recognised by its position: the first other control under the same parent
        // whose top edge is exactly level with the hair button's. Moving either button vertically
        // in the scene, or putting another control on that line ahead of it, changes what gets
        // tapped.
        for (const auto& sibling : hair->superview()->subviews())
            if (auto* control = dynamic_cast<platform::ui::Control*>(sibling.get());
                control && control->frame().origin.y == hair->frame().origin.y && control != hair)
                return platform::ui::TouchSimulator(*window).tap(*control);
        return false;
    }
    // Borrowed from the navigation stack; the fixture does not own the form.
    CreateCharacterViewController* form = nullptr;
};

TEST_F(CreateCharacterTest, AFreshFormShowsPlaceholdersAndRefusesNext) {
    // A hint is held as the field's own text, so a field that looks empty to the player still
    // returns a string here.
    EXPECT_EQ(field("txtFirstName")->text(), LanguageHelper::get("BuildChar_FirstName"));
    EXPECT_EQ(field("txtSurname")->text(), LanguageHelper::get("BuildChar_Surname"));
    EXPECT_FALSE(form->selectedNat());
    EXPECT_EQ(form->avatarContainer()->toSaveString(),
              CreateCharacterViewController::getStartingAvatar()->toSaveString());
    // Next is dimmed but still takes taps, which is how the player gets to see the error message
    // below.
    EXPECT_DOUBLE_EQ(nextButton()->alpha(), CreateCharacterViewController::kInvalidAlpha);
    EXPECT_EQ(form->natFilenames().size(), 211u);

    // Reaching the form may already have played effects, so the test counts from here. Exactly one
    // more means the refusal plays the error sound with no other effect beside it.
    const size_t before = engine->count("playEffect");
    ASSERT_TRUE(tapOutlet("btnNext"));
    advance(0.5);
    EXPECT_EQ(engine->count("playEffect"), before + 1);
    EXPECT_TRUE(lastEffectIs(SoundEffect::Error));
    ASSERT_NE(popup(), nullptr);
    // All three entries are missing at this point, and the first name is the one reported.
    EXPECT_EQ(labelText(popup()->view().viewWithOutlet("lblMessage")),
              LanguageHelper::get("BuildChar_ErrorFirstName"));
    EXPECT_EQ(topClass(), "CreateCharacterViewController");
}

TEST_F(CreateCharacterTest, HintsReadDimmerThanTypedNames) {
    EXPECT_LT(field("txtFirstName")->textColour.alpha, 1);
    EXPECT_LT(field("txtSurname")->textColour.alpha, 1);
    typeInto("txtFirstName", "Sam");
    EXPECT_EQ(field("txtFirstName")->text(), "Sam");
    // The hint and the name share one label colour, so its alpha is what tells them apart. Filling
    // in the first name must leave the surname's hint dim.
    EXPECT_DOUBLE_EQ(field("txtFirstName")->textColour.alpha, 1);
    EXPECT_LT(field("txtSurname")->textColour.alpha, 1);
}

TEST_F(CreateCharacterTest, ErrorsComeInOrderAndNextBrightensWhenValid) {
    typeInto("txtFirstName", "Sam");
    // One valid name is not enough: surname and nationality are still missing.
    EXPECT_FALSE(form->okToContinue(false));
    ASSERT_TRUE(tapOutlet("btnNext"));
    advance(0.5);
    EXPECT_EQ(labelText(popup()->view().viewWithOutlet("lblMessage")),
              LanguageHelper::get("BuildChar_ErrorSurname"));
    // The message has to be closed before the test goes on to fill in the next entry on the form
    // beneath it.
    dismissDialog();
    typeInto("txtSurname", "Taylor");
    ASSERT_TRUE(tapOutlet("btnNext"));
    advance(0.5);
    EXPECT_EQ(labelText(popup()->view().viewWithOutlet("lblMessage")),
              LanguageHelper::get("BuildChar_ErrorNationality"));
    dismissDialog();
    ASSERT_TRUE(tapRow("tblNat", rowOf("GBR")));
    EXPECT_EQ(form->selectedNat().value_or(""), "GBR");
    // Choosing the row completes the form, and Next brightens at once, with no further tap and no
    // time passing.
    EXPECT_DOUBLE_EQ(nextButton()->alpha(), 1.0);
}

TEST_F(CreateCharacterTest, NamesKeepTheLimitAndRefuseLineBreaksAndBlanks) {
    // Fourteen letters, exactly the limit, typed without return so that the field stays in editing
    // for the insertions that follow.
    typeInto("txtFirstName", "Abcdefghijklmn", false);
    window->insertText("o");  // a 15th character typed
    // Text that does not fit is refused as a whole and not cut down to the space that is left.
    window->insertText("pasted text");
    window->insertText("\n");
    EXPECT_EQ(field("txtFirstName")->text(), "Abcdefghijklmn");
    window->returnKey();

    // Twenty characters against a limit of fourteen. The field ends up empty, which also shows
    // that focusing it removed the hint.
    typeInto("txtSurname", "Twenty characters!!!", false);  // pasted into the empty field
    EXPECT_EQ(field("txtSurname")->text(), "");
    // Seven characters would fit, so it is the line break that has this text refused.
    window->insertText("Tay\nlor");
    EXPECT_EQ(field("txtSurname")->text(), "");
    window->insertText("     ");
    window->returnKey();
    // Leaving a field of blanks puts the placeholder back.
    EXPECT_EQ(field("txtSurname")->text(), LanguageHelper::get("BuildChar_Surname"));

    // Blanks are never a name, even while the field is still being edited.
    typeInto("txtSurname", "   ", false);
    ASSERT_TRUE(tapRow("tblNat", rowOf("GBR")));
    // The first name and the nationality are valid by now, which leaves the blank surname as the
    // reason for refusal.
    EXPECT_FALSE(form->okToContinue(false));
    EXPECT_DOUBLE_EQ(nextButton()->alpha(), CreateCharacterViewController::kInvalidAlpha);
}

TEST_F(CreateCharacterTest, TheNationalityListMarksTheChosenRow) {
    const int row = rowOf("BRA");
    // rowOf returns 211 for a code that is not in the list, so this catches a missing country
    // before the row is tapped.
    ASSERT_LT(row, 211);
    ASSERT_TRUE(tapRow("tblNat", row));
    auto* table = dynamic_cast<platform::ui::TableView*>(form->view().viewWithOutlet("tblNat"));
    // Lays the window out again after the tap, so that the cells read below reflect the new
    // choice.
    window->layoutNow();
    auto* chosen = table->cellForRow({0, row});
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(labelText(chosen->viewWithTag(102)),
              CountryFactory::sharedInstance().getCountry("BRA")->name());
    EXPECT_EQ(chosen->viewWithTag(100)->backgroundColour(), Helper::colourFromRGBA(0xFBFB37AA));
    EXPECT_EQ(chosen->viewWithTag<Label>(102)->textColour(), (platform::Colour{0, 0, 0, 1}));
    // The next row serves as the unselected example, which needs the chosen country not to be last
    // in the list.
    auto* other = table->cellForRow({0, row + 1});
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->viewWithTag(100)->backgroundColour().alpha, 0);
    EXPECT_NE(other->viewWithTag<Label>(102)->textColour(), (platform::Colour{1, 1, 1, 1}));
}

TEST_F(CreateCharacterTest, TheHairColourCyclesAndRandomChangesTheFace) {
    std::vector<uint64_t> colours;
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(tapHairColour());
        colours.push_back(form->avatarContainer()->hairColour);
    }
    // The starting colour is 0 and there are five, so the fifth tap wraps from 4 back to 0.
    EXPECT_EQ(colours, (std::vector<uint64_t>{1, 2, 3, 4, 0}));
    const std::string before = form->avatarContainer()->toSaveString();
    ASSERT_TRUE(tapOutlet("btnRandom"));
    EXPECT_NE(form->avatarContainer(), nullptr);
    ASSERT_TRUE(tapOutlet("btnSkin"));
    // The face is compared after both taps, Random and then Skin, with the container read from the
    // form again each time.
    EXPECT_NE(form->avatarContainer()->toSaveString(), before);
}

TEST_F(CreateCharacterTest, NextStartsTheCareerWithoutSavingAndOpensTheInbox) {
    // A reward date is planted first, so that finding none afterwards proves that starting a
    // career cleared it.
    GameKeyFactory::setNextDailyRewardDate(Date::fromSecondsSince1970(1'800'000'000));
    fillValidForm();
    // Focusing a field removes a hint but keeps a typed name, so entering and leaving the field
    // must not lose "Sam".
    typeInto("txtFirstName", "", true);  // focus and leave: the name stays
    ASSERT_TRUE(tapOutlet("btnNext"));
    advance(kNewCareerWaitSeconds);
    EXPECT_EQ(topClass(), "MessagesViewController");
    EXPECT_EQ(career().userBoxer()->getName(), "Sam Taylor");
    EXPECT_EQ(career().userBoxer()->countryCode(), "GBR");
    EXPECT_FALSE(GameKeyFactory::getNextDailyRewardDate());  // no server time: no reward time
    EXPECT_FALSE(GameKeyFactory::getNextHourlyRewardDate());
    // Starting a career leaves the player out of the store; nothing has been saved by the time the
    // inbox opens.
    EXPECT_FALSE(platform::EncryptedStore::shared().contains("UserManager.userBoxer"));
}

TEST_F(CreateCharacterTest, TheCareerIsMadeStepByStepBehindThePleaseWaitBarAndNextCountsOnce) {
    fillValidForm();
    // Asking for the steps builds the list without running it. The name check after the tap
    // confirms that the player has not been made yet.
    const size_t stepCount = career().newGameSteps("Sam", "Taylor", "GBR", form->avatarContainer()).size();
    const uint64_t itemsBefore = platform::RunLoop::main().itemsRun();
    ASSERT_TRUE(tapOutlet("btnNext"));
    // Calls the handler directly, so the form's own guard is tested and not the blocking of
    // touches.
    form->btnNextPressed();  // a second tap in the same turn starts nothing more
    EXPECT_TRUE(form->startingCareer());
    EXPECT_NE(career().userBoxer()->getName(), "Sam Taylor");  // nothing made inside the tap

    // Long enough for the steps to finish, yet shorter than the bar's minimum stay, so the
    // finished work and the unfinished bar can be seen together.
    advance(0.35);
    auto* wait = dynamic_cast<ProgressViewController*>(popup());
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(labelText(wait->outlet("lblTitle")), LanguageHelper::get("MiscPleaseWait"));
    EXPECT_TRUE(wait->processingFinished());
    // Every step ran as a main-queue block of its own, so frames can come between them.
    EXPECT_GE(platform::RunLoop::main().itemsRun() - itemsBefore, stepCount);
    EXPECT_EQ(career().userBoxer()->getName(), "Sam Taylor");
    // The player is the last entry of this list, as the same object that the career holds and not
    // a copy.
    EXPECT_EQ(career().gameData()->getBoxersForClassification(6)->back(), career().userBoxer());
    // The work is done, but the bar's shortest stay is not over.
    EXPECT_FALSE(wait->barFinished());
    EXPECT_EQ(topClass(), "CreateCharacterViewController");

    advance(kNewCareerWaitSeconds);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(topClass(), "MessagesViewController");
    EXPECT_FALSE(form->startingCareer());
    // Made once: one player in the world.
    EXPECT_EQ(career().gameData()->getBoxersForClassification(6)->size(), 61u);
    // Counts by object identity across the lists of all the divisions, so a player entered twice,
    // or in a second division, would give more than 1.
    size_t players = 0;
    for (const auto& [boxingClass, list] : career().gameData()->divisionBoxers())
        for (const auto& boxer : list) players += boxer == career().userBoxer() ? 1 : 0;
    EXPECT_EQ(players, 1u);
}

}  // namespace velmora::test
