// The one place where screens and popups are made: each builder loads its storyboard,
// instantiates the scene whose identifier is the screen's class name, hands it the current
// career and sets the screen's inputs, in a fixed order, before its view loads. It never shows anything:
// callers push a screen with RKViewController::vcShow or present a popup with displayPopup.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Storyboard.h"

namespace velmora {

class CareerHost;
class Event;
class FightConfig;
class FightStats;
class GenericInfoViewController;
class HelpPopupViewController;
class ProgressViewController;
class Result;
class SpecialAbility;

class GameViewFactory {
public:
    using ScreenPtr = std::shared_ptr<platform::ui::ViewController>;
    using Block = std::function<void()>;

    static constexpr const char* kMain = "Main";
    static constexpr const char* kGame1 = "Game1";
    static constexpr const char* kGame2 = "Game2";
    static constexpr const char* kPopups = "Popups";
    static constexpr const char* kFight = "Fight";

    // A scene the factory reads: its storyboard and identifier (the screen's class name).
    struct Scene {
        const char* storyboard;
        const char* identifier;
    };
    // Every scene the builders read. The factory builds no other, so a test can hold the
    // start-up check of the resources folder to covering each of them.
    static const std::vector<Scene>& scenes();

    // The host whose career every screen made from now on is handed, with the host itself;
    // the app sets it at launch and clears it (nullptr) before the host goes.
    static void setCareerHost(CareerHost* host);

    static std::shared_ptr<const platform::ui::Storyboard> getStoryboardMain();
    static std::shared_ptr<const platform::ui::Storyboard> getStoryboardGame1();
    static std::shared_ptr<const platform::ui::Storyboard> getStoryboardGame2();
    static std::shared_ptr<const platform::ui::Storyboard> getStoryboardPopups();
    static std::shared_ptr<const platform::ui::Storyboard> getStoryboardFight();

    // --- "Main" ---
    // The pictures of the loading screen, the first one the window shows.
    static std::vector<std::string> loadingImageNames();
    static ScreenPtr mainMenuView();
    // Decodes the title screen's pictures in the background; `done` runs on the main queue.
    static void decodeMainMenuImages(std::function<void()> done);
    static ScreenPtr aboutView();
    static ScreenPtr introView();
    static ScreenPtr createCharacterView(bool clearDataOnDisplay);
    static ScreenPtr shopView(int64_t scrollTo);
    static ScreenPtr sandboxView();
    // --- "Game1" ---
    static ScreenPtr fighterCompareWithConfig(std::shared_ptr<FightConfig> fightConfig);
    static ScreenPtr prizeWheelView(bool daily, int32_t reputation);
    static ScreenPtr financeView();
    static ScreenPtr achievementView();
    static ScreenPtr eventView(std::shared_ptr<Event> event);
    static ScreenPtr lifestyleView();
    static ScreenPtr investmentView();
    static ScreenPtr gameShopView();
    static ScreenPtr staffSearchView();
    static ScreenPtr staffView();
    // --- "Game2" ---
    static ScreenPtr messagesView();
    static ScreenPtr abilityView();
    static ScreenPtr endOfYearView();
    static ScreenPtr statsView();
    static ScreenPtr boxingView();
    static ScreenPtr opponentView(std::shared_ptr<FightConfig> fightConfig);
    static ScreenPtr specialView(std::shared_ptr<SpecialAbility> selectedSpecial);
    static ScreenPtr resultsView(std::vector<std::shared_ptr<Result>> results);
    static ScreenPtr trainingView();
    // --- "Fight" ---
    static ScreenPtr fightViewWithConfig(std::shared_ptr<FightConfig> fightConfig);
    static ScreenPtr scorecardViewWithConfig(std::shared_ptr<FightConfig> fightConfig,
                                             std::shared_ptr<FightStats> fightStats);
    static ScreenPtr fightStatsWithConfig(std::shared_ptr<FightConfig> fightConfig,
                                          std::shared_ptr<FightStats> stats);
    static ScreenPtr purseViewWithConfig(std::shared_ptr<FightConfig> fightConfig, bool showChamp,
                                         bool isEvent);
    // --- "Popups" ---
    static std::shared_ptr<HelpPopupViewController> popupHelpWithKey(const std::string& helpKey,
                                                                     const std::string& message,
                                                                     bool showDontShow, Block completeBlock);
    static std::shared_ptr<HelpPopupViewController> popupCustomHelpWithMessage(const std::string& message,
                                                                               Block completeBlock);
    static std::shared_ptr<GenericInfoViewController> popupDialogWithMessage(const std::string& message,
                                                                             Block okBlock);
    static std::shared_ptr<GenericInfoViewController> popupQuestionWithMessage(const std::string& message,
                                                                               Block yesBlock, Block noBlock);
    static std::shared_ptr<ProgressViewController> popupProgressWithTitle(const std::string& title,
                                                                          bool useMainThread, float duration,
                                                                          Block workloadBlock,
                                                                          Block completedBlock);
    static ScreenPtr popupBatchPromoteWithAbilityKey(const std::string& abilityKey, Block yesBlock,
                                                     Block noBlock);

    // The scene, instantiated and holding the current career (none before a career exists);
    // nullptr (and a log line) when it is missing from the storyboard or not one of scenes().
    static ScreenPtr instantiate(const Scene& scene);
};

}  // namespace velmora
