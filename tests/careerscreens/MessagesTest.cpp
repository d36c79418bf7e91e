// The inbox: the week advance decision in its order (retirement, season end, due event,
// weekly tick), reading messages, the response buttons and the dashboard.
#include "CareerScreenFixture.h"
#include "career/GameData.h"
#include "career/UserBoxer.h"
#include "career/UserEvents.h"
#include "career/UserFinance.h"
#include "foundation/GameOptions.h"
#include "foundation/Helper.h"

namespace velmora::test {

using platform::ui::Label;

// Runs the inbox on virtual time: a test sets the week, posts messages, opens the screen, then
// advances the clock and reads the career to see what the week advance decided. The order matters,
// because atWeek reads away whatever is in the inbox and so has to come before post, and the inbox
// is opened last since an empty one starts deciding at once. SetUp leaves a fresh career without
// scheduled events, so the outcome depends only on what the test adds.
class MessagesTest : public CareerScreenTest {
protected:
    void SetUp() override {
        CareerScreenTest::SetUp();
        startCareer();
        // An event left over from the career start could open its own screen in place of the tick.
        career().userEvents()->scheduledEvents().clear();
    }
    // Week `week` of the first year with an empty inbox and nothing due.
    void atWeek(int32_t week) {
        // The value counts weeks already played, so 10 is the week the dashboard shows as 11.
        career().userSeason()->setWeeksPlayed(week);
        career().userMessages()->readAllMessages();
    }
    // The key matters only when response is true. Numbering restarts at 0 with each call, so two
    // calls both post a "Title 0".
    void post(int count, ResponseKey key = ResponseKey::Investments, bool response = false) {
        for (int i = 0; i < count; ++i) {
            const std::string title = "Title " + std::to_string(i);
            if (response)
                career().userMessages()->addResponseMessageIgnoreIntro("Msg_Tip", title, "Text", key);
            else
                career().userMessages()->addMessageIgnoreIntro("Msg_Tip", title, "Text");
        }
    }
    // EXPECT is used because a fatal ASSERT can't stand in a function that returns a value, so a
    // failed open still returns null to the caller.
    MessagesViewController* openInbox() {
        auto* inbox = showAlone<MessagesViewController>(GameViewFactory::messagesView());
        EXPECT_NE(inbox, nullptr);
        return inbox;
    }
    bool overlayShown() {
        return top() && top()->view().viewWithTag(RKViewController::kInProgressTag) != nullptr;
    }
    size_t inboxSize() { return career().userMessages()->weeklyMessages().size(); }
    // The cell button of a row by its action's place in the cell (last = rightmost).
    bool tapCellButton(int row, size_t fromRight) {
        // The layout pass comes before the cell lookup, since a cell can only be found and tapped
        // once the table has placed it.
        auto* table = dynamic_cast<platform::ui::TableView*>(top()->view().viewWithOutlet("tblMessages"));
        window->layoutNow();
        auto* cell = table ? table->cellForRow({0, row}) : nullptr;
        if (!cell) return false;
        std::vector<platform::ui::View*> buttons;
        for (const auto& v : cell->subviews())
            if (dynamic_cast<platform::ui::Control*>(v.get())) buttons.push_back(v.get());
        // The test also guards the unsigned index below: with two buttons, fromRight 1 gives 2 - 1
        // - 1 = 0, while fromRight 2 would wrap round to a huge number.
        if (buttons.size() <= fromRight) return false;
        return platform::ui::TouchSimulator(*window).tap(*buttons[buttons.size() - 1 - fromRight]);
    }
};

// The week count is read twice to pin the order: the overlay is up while 10 weeks still stand, and
// the tick follows within 0.1 s and takes the overlay down.
TEST_F(MessagesTest, AnEmptyInboxRunsTheWeeklyTickBehindTheOverlay) {
    atWeek(10);
    openInbox();
    EXPECT_TRUE(overlayShown());
    EXPECT_EQ(weeksPlayed(), 10);
    advance(0.1);
    EXPECT_EQ(weeksPlayed(), 11);
    EXPECT_FALSE(overlayShown());
    EXPECT_TRUE(GameOptions::isSaveOnBackground());
    // The week's new messages are listed; the screen waits for them to be read.
    auto* table = dynamic_cast<platform::ui::TableView*>(top()->view().viewWithOutlet("tblMessages"));
    EXPECT_EQ(static_cast<size_t>(table->numberOfRows(0)), inboxSize());
    // It does not move on by itself.
    advance(1.0);
    EXPECT_EQ(weeksPlayed(), 11);
}

// Each case makes several conditions hold at once where it can, so the screen on top shows which
// one is asked first. Weeks played stay as they were in all cases but the two that end in a tick.
TEST_F(MessagesTest, TheDecisionOrderRetirementSeasonEndEventTick) {
    struct Case {
        const char* name;
        int32_t week;
        bool retired, eventDue;
        const char* topAfter;
        int32_t weeksAfter;
    };
    // Weeks wrap at 52: 51 is the last week of the first year, and 52 is week 0 of the second,
    // where the due event is passed over and the tick gives 53.
    const Case cases[] = {
        {"retired, even in week 51 with an event due", 51, true, true, "MessagesViewController", 51},
        {"week 51 opens the review whatever is due", 51, false, true, "EndOfYearViewController", 51},
        {"a due event in week 10", 10, false, true, "EventViewController", 10},
        {"week 0 never asks the event queue", 52, false, true, "MessagesViewController", 53},
        {"nothing due: the tick", 20, false, false, "MessagesViewController", 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->setRootViewController(nullptr);
        host.close();  // a new career always starts on a fresh root
        startCareer();
        // The new career replaced the one SetUp prepared, so its schedule has to be emptied again.
        career().userEvents()->scheduledEvents().clear();
        atWeek(c.week);
        // One year past the limit, so the case doesn't rest on how the limit itself is treated.
        if (c.retired) career().userBoxer()->setAge(UserBoxer::kRetirementAge + 1);
        if (c.eventDue) career().userEvents()->addEvent(41, std::nullopt, false, false);
        openInbox();
        advance(0.5);
        EXPECT_EQ(topClass(), c.topAfter);
        EXPECT_EQ(weeksPlayed(), c.weeksAfter);
        // Retirement stays in the inbox: one message tells of it, and the boxer is in the store by
        // then.
        if (c.retired) {
            ASSERT_EQ(inboxSize(), 1u);
            EXPECT_EQ(career().userMessages()->weeklyMessages()[0]->title(),
                      LanguageHelper::get("Message_RetireTitle"));
            EXPECT_TRUE(platform::EncryptedStore::shared().contains("UserManager.userBoxer"));
        }
        // Wrapped in std::string because comparing two char pointers would compare addresses, not
        // text.
        if (std::string(c.topAfter) == "EventViewController") {
            auto* screen = topAs<EventViewController>();
            ASSERT_NE(screen->event(), nullptr);
            EXPECT_EQ(screen->event()->eventType(), 41u);
        }
    }
}

// Reading the message empties the inbox, which starts the decision again; the boxer is still past
// the age, so the same message comes back and week 30 never ends.
TEST_F(MessagesTest, ARetiredBoxerIsToldAgainAfterEveryReadAndTimeStops) {
    atWeek(30);
    career().userBoxer()->setAge(UserBoxer::kRetirementAge + 1);
    openInbox();
    advance(0.1);
    ASSERT_EQ(inboxSize(), 1u);
    const std::string text = career().userMessages()->weeklyMessages()[0]->message();
    EXPECT_EQ(text, MessagesViewController::getRetireText(career()));
    // The user's index counts from 0 and the text names a place, so index 0 becomes the ordinal of
    // 1.
    const std::string ordinal = Helper::suffix(static_cast<int32_t>(career().gameData()->getUserIndex() + 1));
    EXPECT_NE(text.find(ordinal), std::string::npos);
    EXPECT_NE(text.find(Helper::boxingClassToString(6).value_or("?")), std::string::npos);
    ASSERT_TRUE(tapRow("tblMessages", 0));
    EXPECT_EQ(inboxSize(), 0u);
    advance(0.2);
    EXPECT_EQ(inboxSize(), 1u);
    EXPECT_EQ(weeksPlayed(), 30);
}

// Row numbers shift as messages are read. Tapping row 1 of Title 0, 1 and 2 removes Title 1 and
// moves Title 2 up into its place, and the last two are then both read from row 0.
TEST_F(MessagesTest, ReadingMessagesAdvancesOnlyAfterTheLast) {
    atWeek(10);
    post(3);
    openInbox();
    advance(0.5);
    ASSERT_TRUE(tapRow("tblMessages", 1));
    EXPECT_EQ(inboxSize(), 2u);
    EXPECT_EQ(career().userMessages()->weeklyMessages()[1]->title(), "Title 2");
    // Half a second is well over the 0.15 s delay, so a week still at 10 shows that unread
    // messages hold the decision back.
    advance(0.5);
    EXPECT_EQ(weeksPlayed(), 10);
    ASSERT_TRUE(tapRow("tblMessages", 0));
    advance(0.5);
    ASSERT_TRUE(tapRow("tblMessages", 0));
    EXPECT_EQ(inboxSize(), 0u);
    advance(0.14);
    EXPECT_EQ(weeksPlayed(), 10);
    advance(0.02);  // 0.15 s after the last read the decision runs: the overlay, then the tick
    EXPECT_TRUE(overlayShown());
    advance(0.1);
    EXPECT_EQ(weeksPlayed(), 11);
}

TEST_F(MessagesTest, TheRatingQuestionIsNotReadByATapButByItsNoButton) {
    atWeek(10);
    post(1, ResponseKey::RateGame, true);
    // The second message keeps the inbox from running empty when the question is answered, so no
    // weekly decision follows and the inbox must still be on top at the end.
    post(1);
    openInbox();
    advance(0.5);
    ASSERT_TRUE(tapRow("tblMessages", 0));
    EXPECT_TRUE(lastEffectIs(SoundEffect::Error));
    EXPECT_EQ(inboxSize(), 2u);
    ASSERT_TRUE(tapCellButton(0, 1));  // No, left of Yes
    EXPECT_EQ(inboxSize(), 1u);
    advance(0.5);
    EXPECT_EQ(topClass(), "MessagesViewController");
    // Answering No must not open an address.
    EXPECT_EQ(urlProgram.calls(), 0);
}

// Following the button is not reading: the message stays, so the week can't move on while the
// player is on the other screen.
TEST_F(MessagesTest, TheNavigateButtonOpensItsScreenAndKeepsTheMessage) {
    atWeek(10);
    post(1, ResponseKey::Staff, true);
    openInbox();
    advance(0.5);
    ASSERT_TRUE(tapCellButton(0, 0));
    advance(0.5);
    EXPECT_EQ(topClass(), "StaffViewController");
    EXPECT_EQ(inboxSize(), 1u);
}

TEST_F(MessagesTest, TheDashboardShowsTheCareer) {
    atWeek(10);
    post(1);
    // Booking minus the balance and a further 500 ends at -500 whatever the career began with:
    // from 5,000 the entry is -5,500.
    career().userFinance()->addEntry(FINANCE_FINES, -(career().userFinance()->getBalance() + 500));
    openInbox();
    advance(1.0);
    auto* money = top()->view().viewWithOutlet("moneyView")->viewWithTag<Label>(101);
    EXPECT_EQ(money->text(), Helper::commasToMoney(-500));
    EXPECT_EQ(money->textColour(), Helper::colourFromRGB(0xFF6666));
    EXPECT_EQ(labelText(top()->view().viewWithOutlet("nameView")->viewWithTag(101)), "Sam Taylor");
    // The label counts weeks from 1, so 10 weeks played reads as 11, while weekDateFlash below
    // gives the plain 10.
    EXPECT_EQ(labelText(top()->view().viewWithOutlet("dateView")->viewWithTag(101)),
              LanguageHelper::get("MiscYear") + " 2021, " + LanguageHelper::get("MiscWeek") + " 11");
    EXPECT_EQ(topAs<MessagesViewController>()->weekDateFlash(), 10);
}

}  // namespace velmora::test

namespace velmora::test {

// The text depends on the boxer's place among the legends, so he is promoted to class 7 and then
// moved between the first two places.
TEST_F(MessagesTest, TheRetirementTextOfALegend) {
    auto boxer = career().userBoxer();
    career().gameData()->promoteUser(boxer, 7);
    ASSERT_EQ(boxer->boxingClass(), 7u);
    auto& legends = *career().gameData()->getBoxersForClassification(7);
    // Place 1 is used below, so the class needs at least one other boxer.
    ASSERT_GT(legends.size(), 1u);
    // Swaps the user with whoever holds the wanted place, unless he already holds it. A failing
    // ASSERT in here leaves only the lambda and the test runs on.
    const auto moveTo = [&](size_t place) {
        const auto* other = legends[place].get();
        if (other != boxer.get()) career().gameData()->swapBoxers(7, boxer.get(), other);
        ASSERT_EQ(career().gameData()->getUserIndex(), static_cast<int64_t>(place));
    };
    moveTo(0);
    std::string text = MessagesViewController::getRetireText(career());
    EXPECT_NE(text.find(LanguageHelper::get("Message_RetireLegendBest")), std::string::npos);
    EXPECT_NE(text.find(Helper::boxingClassToString(0).value_or("?")), std::string::npos);
    // Place 1 is second, hence the ordinal of 2, and the text for the best must be gone.
    moveTo(1);
    text = MessagesViewController::getRetireText(career());
    EXPECT_NE(text.find(LanguageHelper::get("Message_RetireLegendNotBest", {Helper::suffix(2)})),
              std::string::npos);
    EXPECT_EQ(text.find(LanguageHelper::get("Message_RetireLegendBest")), std::string::npos);
}

// The label is laid out lengthwise and then turned, so its frame is the box after the turn: the
// strip's width across, and the row's height less 2 along the text. The small tolerance takes up
// the rounding of the rotation.
TEST_F(MessagesTest, EachRowShowsItsWeekInFullUpItsLeftEdge) {
    atWeek(10);
    post(1);
    openInbox();
    advance(0.5);
    auto* table = dynamic_cast<platform::ui::TableView*>(top()->view().viewWithOutlet("tblMessages"));
    window->layoutNow();
    auto* cell = table ? table->cellForRow({0, 0}) : nullptr;
    ASSERT_NE(cell, nullptr);
    auto* week = cell->viewWithTag<Label>(MessagesViewController::kWeekTag);
    ASSERT_NE(week, nullptr);
    EXPECT_EQ(week->text(), LanguageHelper::get("MiscWeek") + " 11");
    // Laid out along the row and turned: the whole text fits, in the strip at the left edge.
    EXPECT_FALSE(week->textLayout().truncated);
    const platform::Rect shown = week->frame();
    EXPECT_NEAR(shown.origin.x, 0, 1e-9);
    EXPECT_NEAR(shown.size.width, MessagesViewController::kWeekStripWidth, 1e-9);
    EXPECT_NEAR(shown.size.height, cell->bounds().size.height - 2, 1e-9);
}

}  // namespace velmora::test
