// The screen factory: every builder gives a new screen of its class from its storyboard,
// its scene loads cleanly with every declared outlet, its inputs arrive in order before
// the view loads, and every hub scene carries the eight header tabs.
#include <functional>

#include "ShellScreenFixture.h"
#include "fight/FightConfig.h"
#include "fight/FightStats.h"
#include "shell/GameViewFactory.h"
#include "shell/RKHeaderViewController.h"
#include "shell/popups/GenericInfoViewController.h"
#include "shell/popups/HelpPopupViewController.h"
#include "shell/popups/ProgressViewController.h"
#include "shell/screens/PendingHubViewController.h"
#include "shell/screens/PendingScreenViewController.h"

namespace velmora::test {

using Screen = GameViewFactory::ScreenPtr;

namespace {

struct Builder {
    const char* storyboard;
    const char* className;
    std::function<Screen()> build;
};

std::vector<Builder> allBuilders() {
    using F = GameViewFactory;
    return {
        {"Main", "MainMenuViewController", [] { return F::mainMenuView(); }},
        {"Main", "AboutViewController", [] { return F::aboutView(); }},
        {"Main", "IntroViewController", [] { return F::introView(); }},
        {"Main", "CreateCharacterViewController", [] { return F::createCharacterView(true); }},
        {"Main", "ShopViewController", [] { return F::shopView(2); }},
        {"Main", "SandboxViewController", [] { return F::sandboxView(); }},
        {"Game1", "FighterCompareViewController", [] { return F::fighterCompareWithConfig(nullptr); }},
        {"Game1", "PrizeWheelViewController", [] { return F::prizeWheelView(false, 42); }},
        {"Game1", "FinanceViewController", [] { return F::financeView(); }},
        {"Game1", "AchievementViewController", [] { return F::achievementView(); }},
        {"Game1", "EventViewController", [] { return F::eventView(nullptr); }},
        {"Game1", "LifestyleViewController", [] { return F::lifestyleView(); }},
        {"Game1", "InvestmentViewController", [] { return F::investmentView(); }},
        {"Game1", "GameShopViewController", [] { return F::gameShopView(); }},
        {"Game1", "StaffSearchViewController", [] { return F::staffSearchView(); }},
        {"Game1", "StaffViewController", [] { return F::staffView(); }},
        {"Game2", "MessagesViewController", [] { return F::messagesView(); }},
        {"Game2", "AbilityViewController", [] { return F::abilityView(); }},
        {"Game2", "EndOfYearViewController", [] { return F::endOfYearView(); }},
        {"Game2", "StatsViewController", [] { return F::statsView(); }},
        {"Game2", "BoxingViewController", [] { return F::boxingView(); }},
        {"Game2", "OpponentViewController", [] { return F::opponentView(nullptr); }},
        {"Game2", "SpecialViewController", [] { return F::specialView(nullptr); }},
        {"Game2", "ResultsViewController", [] { return F::resultsView({}); }},
        {"Game2", "TrainingViewController", [] { return F::trainingView(); }},
        {"Fight", "FightViewController", [] { return F::fightViewWithConfig(nullptr); }},
        {"Fight", "ScorecardViewController", [] { return F::scorecardViewWithConfig(nullptr, nullptr); }},
        {"Fight", "FightStatsViewController", [] { return F::fightStatsWithConfig(nullptr, nullptr); }},
        {"Fight", "PurseViewController", [] { return F::purseViewWithConfig(nullptr, true, false); }},
        {"Popups", "HelpPopupViewController",
         [] { return F::popupHelpWithKey("HELP_POPUP_SHOP", "t", true, {}); }},
        {"Popups", "HelpPopupViewController", [] { return F::popupCustomHelpWithMessage("t", {}); }},
        {"Popups", "GenericInfoViewController", [] { return F::popupDialogWithMessage("m", {}); }},
        {"Popups", "GenericInfoViewController", [] { return F::popupQuestionWithMessage("m", {}, {}); }},
        {"Popups", "ProgressViewController",
         [] { return F::popupProgressWithTitle("t", true, 1.0f, {}, {}); }},
        {"Popups", "BatchPromotePopupViewController",
         [] { return F::popupBatchPromoteWithAbilityKey("ABILITY_JAB_DAMAGE", {}, {}); }},
    };
}

}  // namespace

class GameViewFactoryTest : public ShellScreenTest {};

TEST_F(GameViewFactoryTest, EveryBuilderMakesItsSceneWithEveryOutlet) {
    for (const auto& b : allBuilders()) {
        SCOPED_TRACE(b.className);
        Screen screen = b.build();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->className(), b.className);
        EXPECT_EQ(screen->storyboardName(), b.storyboard);
        screen->view();
        // A stand-in does not bind what the real screen's scene asks for; the shell's own
        // screens and popups must load cleanly with all their outlets.
        const bool standIn = dynamic_cast<PendingScreenViewController*>(screen.get()) ||
                             dynamic_cast<PendingHubViewController*>(screen.get());
        if (!standIn) {
            for (const auto& problem : screen->loadDiagnostics()) ADD_FAILURE() << problem;
            for (const auto& outlet : screen->declaredOutlets()) {
                if (!outlet.required) continue;
                EXPECT_NE(screen->view().viewWithOutlet(outlet.name), nullptr) << outlet.name;
            }
        }
        // A second call gives a second screen.
        EXPECT_NE(b.build(), screen);
    }
}

