// Builders of every screen and popup.
#include "shell/GameViewFactory.h"

#include <algorithm>
#include <string_view>

#include "career/CareerHost.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/SceneLoader.h"
#include "shell/ScreenCareer.h"
#include "shell/ScreenInputs.h"
#include "shell/popups/GenericInfoViewController.h"
#include "shell/popups/HelpPopupViewController.h"
#include "shell/popups/ProgressViewController.h"

namespace velmora {

using platform::ui::Storyboard;
using Screen = GameViewFactory::ScreenPtr;

namespace {

using Scene = GameViewFactory::Scene;

// The scenes the builders below read; scenes() lists every one. The loading screen is built
// by the "Main" storyboard as the navigation root: the factory reads only its pictures.
constexpr Scene kLoadScene{GameViewFactory::kMain, "LoadViewController"};
// Both members of a Scene point at string literals, which last as long as the program, so the
// copies held by scenes() stay valid. The builders name scenes through these constants, so each
// identifier is spelled in one place.
constexpr Scene kMainMenuScene{GameViewFactory::kMain, "MainMenuViewController"};
constexpr Scene kAboutScene{GameViewFactory::kMain, "AboutViewController"};
constexpr Scene kIntroScene{GameViewFactory::kMain, "IntroViewController"};
constexpr Scene kCreateCharacterScene{GameViewFactory::kMain, "CreateCharacterViewController"};
constexpr Scene kShopScene{GameViewFactory::kMain, "ShopViewController"};
constexpr Scene kSandboxScene{GameViewFactory::kMain, "SandboxViewController"};
constexpr Scene kFighterCompareScene{GameViewFactory::kGame1, "FighterCompareViewController"};
constexpr Scene kPrizeWheelScene{GameViewFactory::kGame1, "PrizeWheelViewController"};
constexpr Scene kFinanceScene{GameViewFactory::kGame1, "FinanceViewController"};
constexpr Scene kAchievementScene{GameViewFactory::kGame1, "AchievementViewController"};
constexpr Scene kEventScene{GameViewFactory::kGame1, "EventViewController"};
constexpr Scene kLifestyleScene{GameViewFactory::kGame1, "LifestyleViewController"};
constexpr Scene kInvestmentScene{GameViewFactory::kGame1, "InvestmentViewController"};
constexpr Scene kGameShopScene{GameViewFactory::kGame1, "GameShopViewController"};
constexpr Scene kStaffSearchScene{GameViewFactory::kGame1, "StaffSearchViewController"};
constexpr Scene kStaffScene{GameViewFactory::kGame1, "StaffViewController"};
constexpr Scene kMessagesScene{GameViewFactory::kGame2, "MessagesViewController"};
constexpr Scene kAbilityScene{GameViewFactory::kGame2, "AbilityViewController"};
constexpr Scene kEndOfYearScene{GameViewFactory::kGame2, "EndOfYearViewController"};
constexpr Scene kStatsScene{GameViewFactory::kGame2, "StatsViewController"};
constexpr Scene kBoxingScene{GameViewFactory::kGame2, "BoxingViewController"};
constexpr Scene kOpponentScene{GameViewFactory::kGame2, "OpponentViewController"};
constexpr Scene kSpecialScene{GameViewFactory::kGame2, "SpecialViewController"};
constexpr Scene kResultsScene{GameViewFactory::kGame2, "ResultsViewController"};
constexpr Scene kTrainingScene{GameViewFactory::kGame2, "TrainingViewController"};
constexpr Scene kFightScene{GameViewFactory::kFight, "FightViewController"};
constexpr Scene kScorecardScene{GameViewFactory::kFight, "ScorecardViewController"};
constexpr Scene kFightStatsScene{GameViewFactory::kFight, "FightStatsViewController"};
constexpr Scene kPurseScene{GameViewFactory::kFight, "PurseViewController"};
constexpr Scene kBatchPromotePopupScene{GameViewFactory::kPopups, "BatchPromotePopupViewController"};
constexpr Scene kHelpPopupScene{GameViewFactory::kPopups, "HelpPopupViewController"};
constexpr Scene kGenericInfoScene{GameViewFactory::kPopups, "GenericInfoViewController"};
constexpr Scene kProgressScene{GameViewFactory::kPopups, "ProgressViewController"};

// The screen's input role; a screen without it takes no inputs.
ScreenInputs* inputs(const Screen& screen) {
    // A dynamic_cast of a null pointer gives null, so a screen that could not be made is treated
    // like one without the role.
    return dynamic_cast<ScreenInputs*>(screen.get());
}

// Runs `set` on the screen's input role and hands the same screen back, so a builder can stay a
// single expression. If the screen is null or lacks the role, `set` is skipped without a log line,
// and a null screen reaches the caller as null.
template <class Set>
Screen withInputs(Screen screen, Set set) {
    // `set` runs at most once and before this function returns. The builders rely on both: their
    // lambdas capture parameters by reference, and some move those parameters out.
    if (ScreenInputs* in = inputs(screen)) set(*in);
    return screen;
}

// Instantiates a scene and returns it as its concrete popup class, for builders that call setters
// of that class directly. The cast pointer shares ownership with the original; if the cast fails,
// the screen is released here and the caller gets null.
template <class T>
std::shared_ptr<T> popup(const Scene& scene) {
    auto screen = std::dynamic_pointer_cast<T>(GameViewFactory::instantiate(scene));
    // A null from instantiate also ends up here, so a scene that could not be made logs twice: the
    // reason in instantiate, then this line.
    if (!screen) platform::logWarning("%s is not registered as its own class", scene.identifier);
    return screen;
}

// The host the app handed over; screens are all made here, so this is the one place that
// asks it which career is current and hands both to each new screen.
CareerHost*& careerHost() {
    // Returned by reference so that setCareerHost can assign through the same function that
    // readers call. It is null until then, and nothing here owns or deletes the host.
    static CareerHost* host = nullptr;
    return host;
}

// The career a new screen shows; before any career exists there is none to hand over.
std::shared_ptr<UserManager> currentCareer() {
    CareerHost* host = careerHost();
    // Asked again for each screen rather than remembered, so a screen gets the career that is
    // current at the moment it is made.
    return host ? host->career() : nullptr;
}

// Compares the text, not the pointers: equal literals may have different addresses, so a Scene put
// together elsewhere with the same words must still match. Neither member may be null, because
// string_view would read through it.
bool sameScene(const Scene& a, const Scene& b) {
    return std::string_view(a.storyboard) == b.storyboard && std::string_view(a.identifier) == b.identifier;
}

}  // namespace

// The list is built on the first call and shared by reference afterwards. A new scene constant has
// to be added here as well as above, because instantiate refuses a scene that is not listed even
// when its storyboard contains it.
const std::vector<Scene>& GameViewFactory::scenes() {
    static const std::vector<Scene> all{kLoadScene,
                                        kMainMenuScene,
                                        kAboutScene,
                                        kIntroScene,
                                        kCreateCharacterScene,
                                        kShopScene,
                                        kSandboxScene,
                                        kFighterCompareScene,
                                        kPrizeWheelScene,
                                        kFinanceScene,
                                        kAchievementScene,
                                        kEventScene,
                                        kLifestyleScene,
                                        kInvestmentScene,
                                        kGameShopScene,
                                        kStaffSearchScene,
                                        kStaffScene,
                                        kMessagesScene,
                                        kAbilityScene,
                                        kEndOfYearScene,
                                        kStatsScene,
                                        kBoxingScene,
                                        kOpponentScene,
                                        kSpecialScene,
                                        kResultsScene,
                                        kTrainingScene,
                                        kFightScene,
                                        kScorecardScene,
                                        kFightStatsScene,
                                        kPurseScene,
                                        kBatchPromotePopupScene,
                                        kHelpPopupScene,
                                        kGenericInfoScene,
                                        kProgressScene};
    return all;
}

// Every builder that makes a screen ends up here. The list is checked first, then the storyboard
// and scene are looked up, and only a screen that was really made is given its career. That
// happens before the return, so the career is in place before a builder sets its inputs.
Screen GameViewFactory::instantiate(const Scene& scene) {
    const auto& all = scenes();
    // Both parts must match one entry: "ShopViewController" is listed under "Main", so the same
    // identifier paired with "Fight" is refused without opening a storyboard.
    if (std::none_of(all.begin(), all.end(), [&](const Scene& listed) { return sameScene(listed, scene); })) {
        platform::logError("Scene %s of %s is not in the factory's list", scene.identifier, scene.storyboard);
        return nullptr;
    }
    auto board = Storyboard::named(scene.storyboard);
    // A storyboard that cannot be had is folded into the same null as a missing scene, so the
    // warning below covers both cases.
    Screen screen = board ? board->instantiateViewController(scene.identifier) : nullptr;
    if (!screen)
        platform::logWarning("Scene %s is missing from the storyboard %s", scene.identifier,
                             scene.storyboard);
    else if (auto* held = dynamic_cast<ScreenCareer*>(screen.get())) {
        // Either value may be null, the career before one exists and both while no host is set, so
        // a screen with this role has to cope with that. A screen without the role is returned
        // untouched.
        held->setCareer(currentCareer());
        held->setCareerHost(careerHost());
    }
    return screen;
}

void GameViewFactory::setCareerHost(CareerHost* host) {
    // Takes effect for screens made from now on; nothing is passed to those already made, which
    // were given the old pointer. That is why clearing the host here does not reach a screen that
    // is still alive.
    careerHost() = host;
}

// This and the four getters below give the bare storyboard. A screen instantiated from it directly
// skips the list check and the career hand-over that instantiate does.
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
    // Goes by the scene's two names alone and makes no screen, so the career plays no part and
    // this can be called before a host is set.
    return platform::ui::SceneLoader::imageNames(kLoadScene.storyboard, kLoadScene.identifier);
}
// The builders without arguments add nothing to instantiate: the screen comes with its career if
// it has that role, and the result is null when the scene could not be made.
Screen GameViewFactory::mainMenuView() {
    return instantiate(kMainMenuScene);
}
void GameViewFactory::decodeMainMenuImages(std::function<void()> done) {
    // The list of names is an argument, so it is read on the calling thread before the call
    // starts; only the decoding is left to the background.
    platform::ui::Image::decodeInBackground(
        platform::ui::SceneLoader::imageNames(kMainMenuScene.storyboard, kMainMenuScene.identifier),
        std::move(done));
}
Screen GameViewFactory::aboutView() {
    return instantiate(kAboutScene);
}
Screen GameViewFactory::introView() {
    return instantiate(kIntroScene);
}
Screen GameViewFactory::createCharacterView(bool clearDataOnDisplay) {
    return withInputs(instantiate(kCreateCharacterScene),
                      [&](ScreenInputs& in) { in.setClearDataOnDisplay(clearDataOnDisplay); });
}
// The scroll target is passed on as given, without a range check here.
Screen GameViewFactory::shopView(int64_t scrollTo) {
    return withInputs(instantiate(kShopScene), [&](ScreenInputs& in) { in.setScrollTo(scrollTo); });
}
Screen GameViewFactory::sandboxView() {
    return instantiate(kSandboxScene);
}

