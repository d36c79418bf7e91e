// Support codes fetched from the game's server (a loopback HTTPS server here) when the item
// shop is shown: what each code does to the career, once, and only while the shop that asked
// is still shown for the same career.
#include <future>

#include "../CareerScreenFixture.h"
#include "career/UserBoxer.h"
#include "career/UserFinance.h"
#include "careerscreens/ShopViewController.h"
#include "careerscreens/SupportCode.h"
#include "foundation/GameKeyFactory.h"
#include "foundation/GameOptions.h"
#include "platform/ui/GeometryOps.h"
#include "support/TestHttpsServer.h"

namespace velmora::test {

class SupportCodeTest : public CareerScreenTest {
protected:
    static constexpr double kServerNow = 1.8e9;

    void SetUp() override {
        CareerScreenTest::SetUp();
        startCareer();
        GameOptions::shownHelp("HELP_POPUP_SHOP");
        GameOptions::shownHelp("HELP_POPUP_FINANCE");
        server.serve(SupportCode::kFilePath, [this] {
            if (answerAfter.valid()) answerAfter.wait();
            return TestHttpsServer::Reply{200, file};
        });
        server.start();
        server.useAsGameServer();
        device = GameKeyFactory::getGameUUID();
    }
    void TearDown() override {
        ServerDateSession::sharedInstance().applicationDidEnterBackground();
        CareerScreenTest::TearDown();
        platform::Settings::reload();
    }
    // Shows the shop and lets the server answer; returns the dialog's text, if one opened.
    std::string visitShop() {
        showAlone<ShopViewController>(GameViewFactory::shopView(0));
        platform::RunLoop::main().waitForBackground();
        idle();
        advance(0.4);
        if (!popup()) return "";
        const std::string text = labelText(popup()->view().viewWithOutlet("lblMessage"));
        tapIn(*popup(), "btnOk");  // Continue
        advance(0.5);
        return text;
    }
    int64_t iap() {
        const MoneyEntry* entry = career().userFinance()->getEntry(FINANCE_IAP);
        return entry ? entry->amount() : 0;
    }

