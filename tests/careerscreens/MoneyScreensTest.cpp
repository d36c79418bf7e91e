// The money screens driven like a player: the interest purchase and the ledger, repairs
// and purchases of investments, the item shop's packs, the shop hub's wheel locks by the
// server's clock, and a wheel spin whose prize is kept once whatever happens next.
#include "CareerScreenFixture.h"
#include "career/AbilityLevel.h"
#include "career/BoxingAbilities.h"
#include "career/DataManager.h"
#include "career/Investment.h"
#include "career/InvestmentHandler.h"
#include "career/UserAchievements.h"
#include "career/UserBoxer.h"
#include "career/UserFinance.h"
#include "career/UserInvestmentEntry.h"
#include "career/UserInvestments.h"
#include "career/UserStats.h"
#include "career/WorldTables.h"
#include "careerscreens/FinanceViewController.h"
#include "careerscreens/GameShopViewController.h"
#include "careerscreens/InvestmentViewController.h"
#include "careerscreens/PrizeWheelViewController.h"
#include "careerscreens/ShopViewController.h"
#include "foundation/GameKeyFactory.h"
#include "foundation/GameOptions.h"
#include "foundation/Helper.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/PieChartView.h"

namespace velmora::test {

using platform::ui::CollectionView;
using platform::ui::IndexPath;

// Plays the money screens on virtual time and checks the result in the career's ledger as well as
// on the labels. A typical test sets the balance, shows a screen, taps an outlet or grid item,
// reads the dialog, answers it and then looks at balance, bookings and achievements. Wheel tests
// first choose where the time comes from, with serverAt or computerClockAt, before the screen is
// shown. Reward dates and the date session are shared by all tests, so SetUp and TearDown reset
// them around each one.
class MoneyScreensTest : public CareerScreenTest {
protected:
    // A fixed instant in seconds since 1970; the reward dates in the tests are counted from it.
    static constexpr double kServerStart = 1.8e9;