// The factory builds only the scenes it lists (the ones the start-up check is held to
// cover), even one its storyboard holds.
TEST_F(GameViewFactoryTest, AnUnlistedSceneIsNotBuilt) {
    ASSERT_TRUE(platform::ui::Storyboard::named(GameViewFactory::kMain)->hasScene("MainNavigation"));
    CapturedLog log;
    EXPECT_EQ(GameViewFactory::instantiate({GameViewFactory::kMain, "MainNavigation"}), nullptr);
    EXPECT_TRUE(log.contains("Scene MainNavigation of Main is not in the factory's list"));
    EXPECT_NE(GameViewFactory::instantiate({GameViewFactory::kMain, "AboutViewController"}), nullptr);
}

TEST_F(GameViewFactoryTest, InputsArriveInTheirOrderBeforeTheViewLoads) {
    auto config = std::shared_ptr<FightConfig>();
    auto stats = std::make_shared<FightStats>(nullptr, nullptr);
    struct Case {
        Screen screen;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {GameViewFactory::createCharacterView(true), {"clearDataOnDisplay"}},
        {GameViewFactory::shopView(2), {"scrollTo"}},
        {GameViewFactory::prizeWheelView(true, 57), {"daily", "reputation"}},
        {GameViewFactory::scorecardViewWithConfig(config, stats), {"fightStats", "fightConfig"}},
        {GameViewFactory::fightStatsWithConfig(config, stats), {"fightStats", "fightConfig"}},
        {GameViewFactory::purseViewWithConfig(config, true, false), {"fightConfig", "showChamp", "isEvent"}},
        {GameViewFactory::popupBatchPromoteWithAbilityKey("ABILITY_JAB_DAMAGE", [] {}, {}),
         {"abilityKey", "yesBlock", "noBlock"}},
    };
    for (const auto& c : cases) {
        auto* pending = dynamic_cast<PendingScreenViewController*>(c.screen.get());
        ASSERT_NE(pending, nullptr);
        EXPECT_EQ(pending->received().order, c.order) << pending->className();
        EXPECT_FALSE(pending->isViewLoaded()) << pending->className();
    }
    auto* shop = dynamic_cast<PendingScreenViewController*>(cases[1].screen.get());
    EXPECT_EQ(shop->received().scrollTo, 2);
    auto* wheel = dynamic_cast<PendingScreenViewController*>(cases[2].screen.get());
    EXPECT_EQ(wheel->received().daily, true);
    EXPECT_EQ(wheel->received().reputation, 57);
    auto* card = dynamic_cast<PendingScreenViewController*>(cases[3].screen.get());
    EXPECT_EQ(card->received().fightStats, stats);
}

TEST_F(GameViewFactoryTest, PopupsGetTheirInputsAndHelpPopupsTheirOutletsFirst) {
    bool closed = false;
    auto help = GameViewFactory::popupHelpWithKey("HELP_POPUP_SHOP", "text", true, [&] { closed = true; });
    EXPECT_TRUE(help->isViewLoaded());
    EXPECT_EQ(help->helpKey(), std::optional<std::string>("HELP_POPUP_SHOP"));
    EXPECT_EQ(help->message(), "text");
    EXPECT_TRUE(help->showDontShowAgainPanel());
    auto custom = GameViewFactory::popupCustomHelpWithMessage("only text", {});
    EXPECT_EQ(custom->helpKey(), std::nullopt);
    EXPECT_FALSE(custom->showDontShowAgainPanel());
    EXPECT_EQ(GameViewFactory::popupDialogWithMessage("m", {})->btnType(), 1u);
    EXPECT_EQ(GameViewFactory::popupQuestionWithMessage("m", {}, {})->btnType(), 2u);
    auto progress = GameViewFactory::popupProgressWithTitle("Wait", false, 2.5f, {}, {});
    EXPECT_FALSE(progress->useMainThead());
    EXPECT_FLOAT_EQ(progress->minBarTime(), 2.5f);
    EXPECT_FALSE(closed);
}

TEST_F(GameViewFactoryTest, EveryHubSceneCarriesTheEightHeaderTabs) {
    for (const auto& name : RKHeaderViewController::tabClasses()) {
        auto hub = RKHeaderViewController::getVCFromCtrlTag(
            15000 + static_cast<int>(&name - &RKHeaderViewController::tabClasses().front()));
        ASSERT_TRUE(hub);
        EXPECT_EQ(hub->className(), name);
        EXPECT_TRUE(RKViewController::isScreenKindOf(*hub, "RKHeaderViewController")) << name;
        EXPECT_EQ(RKHeaderViewController::missingTabs(hub->view()), std::vector<int>{}) << name;
    }
}

}  // namespace velmora::test