// --- "Game1" ---
Screen GameViewFactory::fighterCompareWithConfig(std::shared_ptr<FightConfig> fightConfig) {
    // The screen is given a pointer to the caller's own config, not a copy made here. A null
    // config is passed on too, as in the other builders that take one.
    return withInputs(instantiate(kFighterCompareScene),
                      [&](ScreenInputs& in) { in.setFightConfig(fightConfig); });
}
// Both inputs are in place when the builder returns, so the caller cannot show the wheel with only
// one of them set. The reputation is not clamped here.
Screen GameViewFactory::prizeWheelView(bool daily, int32_t reputation) {
    return withInputs(instantiate(kPrizeWheelScene), [&](ScreenInputs& in) {
        in.setDaily(daily);
        in.setReputation(reputation);
    });
}
Screen GameViewFactory::financeView() {
    return instantiate(kFinanceScene);
}
Screen GameViewFactory::achievementView() {
    return instantiate(kAchievementScene);
}
// A null event is handed over as it is; the builder puts nothing in its place.
Screen GameViewFactory::eventView(std::shared_ptr<Event> event) {
    return withInputs(instantiate(kEventScene), [&](ScreenInputs& in) { in.setEvent(event); });
}
Screen GameViewFactory::lifestyleView() {
    return instantiate(kLifestyleScene);
}
Screen GameViewFactory::investmentView() {
    return instantiate(kInvestmentScene);
}
Screen GameViewFactory::gameShopView() {
    return instantiate(kGameShopScene);
}
Screen GameViewFactory::staffSearchView() {
    return instantiate(kStaffSearchScene);
}
Screen GameViewFactory::staffView() {
    return instantiate(kStaffScene);
}