    void SetUp() override {
        CareerScreenTest::SetUp();
        startCareer();
        // The help popups are marked as seen, so that the popup a test finds is the dialog its own
        // tap opened.
        for (const char* help : {"HELP_POPUP_FINANCE", "HELP_POPUP_INVESTMENTS", "HELP_POPUP_SHOP"})
            GameOptions::shownHelp(help);
        // These dates are not part of the career, so a new career alone would not unlock a wheel
        // another test has spun.
        GameKeyFactory::setNextDailyRewardDate(std::nullopt);
        GameKeyFactory::setNextHourlyRewardDate(std::nullopt);
    }
    void TearDown() override {
        // The session is one object for the whole process and outlives the test, so it is put into
        // the background before the career goes.
        ServerDateSession::sharedInstance().applicationDidEnterBackground();
        CareerScreenTest::TearDown();
    }
    UserFinance& finance() { return *career().userFinance(); }
    // Books the difference to the wanted balance, up or down: from 5,000 to 150,000 it adds
    // 145,000. It goes under a key of its own, so the amounts the tests check under other keys
    // stay untouched.
    void setBalance(int64_t balance) { finance().addEntry(FINANCE_IAP, balance - finance().getBalance()); }
    // Spending comes back negative; a key without an entry reads as 0.
    int64_t booked(const std::string& key) {
        const MoneyEntry* entry = finance().getEntry(key);
        return entry ? entry->amount() : 0;
    }
    // With no value the source answers without a time, as when the server can't be reached.
    static void serverAt(std::optional<double> seconds) {
        ServerDateSession::setTimeSource([seconds]() -> std::optional<Date> {
            if (!seconds) return std::nullopt;
            return Date::fromSecondsSince1970(*seconds);
        });
    }
    // No server configured: the computer's clock, at `seconds` when virtual time began.
    static void computerClockAt(double seconds) {
        ServerDateSession::setTimeSource({});
        // The clock adds the run loop's virtual time on each call, so advance(3600) also moves it
        // on by an hour.
        ServerDateSession::setWallClock(
            [seconds] { return Date::fromSecondsSince1970(seconds + platform::RunLoop::main().now()); });
    }
    // Waits for the dialog to open first. With none open it returns a marker, so the comparison
    // fails with readable text and no null pointer is followed.
    std::string dialogText() {
        advance(0.4);
        return popup() ? labelText(popup()->view().viewWithOutlet("lblMessage")) : "<no dialog>";
    }
    // A failing ASSERT leaves only this helper, and the calling test goes on. The wait lets the
    // dialog close and its action finish.
    void answerYes() {
        ASSERT_NE(popup(), nullptr);
        ASSERT_TRUE(tapIn(*popup(), "btnYes"));
        advance(0.5);
    }
    bool tapItem(const std::string& outlet, IndexPath path) {
        auto* grid = dynamic_cast<CollectionView*>(top()->view().viewWithOutlet(outlet));
        if (!grid) return false;
        // Items further down, such as number 14, may have no cell until they are scrolled into
        // view and laid out, so both steps come before the lookup.
        grid->scrollToItem(path, platform::ui::ScrollPosition::Top, false);
        window->layoutNow();
        auto* cell = grid->cellForItem(path);
        return cell && platform::ui::TouchSimulator(*window).tap(*cell);
    }
    std::string buttonCaption(const std::string& outlet) {
        auto* button = dynamic_cast<RKButton*>(top()->view().viewWithOutlet(outlet));
        return button && button->getLabel() ? button->getLabel()->text() : "<no caption>";
    }
    // The last investment in the catalogue, which the grid shows as item 14.
    static const Investment& casino() { return *WorldTables::investments().investments().back(); }
};

// --- Finance ---

TEST_F(MoneyScreensTest, InterestIsSoldLevelByLevelAtItsPriceWithTheLevelAchievements) {
    // A new career starts at level 0, so four promotions lead to the 4% on the button.
    for (int i = 0; i < 4; ++i) finance().promoteInterestLevel();
    // Exactly the price of level 5, so a balance of 0 afterwards shows it was charged once and in
    // full.
    setBalance(150000);
    showAlone<FinanceViewController>(GameViewFactory::financeView());
    EXPECT_EQ(buttonCaption("btnInterest"), LanguageHelper::get("Finance_Interest") + ": 4%");

    ASSERT_TRUE(tapOutlet("btnInterest"));
    EXPECT_EQ(dialogText(),
              LanguageHelper::get("Finance_InterestIncDesc", {Helper::moneyToShorthand(150000), "5%"}));
    ASSERT_TRUE(tapIn(*popup(), "btnYes"));
    tapIn(*popup(), "btnYes");  // a second tap on the closing dialog buys nothing more
    advance(0.5);
    EXPECT_EQ(finance().interestLevel(), 5);
    EXPECT_EQ(finance().getBalance(), 0);
    EXPECT_EQ(booked(FINANCE_INTEREST_INC), -150000);
    // The first of the two achievements belongs to level 5; the next has to wait for level 10.
    EXPECT_TRUE(career().userAchievements()->hasEarned(7));
    EXPECT_FALSE(career().userAchievements()->hasEarned(8));
    EXPECT_EQ(buttonCaption("btnInterest"), LanguageHelper::get("Finance_Interest") + ": 5%");

    // Short of money: the price is named and nothing changes.
    ASSERT_TRUE(tapOutlet("btnInterest"));
    EXPECT_EQ(dialogText(), LanguageHelper::get("MiscNoFundsValueDesc", {Helper::moneyToShorthand(350000)}));
    dismissDialog();
    EXPECT_EQ(finance().interestLevel(), 5);

    while (finance().interestLevel() < 9) finance().promoteInterestLevel();
    // The levels up to 9 were given without payment; only the last step is bought, again with the
    // exact price.
    setBalance(10000000);
    ASSERT_TRUE(tapOutlet("btnInterest"));
    EXPECT_EQ(dialogText(),
              LanguageHelper::get("Finance_InterestIncDesc", {Helper::moneyToShorthand(10000000), "10%"}));
    answerYes();
    EXPECT_TRUE(career().userAchievements()->hasEarned(8));
    ASSERT_TRUE(tapOutlet("btnInterest"));
    // The purse is empty after that purchase, yet the dialog speaks of the top level and not of
    // money, so the level is checked first.
    EXPECT_EQ(dialogText(), LanguageHelper::get("Finance_InterestMaxDesc"));
}

// Follows the same entries into the table and the pie: 15,000 in and 5,000 out make 75% and 25%.
TEST_F(MoneyScreensTest, TheLedgerSplitsItsColumnsAndThePieGrowsThenSelectsTheIncome) {
    finance().addEntry(FINANCE_FIGHT_PRIZE_MONEY, 10000);  // with the 5,000 starting cash: 15,000 in
    finance().addEntry(FINANCE_STAFF_WAGES, -5000);
    // A zero entry belongs to neither side by its sign, so it shows which column and colour it
    // falls into.
    finance().addEntry(FINANCE_FINES, 0);
    auto* screen = showAlone<FinanceViewController>(GameViewFactory::financeView());
    const auto& keys = screen->yearly();
    ASSERT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    auto* table = dynamic_cast<platform::ui::TableView*>(screen->view().viewWithOutlet("tblLastYear"));
    // A key's row is its place in yearly(), which is why the table can be asked for a cell by key.
    auto cellOf = [&](const std::string& key) {
        const int row = static_cast<int>(std::find(keys.begin(), keys.end(), key) - keys.begin());
        return table->cellForRow({0, row});
    };
    auto* wages = cellOf(FINANCE_STAFF_WAGES);
    ASSERT_NE(wages, nullptr);
    // Tag 102 is the column for money spent and 103 the one for money received. An amount fills
    // one and leaves the other blank.
    EXPECT_EQ(labelText(wages->viewWithTag(102)), Helper::commasToMoney(-5000));
    EXPECT_EQ(labelText(wages->viewWithTag(103)), "");
    EXPECT_EQ(dynamic_cast<platform::ui::Label*>(wages->viewWithTag(102))->textColour(),
              Helper::colourFromRGB(0xFF6666));
    auto* fines = cellOf(FINANCE_FINES);
    ASSERT_NE(fines, nullptr);
    // Zero counts as received: it stands in column 103, in white and not in red.
    EXPECT_EQ(labelText(fines->viewWithTag(103)), Helper::commasToMoney(0));
    EXPECT_EQ(dynamic_cast<platform::ui::Label*>(fines->viewWithTag(103))->textColour(),
              Helper::colourFromRGB(0xFFFFFF));

    auto* pie = dynamic_cast<platform::ui::PieChartView*>(screen->view().viewWithOutlet("pieChart"));
    ASSERT_NE(pie, nullptr);
    EXPECT_EQ(pie->texts(), (std::vector<std::string>{"75%", "25%"}));
    // Read once in mid-growth and once 0.55 s after the start: the income slice, number 0, may be
    // selected only when the pie has reached full size.
    advance(0.25);
    EXPECT_LT(pie->shownGrowth(), 1.0);
    EXPECT_FALSE(pie->selectedSlice().has_value());
    advance(0.3);
    EXPECT_DOUBLE_EQ(pie->shownGrowth(), 1.0);
    EXPECT_EQ(pie->selectedSlice(), 0);

    ASSERT_TRUE(tapOutlet("btnGetCash"));
    advance(0.5);
    EXPECT_EQ(topClass(), "ShopViewController");
}

// --- Investments ---

TEST_F(MoneyScreensTest, ACasinoAtSeventyThreePercentIsRepairedForItsRoundedPrice) {
    // Plenty to begin with, so the purchase can't fail for lack of money before the repair is
    // tested.
    setBalance(50000000);
    career().userInvestments()->buy(casino());
    // Wear of 0.27 leaves the condition at 0.73.
    career().userInvestments()->getEntry(casino())->reduceCondition(0.27f);
    // Exactly the repair price: the repair empties the purse, and the check of repair-all at the
    // end relies on that.
    setBalance(120000);
    showAlone<InvestmentViewController>(GameViewFactory::investmentView());
    ASSERT_TRUE(tapItem("collInvestments", {0, 14}));
    EXPECT_EQ(dialogText(), LanguageHelper::get("Invest_RepairDesc", {Helper::commasToMoney(120000)}));
    answerYes();
    EXPECT_EQ(booked(FINANCE_INVEST_MAINTENANCE), -120000);
    // The condition is a float, so it is compared with a tolerance for rounding.
    EXPECT_FLOAT_EQ(career().userInvestments()->getEntry(casino())->condition(), 1.0f);
    EXPECT_TRUE(lastEffectIs(SoundEffect::CashRegister));

    // At full condition a repair is refused, and repair-all says there is nothing to repair
    // before it looks at the (now empty) purse.
    ASSERT_TRUE(tapItem("collInvestments", {0, 14}));
    EXPECT_EQ(dialogText(), LanguageHelper::get("Invest_MaxEffDesc"));
    dismissDialog();
    ASSERT_TRUE(tapOutlet("btnRepairAll"));
    EXPECT_EQ(dialogText(), LanguageHelper::get("Invest_RepairAllDesc2"));
}

// Each refusal is reached by removing the one before it: no money first, then the exact price
// without the reputation. Only when both are met do three purchases go through.
TEST_F(MoneyScreensTest, BuyingChecksMoneyBeforeReputationAndOwningThreeGainsAnAchievement) {
    setBalance(0);
    auto* screen = showAlone<InvestmentViewController>(GameViewFactory::investmentView());
    ASSERT_TRUE(tapItem("collInvestments", {0, 14}));
    EXPECT_EQ(dialogText(), LanguageHelper::get("MiscNoFundsDesc"));
    dismissDialog();
    // With the full price in hand, money can no longer be the reason for the refusal.
    setBalance(casino().cost());
    ASSERT_TRUE(tapItem("collInvestments", {0, 14}));
    EXPECT_EQ(dialogText(), LanguageHelper::get("Invest_RepDesc"));
    dismissDialog();
    // Neither refusal may leave an investment behind.
    EXPECT_TRUE(career().userInvestments()->boughtInvestments().empty());

    // Reputation is raised through the abilities, each set to level 40, which is enough for the
    // first three investments.
    for (const std::string& key : BoxingAbilities::listOfAbilities(false))
        career().userBoxer()->abilities()->getAbility(key)->setCurrentLevel(40);
    const auto& catalogue = WorldTables::investments().investments();
    // The sum of the three prices, so ending at 0 shows that each was charged once.
    setBalance(catalogue[0]->cost() + catalogue[1]->cost() + catalogue[2]->cost());
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(tapItem("collInvestments", {0, i}));
        // The dialog needs time to open, or answerYes would find no popup.
        advance(0.4);
        answerYes();
    }
    EXPECT_EQ(career().userInvestments()->boughtInvestments().size(), 3u);
    EXPECT_EQ(finance().getBalance(), 0);
    EXPECT_TRUE(career().userAchievements()->hasEarned(9));
    EXPECT_EQ(labelText(screen->view().viewWithOutlet("lblTitle")),
              LanguageHelper::get("Invest_ViewTitle") + " (3/15)");
}

