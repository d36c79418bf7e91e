// The screen factory: every builder gives a new screen of its class from its storyboard,
// its scene loads cleanly with every declared outlet, its inputs arrive in order before
// the view loads, and every hub scene carries the eight header tabs.
#include "ShellScreenFixture.h"
#include "fight/FightConfig.h"
#include "fight/FightStats.h"
#include "shell/GameViewFactory.h"
#include "shell/RKHeaderViewController.h"
#include "shell/popups/GenericInfoViewController.h"
#include "shell/popups/HelpPopupViewController.h"
#include "shell/popups/ProgressViewController.h"

namespace velmora::test {

using Screen = GameViewFactory::ScreenPtr;

// Runs the factory's builders and checks the screens they return, using the shared builder list
// for the general rules and direct calls for the details. Screens are either real ones or
// recording doubles that note the inputs they receive and their order. A screen is built, given
// its inputs and then loaded when its view is first asked for, so checks on inputs come before any
// call that loads the view.
class GameViewFactoryTest : public ShellScreenTest {};

TEST_F(GameViewFactoryTest, EveryBuilderMakesItsSceneWithEveryOutlet) {
    for (const auto& b : factoryBuilders()) {
        SCOPED_TRACE(b.className);
        Screen screen = b.build();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->className(), b.className);
        EXPECT_EQ(screen->storyboardName(), b.storyboard);
        // Asking for the view loads the scene, and the diagnostics and outlets read below depend
        // on that having happened.
        screen->view();
        // A double does not bind what the real screen's scene asks for; the shell's own
        // screens and popups must load cleanly with all their outlets.
        if (!isScreenDouble(*screen)) {
            for (const auto& problem : screen->loadDiagnostics()) ADD_FAILURE() << problem;
            for (const auto& outlet : screen->declaredOutlets()) {
                // An optional outlet may be absent from the scene without this counting as a
                // failure.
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
    // Proves that the storyboard does hold the scene, so the null below comes from the factory's
    // list and not from a missing scene.
    ASSERT_TRUE(platform::ui::Storyboard::named(GameViewFactory::kMain)->hasScene("MainNavigation"));
    CapturedLog log;
    EXPECT_EQ(GameViewFactory::instantiate({GameViewFactory::kMain, "MainNavigation"}), nullptr);
    EXPECT_TRUE(log.contains("Scene MainNavigation of Main is not in the factory's list"));
    EXPECT_NE(GameViewFactory::instantiate({GameViewFactory::kMain, "AboutViewController"}), nullptr);
}

TEST_F(GameViewFactoryTest, InputsArriveInTheirOrderBeforeTheViewLoads) {
    // Deliberately null: the order of inputs must be recorded even when a value is empty. The
    // stats are a real object so that the same pointer can be recognised at the other end.
    auto config = std::shared_ptr<FightConfig>();
    auto stats = std::make_shared<FightStats>(nullptr, nullptr);
    struct Case {
        Screen screen;
        std::vector<std::string> order;
    };
    // The orders are those in which the screens are given their inputs, not those of the
    // parameters: the scorecard builder takes the config first but hands over the stats first.
    // Later checks pick these rows by index, so a new row belongs at the end.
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
        // Works for screens that are replaced by recording doubles; a real screen gives null here
        // and stops the test.
        auto* recorded = dynamic_cast<InputRecordingScreen*>(c.screen.get());
        ASSERT_NE(recorded, nullptr);
        EXPECT_EQ(recorded->received().order, c.order) << recorded->className();
        EXPECT_FALSE(recorded->isViewLoaded()) << recorded->className();
    }
    auto received = [&](size_t i) {
        return dynamic_cast<InputRecordingScreen&>(*cases[i].screen).received();
    };
    EXPECT_EQ(received(0).clearDataOnDisplay, true);
    EXPECT_EQ(received(1).scrollTo, 2);
    EXPECT_EQ(received(2).daily, true);
    EXPECT_EQ(received(2).reputation, 57);
    EXPECT_EQ(received(3).fightStats, stats);
    EXPECT_EQ(received(6).abilityKey, "ABILITY_JAB_DAMAGE");
    EXPECT_TRUE(received(6).yesBlock);
}

TEST_F(GameViewFactoryTest, PopupsGetTheirInputsAndHelpPopupsTheirOutletsFirst) {
    bool closed = false;
    auto help = GameViewFactory::popupHelpWithKey("HELP_POPUP_SHOP", "text", true, [&] { closed = true; });
    // Unlike the screens above, a help popup comes back with its view already loaded, because its
    // outlets must exist before its inputs are set.
    EXPECT_TRUE(help->isViewLoaded());
    EXPECT_EQ(help->helpKey(), std::optional<std::string>("HELP_POPUP_SHOP"));
    EXPECT_EQ(help->message(), "text");
    EXPECT_TRUE(help->showDontShowAgainPanel());
    auto custom = GameViewFactory::popupCustomHelpWithMessage("only text", {});
    // Custom help has no key, and so no panel for choosing not to see it again.
    EXPECT_EQ(custom->helpKey(), std::nullopt);
    EXPECT_FALSE(custom->showDontShowAgainPanel());
    EXPECT_EQ(GameViewFactory::popupDialogWithMessage("m", {})->btnType(), 1u);
    EXPECT_EQ(GameViewFactory::popupQuestionWithMessage("m", {}, {})->btnType(), 2u);
    auto progress = GameViewFactory::popupProgressWithTitle("Wait", false, 2.5f, {}, {});
    EXPECT_FALSE(progress->useMainThead());
    EXPECT_FLOAT_EQ(progress->minBarTime(), 2.5f);
    // Building a popup stores its block but must not run it.
    EXPECT_FALSE(closed);
}

TEST_F(GameViewFactoryTest, EveryHubSceneCarriesTheEightHeaderTabs) {
    for (const auto& name : RKHeaderViewController::tabClasses()) {
        // The tag is 15000 plus the position in the list, so the first class has 15000 and the
        // fourth 15003. The position comes from subtracting addresses, which needs the loop
        // variable to be a reference into the very list that tabClasses() returns; a copied name
        // would give a meaningless number.
        auto hub = RKHeaderViewController::getVCFromCtrlTag(
            15000 + static_cast<int>(&name - &RKHeaderViewController::tabClasses().front()));
        ASSERT_TRUE(hub);
        EXPECT_EQ(hub->className(), name);
        EXPECT_TRUE(RKViewController::isScreenKindOf(*hub, "RKHeaderViewController")) << name;
        EXPECT_EQ(RKHeaderViewController::missingTabs(hub->view()), std::vector<int>{}) << name;
    }
}

}  // namespace velmora::test
