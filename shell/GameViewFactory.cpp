// Builders of every screen and popup.
#include "shell/GameViewFactory.h"

#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/SceneLoader.h"
#include "shell/ScreenInputs.h"
#include "shell/popups/GenericInfoViewController.h"
#include "shell/popups/HelpPopupViewController.h"
#include "shell/popups/ProgressViewController.h"

namespace velmora {

using platform::ui::Storyboard;
using Screen = GameViewFactory::ScreenPtr;

namespace {

// The screen's input role; a screen without it takes no inputs.
ScreenInputs* inputs(const Screen& screen) {
    return dynamic_cast<ScreenInputs*>(screen.get());
}

template <class Set>
Screen withInputs(Screen screen, Set set) {
    if (ScreenInputs* in = inputs(screen)) set(*in);
    return screen;
}

template <class T>
std::shared_ptr<T> popup(const char* identifier) {
    auto screen =
        std::dynamic_pointer_cast<T>(GameViewFactory::instantiate(GameViewFactory::kPopups, identifier));
    if (!screen) platform::logWarning("%s is not registered as its own class", identifier);
    return screen;
}

}  // namespace

Screen GameViewFactory::instantiate(const std::string& storyboard, const std::string& identifier) {
    auto board = Storyboard::named(storyboard);
    Screen screen = board ? board->instantiateViewController(identifier) : nullptr;
    if (!screen)
        platform::logWarning("Scene %s is missing from the storyboard %s", identifier.c_str(),
                             storyboard.c_str());
    return screen;
}

std::shared_ptr<const Storyboard> GameViewFactory::getStoryboardMain() {
    return Storyboard::named(kMain);
}
std::shared_ptr<const Storyboard> GameViewFactory::getStoryboardGame1() {
    return Storyboard::named(kGame1);
}
std::shared_ptr<const Storyboard> GameViewFactory::getStoryboardGame2() {
    return Storyboard::named(kGame2);
}
std::shared_ptr<const Storyboard> GameViewFactory::getStoryboardPopups() {
    return Storyboard::named(kPopups);
}
std::shared_ptr<const Storyboard> GameViewFactory::getStoryboardFight() {
    return Storyboard::named(kFight);
}

// --- "Main" ---
std::vector<std::string> GameViewFactory::loadingImageNames() {
    return platform::ui::SceneLoader::imageNames(kMain, "LoadViewController");
}
Screen GameViewFactory::mainMenuView() {
    return instantiate(kMain, "MainMenuViewController");
}
void GameViewFactory::decodeMainMenuImages(std::function<void()> done) {
    platform::ui::Image::decodeInBackground(
        platform::ui::SceneLoader::imageNames(kMain, "MainMenuViewController"), std::move(done));
}
Screen GameViewFactory::aboutView() {
    return instantiate(kMain, "AboutViewController");
}
Screen GameViewFactory::introView() {
    return instantiate(kMain, "IntroViewController");
}
Screen GameViewFactory::createCharacterView(bool clearDataOnDisplay) {
    return withInputs(instantiate(kMain, "CreateCharacterViewController"),
                      [&](ScreenInputs& in) { in.setClearDataOnDisplay(clearDataOnDisplay); });
}
Screen GameViewFactory::shopView(int64_t scrollTo) {
    return withInputs(instantiate(kMain, "ShopViewController"),
                      [&](ScreenInputs& in) { in.setScrollTo(scrollTo); });
}
Screen GameViewFactory::sandboxView() {
    return instantiate(kMain, "SandboxViewController");
}

// --- "Game1" ---
Screen GameViewFactory::fighterCompareWithConfig(std::shared_ptr<FightConfig> fightConfig) {
    return withInputs(instantiate(kGame1, "FighterCompareViewController"),
                      [&](ScreenInputs& in) { in.setFightConfig(fightConfig); });
}
Screen GameViewFactory::prizeWheelView(bool daily, int32_t reputation) {
    return withInputs(instantiate(kGame1, "PrizeWheelViewController"), [&](ScreenInputs& in) {
        in.setDaily(daily);
        in.setReputation(reputation);
    });
}
Screen GameViewFactory::financeView() {
    return instantiate(kGame1, "FinanceViewController");
}
Screen GameViewFactory::achievementView() {
    return instantiate(kGame1, "AchievementViewController");
}
Screen GameViewFactory::eventView(std::shared_ptr<Event> event) {
    return withInputs(instantiate(kGame1, "EventViewController"),
                      [&](ScreenInputs& in) { in.setEvent(event); });
}
Screen GameViewFactory::lifestyleView() {
    return instantiate(kGame1, "LifestyleViewController");
}
Screen GameViewFactory::investmentView() {
    return instantiate(kGame1, "InvestmentViewController");
}
Screen GameViewFactory::gameShopView() {
    return instantiate(kGame1, "GameShopViewController");
}
Screen GameViewFactory::staffSearchView() {
    return instantiate(kGame1, "StaffSearchViewController");
}
Screen GameViewFactory::staffView() {
    return instantiate(kGame1, "StaffViewController");
}

// --- "Game2" ---
Screen GameViewFactory::messagesView() {
    return instantiate(kGame2, "MessagesViewController");
}
Screen GameViewFactory::abilityView() {
    return instantiate(kGame2, "AbilityViewController");
}
Screen GameViewFactory::endOfYearView() {
    return instantiate(kGame2, "EndOfYearViewController");
}
Screen GameViewFactory::statsView() {
    return instantiate(kGame2, "StatsViewController");
}
Screen GameViewFactory::boxingView() {
    return instantiate(kGame2, "BoxingViewController");
}
Screen GameViewFactory::opponentView(std::shared_ptr<FightConfig> fightConfig) {
    return withInputs(instantiate(kGame2, "OpponentViewController"),
                      [&](ScreenInputs& in) { in.setFightConfig(fightConfig); });
}
Screen GameViewFactory::specialView(std::shared_ptr<SpecialAbility> selectedSpecial) {
    return withInputs(instantiate(kGame2, "SpecialViewController"),
                      [&](ScreenInputs& in) { in.setSelectedSpecial(selectedSpecial); });
}
Screen GameViewFactory::resultsView(std::vector<std::shared_ptr<Result>> results) {
    return withInputs(instantiate(kGame2, "ResultsViewController"),
                      [&](ScreenInputs& in) { in.setResults(std::move(results)); });
}
Screen GameViewFactory::trainingView() {
    return instantiate(kGame2, "TrainingViewController");
}

// --- "Fight" ---
Screen GameViewFactory::fightViewWithConfig(std::shared_ptr<FightConfig> fightConfig) {
    return withInputs(instantiate(kFight, "FightViewController"),
                      [&](ScreenInputs& in) { in.setFightConfig(fightConfig); });
}
Screen GameViewFactory::scorecardViewWithConfig(std::shared_ptr<FightConfig> fightConfig,
                                                std::shared_ptr<FightStats> fightStats) {
    return withInputs(instantiate(kFight, "ScorecardViewController"), [&](ScreenInputs& in) {
        in.setFightStats(fightStats);
        in.setFightConfig(fightConfig);
    });
}
Screen GameViewFactory::fightStatsWithConfig(std::shared_ptr<FightConfig> fightConfig,
                                             std::shared_ptr<FightStats> stats) {
    return withInputs(instantiate(kFight, "FightStatsViewController"), [&](ScreenInputs& in) {
        in.setFightStats(stats);
        in.setFightConfig(fightConfig);
    });
}
Screen GameViewFactory::purseViewWithConfig(std::shared_ptr<FightConfig> fightConfig, bool showChamp,
                                            bool isEvent) {
    return withInputs(instantiate(kFight, "PurseViewController"), [&](ScreenInputs& in) {
        in.setFightConfig(fightConfig);
        in.setShowChamp(showChamp);
        in.setIsEvent(isEvent);
    });
}

// --- "Popups" ---
std::shared_ptr<HelpPopupViewController> GameViewFactory::popupHelpWithKey(const std::string& helpKey,
                                                                           const std::string& message,
                                                                           bool showDontShow,
                                                                           Block completeBlock) {
    auto help = popup<HelpPopupViewController>("HelpPopupViewController");
    if (!help) return help;
    help->view();  // the outlets exist before the inputs are set
    help->setHelpKey(helpKey);
    help->setMessage(message);
    help->setShowDontShowAgainPanel(showDontShow);
    help->setCompleteBlock(std::move(completeBlock));
    return help;
}

std::shared_ptr<HelpPopupViewController> GameViewFactory::popupCustomHelpWithMessage(
    const std::string& message, Block completeBlock) {
    auto help = popup<HelpPopupViewController>("HelpPopupViewController");
    if (!help) return help;
    help->view();
    help->setHelpKey(std::nullopt);
    help->setMessage(message);
    help->setShowDontShowAgainPanel(false);
    help->setCompleteBlock(std::move(completeBlock));
    return help;
}

std::shared_ptr<GenericInfoViewController> GameViewFactory::popupDialogWithMessage(const std::string& message,
                                                                                   Block okBlock) {
    auto info = popup<GenericInfoViewController>("GenericInfoViewController");
    if (!info) return info;
    info->setBtnType(GenericInfoViewController::kOkButton);
    info->setMessage(message);
    info->setOkBlock(std::move(okBlock));
    info->setYesBlock({});
    info->setNoBlock({});
    return info;
}

std::shared_ptr<GenericInfoViewController> GameViewFactory::popupQuestionWithMessage(
    const std::string& message, Block yesBlock, Block noBlock) {
    auto info = popup<GenericInfoViewController>("GenericInfoViewController");
    if (!info) return info;
    info->setBtnType(GenericInfoViewController::kYesNoButtons);
    info->setMessage(message);
    info->setOkBlock({});
    info->setYesBlock(std::move(yesBlock));
    info->setNoBlock(std::move(noBlock));
    return info;
}

std::shared_ptr<ProgressViewController> GameViewFactory::popupProgressWithTitle(
    const std::string& title, bool useMainThread, float duration, Block workloadBlock, Block completedBlock) {
    auto progress = popup<ProgressViewController>("ProgressViewController");
    if (!progress) return progress;
    progress->setTitleString(title);
    progress->setUseMainThead(useMainThread);
    progress->setMinBarTime(duration);
    progress->setWorkloadBlock(std::move(workloadBlock));
    progress->setCompletedBlock(std::move(completedBlock));
    return progress;
}

Screen GameViewFactory::popupBatchPromoteWithAbilityKey(const std::string& abilityKey, Block yesBlock,
                                                        Block noBlock) {
    return withInputs(instantiate(kPopups, "BatchPromotePopupViewController"), [&](ScreenInputs& in) {
        in.setAbilityKey(abilityKey);
        in.setYesBlock(std::move(yesBlock));
        in.setNoBlock(std::move(noBlock));
    });
}

}  // namespace velmora