// --- Item shop ---

TEST_F(MoneyScreensTest, PacksCostTheirPriceExactlyAndThePassportSellsOnce) {
    // One below the price of 25,000, which is then met exactly.
    setBalance(24999);
    showAlone<ShopViewController>(GameViewFactory::shopView(0));
    ASSERT_TRUE(tapItem("collShopItems", {0, 0}));
    EXPECT_EQ(dialogText(), LanguageHelper::get("MiscNoFundsDesc"));
    dismissDialog();
    setBalance(25000);
    // The first section sells shards of kind 1, so that is the count to watch; its smallest pack
    // holds five.
    const int32_t before = career().userBoxer()->getShardCountForType(1);
    ASSERT_TRUE(tapItem("collShopItems", {0, 0}));
    advance(0.4);
    answerYes();
    EXPECT_EQ(finance().getBalance(), 0);
    EXPECT_EQ(career().userBoxer()->getShardCountForType(1), before + 5);
    EXPECT_EQ(booked(FINANCE_SHOP_SHARDS), -25000);
    EXPECT_EQ(labelText(top()->view().viewWithOutlet("lblShardDef")), std::to_string(before + 5));

    // Enough for two passports at 1,000,000 each, so the second refusal can't come from the money,
    // and the million left at the end shows a single charge.
    setBalance(2000000);
    const int32_t age = career().userBoxer()->age();
    ASSERT_TRUE(tapItem("collShopItems", {4, 0}));
    advance(0.4);
    answerYes();
    EXPECT_TRUE(career().userBoxer()->doctoredPassportBought());
    // The passport takes one year off the boxer's age.
    EXPECT_EQ(career().userBoxer()->age(), age - 1);
    // Counted before the tap, to show that the refusal plays one sound and no more.
    const size_t played = effectsPlayed();
    ASSERT_TRUE(tapItem("collShopItems", {4, 0}));
    advance(0.4);
    EXPECT_EQ(popup(), nullptr);  // sold: the error sound alone
    EXPECT_EQ(effectsPlayed(), played + 1);
    EXPECT_TRUE(lastEffectIs(SoundEffect::Error));
    EXPECT_EQ(finance().getBalance(), 1000000);
}

