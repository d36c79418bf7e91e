// The live screens: career start-up and a table of the screens the tool can show.
#include "tools/render/LiveScreens.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "career/AvatarBuilder.h"
#include "career/BoxingPerson.h"
#include "career/CountryFactory.h"
#include "career/DataManager.h"
#include "career/GameData.h"
#include "career/GameFactory.h"
#include "career/NameBuilder.h"
#include "career/UserBoxer.h"
#include "career/UserManager.h"
#include "events/EventCatalogue.h"
#include "fight/HeadlessBout.h"
#include "fight/ProFightConfig.h"
#include "fight/Result.h"
#include "foundation/GameOptions.h"
#include "foundation/LanguageHelper.h"
#include "foundation/ServerDateSession.h"
#include "game/GameRegistration.h"
#include "platform/random/RandomSource.h"
#include "platform/runloop/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "shell/GameViewFactory.h"
#include "shell/RKViewController.h"
#include "shell/gallery/GalleryViewController.h"
#include "shell/popups/GenericInfoViewController.h"
#include "shell/popups/HelpPopupViewController.h"
#include "shell/popups/ProgressViewController.h"

namespace velmora::render {
namespace {

using platform::ui::ViewController;
using ScreenPtr = std::shared_ptr<ViewController>;

struct LiveScreen {
    const char* name;
    std::function<ScreenPtr()> screen;
    std::function<ScreenPtr()> popup;  // shown over the screen when set
};

ScreenPtr galleryWithEffects() {
    auto gallery = std::make_shared<GalleryViewController>();
    platform::RunLoop::main().post([weak = std::weak_ptr(gallery)] {  // once its view is in the window
        if (auto shown = weak.lock()) shown->startEffects();
    });
    return gallery;
}

// The event screen's sample: the charity request, a short event with two answers.
constexpr uint64_t kSampleEventType = 7;

// Around the bout: a ladder fight against the boxer one place above the player, fought out
// headlessly when a screen needs its record; help panels marked as seen so the screens show.
std::shared_ptr<FightConfig> liveProFight() {
    for (const char* help : {"HELP_POPUP_OPPONENT_CHAMP", "HELP_POPUP_OPPONENT_EVENT",
                             "HELP_POPUP_COMPARE_FIGHTERS", "HELP_POPUP_RESULTS"})
        GameOptions::shownHelp(help);
    auto config = std::make_shared<ProFightConfig>();
    const auto player = GameFactory::sharedUserManager().userBoxer();
    const auto boxers = config->getOpponents();
    auto it = std::find(boxers.begin(), boxers.end(), std::static_pointer_cast<BoxingPerson>(player));
    auto opponent = it == boxers.begin() || it == boxers.end() ? boxers.front() : *(it - 1);
    config->setFight(opponent, player, config->getWinRewards(*opponent));
    return config;
}

struct LiveBout {
    std::shared_ptr<FightConfig> config;
    std::shared_ptr<FightStats> stats;
};

LiveBout liveBout() {
    LiveBout bout{liveProFight(), nullptr};
    HeadlessBoutOptions options;
    options.settle = false;
    HeadlessBout headless(bout.config, options);
    headless.run();
    bout.stats = std::make_shared<FightStats>(*headless.session()->fightStats());
    return bout;
}

ScreenPtr livePurse() {
    LiveBout bout = liveBout();
    bout.config->setResult(bout.config->getUserFighter(), FightCause::KO);
    bout.config->recordFight(*bout.stats);
    bout.config->fightOver();
    return GameViewFactory::purseViewWithConfig(bout.config, true, false);
}

ScreenPtr liveResults() {
    auto& data = *GameFactory::sharedUserManager().gameData();
    std::vector<std::shared_ptr<Result>> results;
    for (uint64_t c : {0, 6, 7}) {
        const auto& boxers = *data.getBoxersForClassification(c);
        for (size_t i = 0; i + 1 < boxers.size() && i < 4; i += 2)
            results.push_back(
                std::make_shared<Result>(c, boxers[i], boxers[i + 1], i == 2 ? 0 : (i ? -1 : 1), 2 + i / 2));
    }
    return GameViewFactory::resultsView(results);
}

const std::vector<LiveScreen>& liveScreens() {
    using F = GameViewFactory;
    static const std::vector<LiveScreen> screens = {
        {"gallery", galleryWithEffects, {}},
        {"title", F::mainMenuView, {}},
        {"intro", F::introView, {}},
        {"about", F::aboutView, {}},
        {"new-career", [] { return F::createCharacterView(true); }, {}},  // as the intro opens it
        {"sandbox", F::sandboxView, {}},
        {"inbox", F::messagesView, {}},
        {"event", [] { return F::eventView(EventCatalogue::build(kSampleEventType, std::nullopt)); }, {}},
        {"end-of-year", F::endOfYearView, {}},
        {"hub", F::boxingView, {}},
        {"opponents", [] { return F::opponentView(liveProFight()); }, {}},
        {"compare", [] { return F::fighterCompareWithConfig(liveProFight()); }, {}},
        {"scorecard",
         [] {
             LiveBout bout = liveBout();
             return F::scorecardViewWithConfig(bout.config, bout.stats);
         },
         {}},
        {"fight-stats",
         [] {
             LiveBout bout = liveBout();
             if (!bout.config->hasResult()) bout.config->recordDecision(*bout.stats);
             return F::fightStatsWithConfig(bout.config, bout.stats);
         },
         {}},
        {"purse", livePurse, {}},
        {"results", liveResults, {}},
        {"popup-dialog", F::mainMenuView,
         [] { return F::popupDialogWithMessage(LanguageHelper::get("Achieve_GameCentreProbDesc"), {}); }},
        {"popup-question", F::mainMenuView,
         [] { return F::popupQuestionWithMessage(LanguageHelper::get("Help_BatchPromote"), {}, {}); }},
        {"popup-help", F::mainMenuView,
         [] { return F::popupHelpWithKey("Help_Staff", LanguageHelper::get("Help_Staff"), true, {}); }},
        {"popup-progress", F::mainMenuView,
         [] { return F::popupProgressWithTitle(LanguageHelper::get("MiscPleaseWait"), true, 4, {}, {}); }},
    };
    return screens;
}

}  // namespace

void startLiveCareer() {
    platform::RandomSource::game().seed(5);
    platform::RandomSource::cosmetic().seed(9);
    LanguageHelper::setLanguage(0);
    ServerDateSession::setTimeSource([] { return std::optional<Date>(); });  // no network
    GameRegistration::registerAll();
    NameBuilder::sharedInstance().preLoad(false);
    CountryFactory::sharedInstance().preLoad();
    GameFactory::sharedDataManager().loadData();
    GameFactory::sharedUserManager().newGame("Sam", "Taylor", "GBR",
                                             AvatarBuilder::buildAvatarFace(1, 2, 3, 3, 1, 2, 4, 4, 9, 0));
}

std::vector<std::string> liveScreenNames() {
    std::vector<std::string> names;
    for (const auto& s : liveScreens()) names.push_back(s.name);
    return names;
}

std::shared_ptr<platform::ui::Window> showLiveScreen(const std::string& name, double seconds) {
    for (const auto& live : liveScreens()) {
        if (name != live.name) continue;
        ScreenPtr screen = live.screen();
        if (!screen) return nullptr;
        auto navigation = std::make_shared<platform::ui::NavigationController>();
        navigation->setViewControllers({screen}, false);
        auto window = std::make_shared<platform::ui::Window>();
        window->setRootViewController(navigation);
        window->layoutNow();
        if (live.popup) {
            platform::RunLoop::main().advance(seconds);
            if (auto* rk = dynamic_cast<RKViewController*>(screen.get())) rk->displayPopup(live.popup());
        }
        platform::RunLoop::main().advance(seconds);
        window->layoutNow();
        return window;
    }
    return nullptr;
}

}  // namespace velmora::render