// --- "Game2" ---
Screen GameViewFactory::messagesView() {
    return instantiate(kMessagesScene);
}
Screen GameViewFactory::abilityView() {
    return instantiate(kAbilityScene);
}
Screen GameViewFactory::endOfYearView() {
    return instantiate(kEndOfYearScene);
}
Screen GameViewFactory::statsView() {
    return instantiate(kStatsScene);
}
Screen GameViewFactory::boxingView() {
    return instantiate(kBoxingScene);
}
Screen GameViewFactory::opponentView(std::shared_ptr<FightConfig> fightConfig) {
    return withInputs(instantiate(kOpponentScene), [&](ScreenInputs& in) { in.setFightConfig(fightConfig); });
}
Screen GameViewFactory::specialView(std::shared_ptr<SpecialAbility> selectedSpecial) {
    return withInputs(instantiate(kSpecialScene),
                      [&](ScreenInputs& in) { in.setSelectedSpecial(selectedSpecial); });
}
Screen GameViewFactory::resultsView(std::vector<std::shared_ptr<Result>> results) {
    // The list is moved rather than copied, which is sound because the lambda runs at most once.
    // If the screen is missing, the list is simply dropped with the parameter.
    return withInputs(instantiate(kResultsScene),
                      [&](ScreenInputs& in) { in.setResults(std::move(results)); });
}
Screen GameViewFactory::trainingView() {
    return instantiate(kTrainingScene);
}