TEST_F(MoneyScreensTest, APackThatWouldPassTheCapIsRefusedAndTheMedalSectionIsScrolledTo) {
    // More than the dearest medal pack costs, so only the cap can refuse the purchase.
    setBalance(300000000);
    // Leaves five free places whatever the boxer started with, fewer than the second medal pack
    // holds.
    career().userBoxer()->addMedals(UserBoxer::kMaxMedals - career().userBoxer()->medals() - 5);
    auto* shop = showAlone<ShopViewController>(GameViewFactory::shopView(2));
    advance(1.0);
    auto* grid = dynamic_cast<CollectionView*>(shop->view().viewWithOutlet("collShopItems"));
    EXPECT_GT(grid->contentOffset().y, 0);
    // An upper limit and not an exact value: the grid may stop before the medal header reaches the
    // top if the content below it is too short.
    EXPECT_LE(grid->contentOffset().y, grid->rectForHeader(3).origin.y);
    ASSERT_TRUE(tapItem("collShopItems", {3, 1}));
    EXPECT_EQ(dialogText(), LanguageHelper::get("Shop_CapDesc"));
    EXPECT_TRUE(lastEffectIs(SoundEffect::Error));
    EXPECT_EQ(finance().getBalance(), 300000000);
}

// --- Shop hub and wheel ---

