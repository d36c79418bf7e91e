// The inbox: the intro rule, reading, response keys, the review bonus and every scheduled
// message of the calendar.
#include "CareerModelFixture.h"
#include "career/FoundationCareerUiBridge.h"
#include "career/GameData.h"
#include "foundation/GameOptions.h"
#include "platform/archive/KeyedArchiver.h"
#include "platform/archive/KeyedUnarchiver.h"

namespace velmora::test {
namespace {

// Stands in for the header screen and counts refreshes, so a test can see whether paying the bonus
// updated the display.
struct RecordingHeader : CareerHeaderScreen {
    int refreshes = 0;
    void refreshHeader() override { ++refreshes; }
};

class InboxTest : public CareerModelTest {
protected:
    // Empties the inbox before moving the date, so the titles returned are only those posted for
    // that week. Only the inbox is reset: money booked by an earlier call stays in the ledger.
    std::vector<std::string> postedFor(int year, int week) {
        messages().readAllMessages();
        setWeek(year, week);
        messages().addScheduledMessages();
        return titles();
    }
};

TEST_F(InboxTest, IntroDropsPlainMessagesButKeepsIgnoreIntroOnes) {
    // Weeks 0 and 3 lie inside the intro and week 4 is the first one after it, which fixes the
    // limit from both sides.
    for (int week : {0, 3, 4}) {
        messages().readAllMessages();
        setWeek(2021, week);
        messages().addMessage("Icon", "plain", "m");
        messages().addResponseMessage("Icon", "response", "m", ResponseKey::Staff);
        messages().addMessageIgnoreIntro("Icon", "always", "m");
        messages().addResponseMessageIgnoreIntro("Icon", "always response", "m", ResponseKey::Staff, "data");
        const auto expected =
            week < 4 ? std::vector<std::string>{"always", "always response"}
                     : std::vector<std::string>{"plain", "response", "always", "always response"};
        EXPECT_EQ(titles(), expected) << "week " << week;
        // Each message is stamped with the career week in which it was added.
        EXPECT_EQ(messages().weeklyMessages().back()->weekNo(), week);
    }
}

TEST_F(InboxTest, NewCareerShowsExactlyTheThreeWelcomeMessages) {
    setWeek(2021, 0);
    // The server date is past the stored daily time, which would normally bring a reward reminder.
    // A new career must not show it beside the welcome messages.
    bridge->serverDateValue = Date::fromSecondsSince1970(2e9);
    bridge->nextDailyValue = Date::fromSecondsSince1970(1e9);
    messages().newGame();
    EXPECT_EQ(titles(), (std::vector<std::string>{LanguageHelper::get("Message_WelcomeTitle1"),
                                                  LanguageHelper::get("Message_WelcomeTitle2"),
                                                  LanguageHelper::get("Message_WelcomeTitle3")}));
}

// The title keys stand in posting order, and an empty list means that the week posts nothing.
struct ScheduleCase {
    int year;
    int week;
    std::vector<const char*> titleKeys;
};

// Several rows fix where a rule starts or ends: the rating request is missing in week 2 of 2022
// but present in 2023 and 2024, and the grant messages of weeks 6 and 8 are gone in 2024. The tip
// still comes in 2030, so it is not tied to the first years.
TEST_F(InboxTest, ScheduledMessagesByWeek) {
    const std::vector<ScheduleCase> cases = {
        {2021, 1, {"Messages_WelcomeTitle4", "Messages_WelcomeTitle5"}},
        {2021, 2, {"Messages_WelcomeTitle6", "Messages_WelcomeTitle7", "Messages_WelcomeTitle8"}},
        {2021, 3, {"Messages_WelcomeTitle9"}},
        {2021, 4, {}},
        {2021, 6, {"Messages_GrantTitle"}},
        {2021, 15, {"Tip_Title"}},
        {2021, 45, {"Tip_Title"}},
        {2021, 50, {"Messages_XmasTitle"}},
        {2022, 0, {"Messages_NewYearTitle"}},
        {2022, 2, {}},
        {2022, 12, {"Messages_BuyShardsTitle"}},
        {2023, 2, {"Messages_RateGameTitle"}},
        {2023, 8, {"Messages_GrantTitle"}},
        {2024, 2, {"Messages_RateGameTitle"}},
        {2024, 6, {}},
        {2024, 8, {}},
        {2030, 15, {"Tip_Title"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> expected;
        // The inbox holds translated titles, so the keys are looked up before comparing.
        for (const char* key : c.titleKeys) expected.push_back(LanguageHelper::get(key));
        EXPECT_EQ(postedFor(c.year, c.week), expected) << c.year << " week " << c.week;
    }
}

TEST_F(InboxTest, WelcomeResponseKeysLeadToAbilitiesAndTheFirstFight) {
    postedFor(2021, 2);
    // The cast also checks the kind, since a plain message would give null. Only the last message
    // of the week is examined.
    auto* abilities = dynamic_cast<const ResponseMessage*>(messages().weeklyMessages().back().get());
    ASSERT_NE(abilities, nullptr);
    EXPECT_EQ(abilities->responseKey(), ResponseKey::Abilities);
    // This call empties the inbox that owned the earlier message, so the first pointer must not be
    // used after it.
    postedFor(2021, 3);
    auto* fight = dynamic_cast<const ResponseMessage*>(messages().weeklyMessages().back().get());
    ASSERT_NE(fight, nullptr);
    EXPECT_EQ(fight->responseKey(), ResponseKey::NewProFight);
}

TEST_F(InboxTest, SportsGrantsAreBookedInWeekEightOfTheFirstThreeYears) {
    const std::pair<int, int64_t> grants[] = {{2021, 40000}, {2022, 60000}, {2023, 80000}, {2024, 0}};
    for (const auto& [year, amount] : grants) {
        // A fresh ledger for each year keeps the grants from adding up on one line.
        finance().newGame();
        postedFor(year, 8);
        // In 2024 no grant is booked, and the helper reads the absent line as 0.
        EXPECT_EQ(entry(FINANCE_SPORTS_GRANT), amount) << year;
        EXPECT_EQ(countTitle("Messages_GrantTitle"), amount ? 1 : 0) << year;
    }
}

TEST_F(InboxTest, RatingRequestStopsOnceReviewedAndNamesTheBonusWhenPaid) {
    // The amount is named only while the reward flag is on. With the flag off the plain text is
    // used, so the message promises nothing that would not be paid.
    bridge->reviewReward = true;
    postedFor(2023, 2);
    ASSERT_EQ(messages().weeklyMessages().size(), 1u);
    EXPECT_NE(messages().weeklyMessages()[0]->message().find("50,000"), std::string::npos);
    bridge->reviewReward = false;
    postedFor(2023, 2);
    EXPECT_EQ(messages().weeklyMessages()[0]->message(), LanguageHelper::get("Messages_RateGame1Desc"));
    bridge->reviewed = true;
    // Once the game is reviewed, week 2 posts nothing at all.
    EXPECT_TRUE(postedFor(2025, 2).empty());
}

TEST_F(InboxTest, RewardRemindersNeedAServerDatePastTheStoredTime) {
    const Date earlier = Date::fromSecondsSince1970(1e9);
    const Date later = Date::fromSecondsSince1970(2e9);
    // An empty optional means the time is not known. Without a server date or without the stored
    // time, that reminder is not posted.
    struct Case {
        std::optional<Date> server, daily, hourly;
        std::vector<const char*> keys;
    };
    const std::vector<Case> cases = {
        {std::nullopt, earlier, earlier, {}},
        {later, std::nullopt, std::nullopt, {}},
        {later, earlier, later, {"Message_DailyTitle"}},
        {later, earlier, earlier, {"Message_DailyTitle", "Message_HourlyTitle"}},
        {earlier, later, earlier, {}},
    };
    // The server date must be strictly later than the stored time: in the third and fifth rows it
    // equals the hourly time and no hourly reminder comes. Daily and hourly are judged separately,
    // with daily posted first.
    for (const auto& c : cases) {
        bridge->serverDateValue = c.server;
        bridge->nextDailyValue = c.daily;
        bridge->nextHourlyValue = c.hourly;
        std::vector<std::string> expected;
        for (const char* key : c.keys) expected.push_back(LanguageHelper::get(key));
        // Week 20 of 2024 has no calendar message of its own, as the empty first row shows, so any
        // title here is a reminder.
        EXPECT_EQ(postedFor(2024, 20), expected);
    }
}

TEST_F(InboxTest, FightReminderAfterTenTwentyFiveAndFiftyWeeksWithoutAFight) {
    setWeek(2024, 20);
    std::vector<int> reminded;
    for (int week = 1; week <= 60; ++week) {
        // Clearing the inbox each week lets the count below see only this week's reminder.
        messages().readAllMessages();
        if (week == 5) boxer().addInjuryWeeks(3.0f);  // injured weeks do not count
        // One injury week is removed before each processing, so the boxer is still injured when
        // weeks 5 and 6 are processed. The counter then falls behind the loop week, which is why
        // the counter is what gets recorded.
        if (boxer().isInjured()) boxer().addInjuryWeeks(-1.0f);
        messages().weeklyProcessing();
        if (countTitle("Messages_FightReminderTitle") == 1)
            reminded.push_back(messages().weeksWithoutFight());
    }
    EXPECT_EQ(reminded, (std::vector<int>{10, 25, 50}));
    // After 60 passes the counter stays below 60 only if the injured weeks were skipped.
    EXPECT_LT(messages().weeksWithoutFight(), 60);
}

TEST_F(InboxTest, ReadingRemovesOnlyTheGivenMessage) {
    messages().addMessage("a", "one", "m");
    messages().addMessage("b", "two", "m");
    messages().addMessage("c", "three", "m");
    // This has the title of the second message but is another object. Messages are removed by
    // identity, so nothing may go.
    Message stranger("x", "two", "m", 1);
    messages().readMessage(&stranger);
    EXPECT_EQ(messages().weeklyMessages().size(), 3u);
    messages().readMessage(messages().weeklyMessages()[1].get());
    // Positions outside the inbox, past the end or negative, are ignored.
    messages().readMessageAtIndx(7);
    messages().readMessageAtIndx(-1);
    EXPECT_EQ(titles(), (std::vector<std::string>{"one", "three"}));
    // One message is left after this, so the inbox is not yet all read; it is only when it is
    // empty.
    messages().readMessageAtIndx(0);
    EXPECT_FALSE(messages().isAllRead());
    messages().readAllMessages();
    EXPECT_TRUE(messages().isAllRead());
}

TEST_F(InboxTest, ResponseKeysLeadToTheirScreens) {
    // Keys are given as numbers so that 12, which leads to no screen, can be tried as well. The
    // rating key is missing because it acts through the bridge and not through a screen.
    const std::pair<uint64_t, std::optional<ScreenRequest>> cases[] = {
        {0, ScreenRequest{CareerScreen::Investments}}, {1, ScreenRequest{CareerScreen::Achievements}},
        {2, ScreenRequest{CareerScreen::Lifestyle}},   {3, ScreenRequest{CareerScreen::Shop, 0}},
        {4, ScreenRequest{CareerScreen::Staff}},       {5, ScreenRequest{CareerScreen::GameShop}},
        {6, ScreenRequest{CareerScreen::Abilities}},   {7, ScreenRequest{CareerScreen::NewProFight}},
        {8, ScreenRequest{CareerScreen::Training}},    {12, std::nullopt},
    };
    for (const auto& [key, screen] : cases) {
        ResponseMessage message("i", "t", "m", 0, static_cast<ResponseKey>(key));
        EXPECT_EQ(messages().handleResponseMessage(message, {}), screen) << key;
        EXPECT_EQ(UserMessages::getResponseButtonsNeeded(static_cast<ResponseKey>(key)), 1);
    }
    EXPECT_EQ(UserMessages::getResponseButtonsNeeded(ResponseKey::RateGame), 2);
    // None of the keys above may reach the bridge.
    EXPECT_TRUE(bridge->calls.empty());
}

TEST_F(InboxTest, ReviewBonusIsPaidOnceFiveSecondsLater) {
    bridge->reviewReward = true;
    auto header = std::make_shared<RecordingHeader>();
    ResponseMessage rate("i", "t", "m", 2, ResponseKey::RateGame);
    EXPECT_EQ(messages().handleResponseMessage(rate, header), std::nullopt);
    // The page is opened and the game marked as reviewed at once, long before the money comes. The
    // mark is what stops a second answer from paying.
    EXPECT_EQ(bridge->calls, (std::vector<std::string>{"openReviewPage", "setGameReviewed:YES"}));
    // 4.9 seconds is just short of the delay, and the 0.2 that follow bring it to 5.1.
    platform::RunLoop::main().advance(4.9);
    EXPECT_EQ(entry(FINANCE_REVIEW_BONUS), 0);
    platform::RunLoop::main().advance(0.2);
    EXPECT_EQ(entry(FINANCE_REVIEW_BONUS), 50000);
    // The header is refreshed once, with the payment, so the screen shows the new balance.
    EXPECT_EQ(header->refreshes, 1);
    // Answering again pays nothing more: the game is reviewed now.
    messages().handleResponseMessage(rate, header);
    // Ten seconds would cover a second full delay if another payment had been scheduled.
    platform::RunLoop::main().advance(10);
    EXPECT_EQ(entry(FINANCE_REVIEW_BONUS), 50000);
}

TEST_F(InboxTest, ReviewBonusWithoutTheRemoteFlagPaysNothing) {
    ResponseMessage rate("i", "t", "m", 2, ResponseKey::RateGame);
    messages().handleResponseMessage(rate, {});
    platform::RunLoop::main().advance(10);
    // No line may exist, not even one holding 0. The review itself is still recorded.
    EXPECT_EQ(finance().getEntry(FINANCE_REVIEW_BONUS), nullptr);
    EXPECT_TRUE(bridge->reviewed);
}

// The delayed bonus keeps neither the screen nor the career alive, and never pays into a
// career that replaced the one that asked.
TEST_F(InboxTest, ReviewBonusHoldsNothingAndSkipsADroppedCareer) {
    bridge->reviewReward = true;
    auto header = std::make_shared<RecordingHeader>();
    std::weak_ptr<RecordingHeader> watch = header;
    ResponseMessage rate("i", "t", "m", 2, ResponseKey::RateGame);
    messages().handleResponseMessage(rate, header);
    header.reset();
    // Dropping the test's own reference must destroy the header while the bonus is still pending,
    // so the delayed call may hold it only weakly.
    EXPECT_TRUE(watch.expired());
    std::weak_ptr<UserManager> oldCareer = host.career();
    // The same holds for the career: a pending bonus must not keep it alive after the host is
    // closed.
    host.close();
    EXPECT_TRUE(oldCareer.expired());
    host.dataManager().loadData();
    finance().newGame();
    // The delay runs out while a different career is loaded. That career must keep exactly its
    // starting cash.
    platform::RunLoop::main().advance(6);
    EXPECT_EQ(finance().getEntry(FINANCE_REVIEW_BONUS), nullptr);
    EXPECT_EQ(finance().getBalance(), 5000);
}

TEST_F(InboxTest, ReviewBonusFollowsTheCareerThroughASaveAndLoadInPlace) {
    bridge->reviewReward = true;
    ResponseMessage rate("i", "t", "m", 2, ResponseKey::RateGame);
    messages().handleResponseMessage(rate, {});
    // The fine makes this ledger differ from a new one, so the final sum shows that the bonus was
    // added to the loaded ledger.
    finance().addEntry(FINANCE_FINES, -100);
    // The old address is kept only for comparison and must not be dereferenced after the load.
    const UserFinance* before = &finance();
    // Only a whole career loads, and its world holds the boxer (this fixture builds no world).
    um().gameData()->promoteUser(um().userBoxer(), UserBoxer::kNewCareerClass);
    ASSERT_TRUE(um().save());
    ASSERT_TRUE(um().load());
    // Loading in place keeps the career but gives it a new finance object, so the delayed bonus
    // has to look up the finance when it pays, not when it is scheduled.
    ASSERT_NE(&finance(), before);
    platform::RunLoop::main().advance(6);
    EXPECT_EQ(entry(FINANCE_REVIEW_BONUS), 50000);
    EXPECT_EQ(finance().getBalance(), 5000 - 100 + 50000);
}

TEST_F(InboxTest, DefaultBridgeRecordsTheReviewInTheOptionsAndOpensThePage) {
    int opened = 0;
    // This replaces the fixture's recording bridge. The review state now comes from the game
    // options, and the callback stands in for opening the page.
    CareerUiBridge::install(std::make_shared<FoundationCareerUiBridge>([&opened] { ++opened; }));
    ASSERT_FALSE(GameOptions::isGameReviewed());
    postedFor(2023, 2);
    EXPECT_EQ(countTitle("Messages_RateGameTitle"), 1);
    ResponseMessage rate("i", "t", "m", 2, ResponseKey::RateGame);
    messages().handleResponseMessage(rate, {});
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(GameOptions::isGameReviewed());
    // Week 2 of 2024 normally asks for a rating, so an empty inbox shows that the stored option is
    // read back.
    EXPECT_TRUE(postedFor(2024, 2).empty());
}

TEST_F(InboxTest, ArchiveKeepsMessagesAndTheirKinds) {
    messages().addMessage("Icon1", "Title1", "Body1");
    messages().addResponseMessage("Icon2", "Title2", "Body2", ResponseKey::Training, std::string("extra"));
    messages().addResponseMessage("Icon3", "Title3", "Body3", ResponseKey::RateGame);
    messages().setWeeksWithoutFight(9);
    platform::KeyedArchiver coder;
    messages().encodeWithCoder(coder);
    platform::KeyedUnarchiver decoder(coder.finish());
    UserMessages loaded;
    loaded.initWithCoder(decoder);
    ASSERT_EQ(loaded.weeklyMessages().size(), 3u);
    // The counter was set to 9 but is not archived, so a loaded inbox starts counting from 0.
    EXPECT_EQ(loaded.weeksWithoutFight(), 0);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(loaded.weeklyMessages()[i]->toString(), messages().weeklyMessages()[i]->toString());
    // The kind must survive too: a plain message may not come back as a response message.
    EXPECT_EQ(dynamic_cast<ResponseMessage*>(loaded.weeklyMessages()[0].get()), nullptr);
    auto* second = dynamic_cast<ResponseMessage*>(loaded.weeklyMessages()[1].get());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->responseKey(), ResponseKey::Training);
    EXPECT_EQ(second->responseData(), std::optional<std::string>("extra"));
    // Missing response data loads as no value, not as an empty string.
    EXPECT_EQ(dynamic_cast<ResponseMessage*>(loaded.weeklyMessages()[2].get())->responseData(), std::nullopt);
}

}  // namespace
}  // namespace velmora::test