// --- "Fight" ---
Screen GameViewFactory::fightViewWithConfig(std::shared_ptr<FightConfig> fightConfig) {
    return withInputs(instantiate(kFightScene), [&](ScreenInputs& in) { in.setFightConfig(fightConfig); });
}
Screen GameViewFactory::scorecardViewWithConfig(std::shared_ptr<FightConfig> fightConfig,
                                                std::shared_ptr<FightStats> fightStats) {
    // The stats go in before the config, the reverse of the parameter order. Keep it that way,
    // since the builders promise a fixed order of inputs.
    return withInputs(instantiate(kScorecardScene), [&](ScreenInputs& in) {
        in.setFightStats(fightStats);
        in.setFightConfig(fightConfig);
    });
}
Screen GameViewFactory::fightStatsWithConfig(std::shared_ptr<FightConfig> fightConfig,
                                             std::shared_ptr<FightStats> stats) {
    // The same two inputs in the same order as for the scorecard; only the scene differs.
    return withInputs(instantiate(kFightStatsScene), [&](ScreenInputs& in) {
        in.setFightStats(stats);
        in.setFightConfig(fightConfig);
    });
}
Screen GameViewFactory::purseViewWithConfig(std::shared_ptr<FightConfig> fightConfig, bool showChamp,
                                            bool isEvent) {
    // Here the config goes in first and the two flags follow, unlike the two builders above, which
    // begin with the stats.
    return withInputs(instantiate(kPurseScene), [&](ScreenInputs& in) {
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
    auto help = popup<HelpPopupViewController>(kHelpPopupScene);
    // Callers have to check for null before presenting the popup. The reason has been logged by
    // then, and the block is dropped without being called.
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
    auto help = popup<HelpPopupViewController>(kHelpPopupScene);
    if (!help) return help;
    // Loads the view first, as popupHelpWithKey does, so that the outlets are there when the
    // setters run.
    help->view();
    // No key and no "don't show again" panel are what set this popup apart from popupHelpWithKey.
    // The key is cleared with nullopt, so it is absent and not merely an empty text.
    help->setHelpKey(std::nullopt);
    help->setMessage(message);
    help->setShowDontShowAgainPanel(false);
    help->setCompleteBlock(std::move(completeBlock));
    return help;
}

std::shared_ptr<GenericInfoViewController> GameViewFactory::popupDialogWithMessage(const std::string& message,
                                                                                   Block okBlock) {
    auto info = popup<GenericInfoViewController>(kGenericInfoScene);
    if (!info) return info;
    // The view is not asked for here, unlike in the help popups, so these setters run without this
    // builder having loaded the outlets.
    info->setBtnType(GenericInfoViewController::kOkButton);
    info->setMessage(message);
    info->setOkBlock(std::move(okBlock));
    // Only the OK block is filled, to match the button type. Calling an empty std::function
    // throws, so the button type and the blocks must be changed together.
    info->setYesBlock({});
    info->setNoBlock({});
    return info;
}

std::shared_ptr<GenericInfoViewController> GameViewFactory::popupQuestionWithMessage(
    const std::string& message, Block yesBlock, Block noBlock) {
    auto info = popup<GenericInfoViewController>(kGenericInfoScene);
    if (!info) return info;
    // The mirror of popupDialogWithMessage: the same scene and class, with the yes and no blocks
    // filled and the OK block left empty.
    info->setBtnType(GenericInfoViewController::kYesNoButtons);
    info->setMessage(message);
    info->setOkBlock({});
    info->setYesBlock(std::move(yesBlock));
    info->setNoBlock(std::move(noBlock));
    return info;
}

std::shared_ptr<ProgressViewController> GameViewFactory::popupProgressWithTitle(
    const std::string& title, bool useMainThread, float duration, Block workloadBlock, Block completedBlock) {
    auto progress = popup<ProgressViewController>(kProgressScene);
    if (!progress) return progress;
    progress->setTitleString(title);
    progress->setUseMainThead(useMainThread);
    progress->setMinBarTime(duration);
    // Neither block is run here. Both are moved into the controller, so whatever they capture has
    // to stay valid after this builder returns.
    progress->setWorkloadBlock(std::move(workloadBlock));
    progress->setCompletedBlock(std::move(completedBlock));
    return progress;
}

Screen GameViewFactory::popupBatchPromoteWithAbilityKey(const std::string& abilityKey, Block yesBlock,
                                                        Block noBlock) {
    // Unlike the other popups this one is filled through ScreenInputs, so it comes back as a plain
    // ScreenPtr and not as its own class. If the role is absent, the key and both blocks are
    // dropped without a log line, because withInputs reports nothing. Moving the blocks out of the
    // lambda relies on its running at most once.
    return withInputs(instantiate(kBatchPromotePopupScene), [&](ScreenInputs& in) {
        in.setAbilityKey(abilityKey);
        in.setYesBlock(std::move(yesBlock));
        in.setNoBlock(std::move(noBlock));
    });
}

}  // namespace velmora