TEST_F(MoneyScreensTest, TheHubLocksEachWheelUntilItsTimeByTheServerClock) {
    serverAt(kServerStart);
    GameKeyFactory::setNextDailyRewardDate(
        Date::fromSecondsSince1970(kServerStart + 30 * 86400.0));  // a clock put back
    // Due at this very instant, so the hourly wheel shows that a time just reached already counts
    // as open.
    GameKeyFactory::setNextHourlyRewardDate(Date::fromSecondsSince1970(kServerStart));
    auto* hub = showAlone<GameShopViewController>(GameViewFactory::gameShopView());
    // The server's time is fetched on a background thread. Its work has to finish and idle has to
    // deliver the result before the tiles can show it.
    platform::RunLoop::main().waitForBackground();
    idle();
    advance(0.3);
    auto* daily = hub->view().viewWithOutlet("ctrlDailyReward");
    auto* hourly = hub->view().viewWithOutlet("ctrlHourlyReward");
    EXPECT_TRUE(GameShopViewController::isLocked(daily));
    EXPECT_DOUBLE_EQ(daily->viewWithTag(100)->alpha(), GameShopViewController::kLockedAlpha);
    // A wait can't be longer than the wheel's own period: 30 days ahead is cut to one day from the
    // server's time, and the shorter date is stored.
    EXPECT_EQ(GameKeyFactory::getNextDailyRewardDate(), Date::fromSecondsSince1970(kServerStart + 86400));
    EXPECT_NE(labelText(daily->viewWithTag(102)), "");
    // The label must hold a real remaining time, neither blank nor the text for an unknown time.
    EXPECT_NE(labelText(daily->viewWithTag(102)), LanguageHelper::get("MiscNotApplicable"));
    EXPECT_FALSE(GameShopViewController::isLocked(hourly));
    EXPECT_DOUBLE_EQ(hourly->viewWithTag(100)->alpha(), 1.0);

    ASSERT_TRUE(tapOutlet("ctrlHourlyReward"));
    advance(0.5);
    auto* wheel = topAs<PrizeWheelViewController>();
    ASSERT_NE(wheel, nullptr);
    // 13 prizes and not 14 tell the hourly wheel from the daily one, which has the medal prize as
    // well.
    EXPECT_EQ(wheel->prizes().size(), 13u);
}

