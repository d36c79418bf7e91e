// Every builder of the screen factory, with the storyboard and scene it must use: the shell's
// factory tests and the whole-game registration test walk the same list.
#pragma once
#include <functional>
#include <vector>

#include "shell/GameViewFactory.h"
#include "shell/popups/GenericInfoViewController.h"
#include "shell/popups/HelpPopupViewController.h"
#include "shell/popups/ProgressViewController.h"

namespace velmora::test {

// Tabulates screen builders as rows of storyboard name, expected class name and a callable that
// makes the screen. Callers loop over the rows, call the builder and compare the screen it returns
// with the two strings. The callables take no arguments, so each row fixes its own sample
// arguments. Nothing is built while the list itself is made; a screen comes into being when a
// caller runs its row.
struct FactoryBuilder {
    // Points at a string literal, which lives as long as the program, so rows can be copied
    // freely.
    const char* storyboard;
    // Not a unique key: HelpPopupViewController and GenericInfoViewController each have two rows,
    // one for each of their builders.
    const char* className;
    // Must make a new screen on each call, because the factory test calls it twice and expects two
    // different pointers. The popup builders return pointers to their own classes, which
    // std::function converts to ScreenPtr.
    std::function<GameViewFactory::ScreenPtr()> build;
};

// Returned by value, so a range-for over the call keeps the whole list alive for its loop. Being
// inline lets several test files include this header without clashing definitions.
inline std::vector<FactoryBuilder> factoryBuilders() {
    using F = GameViewFactory;
    // Null configs and empty blocks are passed on purpose: a builder listed here has to accept
    // them, and its screen has to load its view with them. A new builder needs its row here, or
    // the tests that walk the list pass it by.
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

}  // namespace velmora::test
