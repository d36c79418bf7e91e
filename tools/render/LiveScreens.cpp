// The live screens: career start-up and a table of the screens the tool can show.
#include "tools/render/LiveScreens.h"

#include <functional>
#include <optional>

#include "career/AvatarBuilder.h"
#include "career/CountryFactory.h"
#include "career/DataManager.h"
#include "career/GameFactory.h"
#include "career/NameBuilder.h"
#include "career/UserManager.h"
#include "game/GameRegistration.h"
#include "career/GameData.h"
#include "career/UserBoxer.h"
#include "career/UserSettings.h"
#include "events/EventCatalogue.h"
#include "fight/ProFightConfig.h"
#include "fightscreens/FightViewController.h"
#include "foundation/GameOptions.h"
#include "foundation/LanguageHelper.h"
#include "foundation/ServerDateSession.h"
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

// A ladder fight against the player's neighbour on the roster, the player fighting on
// auto-play; `afterBell` runs on the screen once the first bell has rung (2.0 s), e.g. to
// floor the opponent for the count.
ScreenPtr liveFight(std::function<void(FightViewController&)> afterBell = {}) {
    auto& career = GameFactory::sharedUserManager();
    career.userSettings()->setFightAuto(true);
    for (const char* key : {FightViewController::kHelpFight, FightViewController::kHelpFightAuto,
                            FightViewController::kHelpFightSpecial})
        GameOptions::shownHelp(key);
    auto config = std::make_shared<ProFightConfig>();
    const auto& roster = *career.gameData()->getBoxersForClassification(career.userBoxer()->boxingClass());
    const int64_t me = career.gameData()->getUserIndex();
    auto opponent = roster[static_cast<size_t>(me > 0 ? me - 1 : me + 1)];
    config->setFight(opponent, career.userBoxer(), config->getWinRewards(*opponent));
    auto screen = GameViewFactory::fightViewWithConfig(config);
    if (afterBell)
        platform::RunLoop::main().dispatchAfter(2.05, [weak = std::weak_ptr(screen), afterBell] {
            if (auto fight = std::dynamic_pointer_cast<FightViewController>(weak.lock())) afterBell(*fight);
        });
    return screen;
}

// The opponent goes down after a heavy blow (for good when `out`) as the first bell has rung.
void floorOpponent(FightViewController& fight, bool out) {
    if (!fight.session()) return;
    Fighter& cpu = fight.session()->cpuFighter();
    cpu.defense().removeDamage(cpu.defense().damage() * (out ? 2.0f : 0.7f));
    fight.refreshLeftDamageBar();
    fight.refreshRightDamageBar();
    fight.session()->handleKnockdown(cpu);
}

// The event screen's sample: the charity request, a short event with two answers.
constexpr uint64_t kSampleEventType = 7;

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
        {"fight", [] { return liveFight(); }, {}},  // --time 0.8: the entrance; 8: mid-round
        {"fight-count", [] { return liveFight([](FightViewController& f) { floorOpponent(f, false); }); }, {}},
        {"fight-end", [] { return liveFight([](FightViewController& f) { floorOpponent(f, true); }); }, {}},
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