TEST_F(MoneyScreensTest, WithoutAServerTheWheelsUnlockAfterTheirPeriodsByTheComputersClock) {
    // Set before the hub is shown, since the first visit counts both waits from the clock's time
    // then.
    computerClockAt(kServerStart);
    auto* hub = showAlone<GameShopViewController>(GameViewFactory::gameShopView());
    platform::RunLoop::main().waitForBackground();
    idle();
    // A first visit starts both waits; the player leaves and comes back near the hour.
    advance(0.5);
    EXPECT_TRUE(GameShopViewController::isLocked(hub->view().viewWithOutlet("ctrlHourlyReward")));
    // An empty screen takes the hub's place, so the wait has to run on from the stored date with
    // no hub on screen.
    showAlone<platform::ui::ViewController>(std::make_shared<platform::ui::ViewController>());
    advance(3597.5);
    hub = showAlone<GameShopViewController>(GameViewFactory::gameShopView());
    auto* daily = hub->view().viewWithOutlet("ctrlDailyReward");
    auto* hourly = hub->view().viewWithOutlet("ctrlHourlyReward");
    // About 3598.25 of the 3600 s have gone by. The 1.75 s left read as 1, and the 2 s that follow
    // pass the hour.
    advance(0.25);
    EXPECT_TRUE(GameShopViewController::isLocked(hourly));
    EXPECT_EQ(labelText(hourly->viewWithTag(102)), Helper::intervalToReadableTime(1, false));
    advance(2.0);
    EXPECT_FALSE(GameShopViewController::isLocked(hourly));
    // The day is far from over, so the daily wheel stays locked, with a remaining time on its
    // label.
    EXPECT_TRUE(GameShopViewController::isLocked(daily));
    EXPECT_NE(labelText(daily->viewWithTag(102)), LanguageHelper::get("MiscNotApplicable"));

    // The rest of the day goes by on the hourly wheel, not yet spun.
    ASSERT_TRUE(tapOutlet("ctrlHourlyReward"));
    // The hour already waited is taken off, so about one full day has passed since the first
    // visit.
    advance(86400 - 3600);
    ASSERT_NE(topAs<PrizeWheelViewController>(), nullptr);
    ASSERT_TRUE(tapOutlet("btnSpin"));
    const double spunAt = platform::RunLoop::main().now();
    ASSERT_TRUE(GameKeyFactory::getNextHourlyRewardDate().has_value());
    // The new hour counts from the spin, not from the old date or from when the wheel was opened;
    // here these lie almost a day apart.
    EXPECT_NEAR(GameKeyFactory::getNextHourlyRewardDate()->secondsSince1970(), kServerStart + spunAt + 3600,
                0.5);
    advance(8.5);
    ASSERT_TRUE(tapOutlet("btnClaim"));
    advance(0.5);
    ASSERT_EQ(topClass(), "GameShopViewController");
    advance(0.5);
    // Back on the hub the two have changed places: the daily wheel's day is over, and the hourly
    // one waits again after its spin.
    EXPECT_FALSE(GameShopViewController::isLocked(daily));
    EXPECT_TRUE(GameShopViewController::isLocked(hourly));
}

// Without a time the hub can't tell whether a wait is over, so both wheels stay locked, even
// though no reward date is stored. The item shop needs no time and still opens.
TEST_F(MoneyScreensTest, WithoutAServerTimeBothWheelsReadNotApplicable) {
    serverAt(std::nullopt);
    auto* hub = showAlone<GameShopViewController>(GameViewFactory::gameShopView());
    platform::RunLoop::main().waitForBackground();
    idle();
    advance(0.3);
    for (const char* tile : {"ctrlDailyReward", "ctrlHourlyReward"}) {
        EXPECT_TRUE(GameShopViewController::isLocked(hub->view().viewWithOutlet(tile)));
        EXPECT_EQ(labelText(hub->view().viewWithOutlet(tile)->viewWithTag(102)),
                  LanguageHelper::get("MiscNotApplicable"));
    }
    ASSERT_TRUE(tapOutlet("ctrlItemShop"));
    advance(0.5);
    EXPECT_EQ(topClass(), "ShopViewController");
}