    TestHttpsServer server;
    std::string file;
    std::shared_future<void> answerAfter;  // when set, the server answers only once it is ready
    std::string device;
};

TEST_F(SupportCodeTest, EachCodeChangesTheCareerOnceAfterContinue) {
    const std::string success = LanguageHelper::get("Shop_RedeemSuccessDesc");
    struct Case {
        std::string line;  // this device's line, "<id>" standing for the id
        std::string dialog;
        int64_t iap;
        int32_t weeks;
        int32_t age;
    };
    const int32_t weeks = weeksPlayed(), age = career().userBoxer()->age();
    const std::string week = SupportCode::kWeeksPrefix;
    const Case cases[] = {
        {"<id>;250000\n", success, 250000, weeks, age},
        {"<id>;-1500\n", success, 248500, weeks, age},            // a signed number
        {"<id>;LETTERS\n", "", 248500, weeks, age},               // no number: nothing
        {"<id>;\n", "", 248500, weeks, age},                      // empty
        {"<id>;" + week + "104\r\n", success, 248500, 104, age},  // Windows line endings
        {"<id>;" + week + "104\n", "", 248500, 104, age},         // the same code again
        {"<id>;" + week + "999999999999\n", success, 248500, UserSeason::kMaxWeeksPlayed, age},
        {"<id>;" + std::string(SupportCode::kAgeCode) + "\n", success, 248500, UserSeason::kMaxWeeksPlayed,
         18},
        {"<id>;" + std::string(SupportCode::kMessagePrefix) + "Hello from support\n", "Hello from support",
         248500, UserSeason::kMaxWeeksPlayed, 18},
        {"<id>;1000\n<id>;2000\n", success, 249500, UserSeason::kMaxWeeksPlayed, 18},  // the first line wins
    };
    for (const Case& c : cases) {
        file = "OTHER-DEVICE;777\n" + c.line;
        for (size_t at = file.find("<id>"); at != std::string::npos; at = file.find("<id>"))
            file.replace(at, 4, device);
        EXPECT_EQ(visitShop(), c.dialog) << c.line;
        EXPECT_EQ(iap(), c.iap) << c.line;
        EXPECT_EQ(weeksPlayed(), c.weeks) << c.line;
        EXPECT_EQ(career().userBoxer()->age(), c.age) << c.line;
    }
    EXPECT_EQ(GameOptions::getLastRedeemCode(), "1000");
}

TEST_F(SupportCodeTest, TheWheelCodesSetTheNextRewardADayOrAnHourAfterTheServerTime) {
    ServerDateSession::setTimeSource(
        [] { return std::optional<Date>(Date::fromSecondsSince1970(kServerNow)); });
    ServerDateSession::sharedInstance().syncWithServer();
    platform::RunLoop::main().waitForBackground();
    idle();
    file = device + ";" + SupportCode::kDailyCode + "\n";
    EXPECT_EQ(visitShop(), LanguageHelper::get("Shop_RedeemSuccessDesc"));
    ASSERT_TRUE(GameKeyFactory::getNextDailyRewardDate().has_value());
    EXPECT_NEAR(GameKeyFactory::getNextDailyRewardDate()->secondsSince1970(), kServerNow + 86400, 2);
    file = device + ";" + SupportCode::kHourlyCode + "\n";
    EXPECT_EQ(visitShop(), LanguageHelper::get("Shop_RedeemSuccessDesc"));
    ASSERT_TRUE(GameKeyFactory::getNextHourlyRewardDate().has_value());
    EXPECT_NEAR(GameKeyFactory::getNextHourlyRewardDate()->secondsSince1970(), kServerNow + 3600, 2);
}

TEST_F(SupportCodeTest, ACodeArrivingAfterTheShopClosedDoesNothing) {
    file = device + ";250000\n";
    // The server holds its answer until the player has left the shop.
    std::promise<void> left;
    answerAfter = left.get_future().share();
    showAlone<ShopViewController>(GameViewFactory::shopView(0));
    showAlone<platform::ui::ViewController>(GameViewFactory::financeView());
    left.set_value();
    platform::RunLoop::main().waitForBackground();
    idle();
    advance(0.4);
    EXPECT_EQ(iap(), 0);
    EXPECT_EQ(GameOptions::getLastRedeemCode(), std::nullopt);
    EXPECT_EQ(popup(), nullptr);
    // The next visit applies it.
    EXPECT_EQ(visitShop(), LanguageHelper::get("Shop_RedeemSuccessDesc"));
    EXPECT_EQ(iap(), 250000);
}

TEST_F(SupportCodeTest, WithoutTheServerTheShopSaysNoCodeCouldBeCheckedBelowTheGrid) {
    file = "OTHER-DEVICE;777\n";
    visitShop();  // checked: nothing to say
    auto* status = top()->view().viewWithOutlet("lblCodeStatus");
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->isHidden());

    file = device + ";250000\n";
    auto settings = platform::Settings::current();
    settings.serverBaseUrl.clear();
    platform::Settings::override(settings);
    visitShop();
    status = top()->view().viewWithOutlet("lblCodeStatus");
    EXPECT_EQ(labelText(status), LanguageHelper::get("Shop_CodeUnchecked"));
    EXPECT_FALSE(status->isHidden());
    EXPECT_EQ(iap(), 0);
    // The line has a strip of its own under the cards, on the screen.
    platform::ui::View& screen = top()->view();
    auto* grid = screen.viewWithOutlet("collShopItems");
    const platform::Rect line = status->convertRectToView(status->bounds(), &screen);
    const platform::Rect cards = grid->convertRectToView(grid->bounds(), &screen);
    EXPECT_GE(line.origin.y, platform::ui::maxY(cards));
    EXPECT_LE(platform::ui::maxY(line), screen.bounds().size.height);
    EXPECT_EQ(status->backgroundColour().alpha, 1.0);
}

}  // namespace velmora::test