TEST_F(MoneyScreensTest, ASpinKeepsItsPrizeOnceEvenWhenTheWindowClosesBeforeTheClaim) {
    serverAt(kServerStart);
    // No hub is opened first in this test, so the time is fetched here; the spin needs it to set
    // the next daily date.
    ServerDateSession::sharedInstance().syncWithServer();
    platform::RunLoop::main().waitForBackground();
    idle();
    const int64_t balance = finance().getBalance();
    const int32_t medals = career().userBoxer()->medals();
    auto* wheel = showAlone<PrizeWheelViewController>(GameViewFactory::prizeWheelView(true, 50));
    ASSERT_TRUE(tapOutlet("btnSpin"));
    // The prize is fixed as soon as the button is tapped, long before the wheel comes to rest.
    ASSERT_TRUE(wheel->prizeWon().has_value());
    // Copied, because the wheel's own prize is gone once the window is closed below.
    const PrizeContainer prize = *wheel->prizeWon();
    ASSERT_TRUE(GameKeyFactory::getNextDailyRewardDate().has_value());
    // The next date is set by the spin and not by the claim, so leaving early can't win a second
    // spin.
    EXPECT_NEAR(GameKeyFactory::getNextDailyRewardDate()->secondsSince1970(), kServerStart + 86400, 1.0);
    tapOutlet("btnSpin");  // hidden now: no second spin
    // The longest turn takes about 8 s at one turn a second, so the wheel has stopped by now.
    advance(8.5);
    EXPECT_FALSE(wheel->isSpinning());
    EXPECT_FALSE(wheel->view().viewWithOutlet("btnClaim")->isHidden());
    EXPECT_GE(engine->count("playEffect"), 4u);  // the click, ticks and the prize sound

    // Takes the screens with it, so the wheel pointer must not be used from here on.
    window.reset();  // closed with the prize shown
    idle();
    // The prize is drawn at random, so both kinds are checked by adding what it holds, which may
    // be 0.
    EXPECT_EQ(finance().getBalance(), balance + prize.money());
    EXPECT_EQ(career().userBoxer()->medals(), medals + prize.medal());
    auto* stat = career().userStats()->getIntEntry(STAT_TYPE_GAME, STATS_GAME_DAILY_REWARDS);
    ASSERT_NE(stat, nullptr);

    // The tap and show helpers need a window, so a new one stands in for reopening the game. The
    // hub has to find the daily wheel locked and must not pay the prize again.
    window = std::make_shared<platform::ui::Window>(platform::Size{375, 667});
    auto* hub = showAlone<GameShopViewController>(GameViewFactory::gameShopView());
    advance(0.3);
    EXPECT_TRUE(GameShopViewController::isLocked(hub->view().viewWithOutlet("ctrlDailyReward")));
    EXPECT_EQ(finance().getBalance(), balance + prize.money());
}

TEST_F(MoneyScreensTest, TheClaimClosesTheWheelOnce) {
    serverAt(kServerStart);
    // The hub lies under the wheel, so a claim has a screen to go back to.
    showAlone<platform::ui::ViewController>(GameViewFactory::gameShopView());
    auto* wheel = pushOnTop<PrizeWheelViewController>(GameViewFactory::prizeWheelView(false, 0));
    const int64_t balance = finance().getBalance();
    ASSERT_TRUE(tapOutlet("btnSpin"));
    // Even four turns would take 4 s, so at 2 s the wheel is still moving and the claim must stay
    // hidden. With the next wait the total is 8.5 s, past the longest spin.
    advance(2.0);
    EXPECT_TRUE(wheel->isSpinning());
    EXPECT_TRUE(wheel->view().viewWithOutlet("btnClaim")->isHidden());
    advance(6.5);
    // Read before the claim, because the wheel may be gone once it has closed.
    const int32_t money = wheel->prizeWon()->money();
    ASSERT_TRUE(tapOutlet("btnClaim"));
    // The second tap meets a screen that is already closing. It must neither close the hub
    // underneath nor pay the money again.
    tapOutlet("btnClaim");
    advance(0.5);
    EXPECT_EQ(topClass(), "GameShopViewController");
    EXPECT_EQ(finance().getBalance(), balance + money);
}

}  // namespace velmora::test
