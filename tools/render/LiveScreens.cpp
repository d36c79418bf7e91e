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
#include "events/EventCatalogue.h"
#include "foundation/LanguageHelper.h"
#include "foundation/ServerDateSession.h"
#include "platform/random/RandomSource.h"
#include "platform/runloop/RunLoop.h"
#include "platform/ui/Control.h"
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

ScreenPtr sampleEvent() { return GameViewFactory::eventView(EventCatalogue::build(kSampleEventType, std::nullopt)); }

// The sample event answered with its first answer once the answers have come in, so the
// outcome panel shows.
ScreenPtr answeredEvent() {
    ScreenPtr screen = sampleEvent();
    platform::RunLoop::main().dispatchAfter(1.5, [weak = std::weak_ptr(screen)] {
        auto shown = weak.lock();
        if (auto* answer = shown ? shown->outlet<platform::ui::Control>("btnResp1") : nullptr)
            answer->sendActions(platform::ui::kTouchUpInside);
    });
    return screen;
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
        {"event", sampleEvent, {}},
        {"event-outcome", answeredEvent, {}},
        {"end-of-year", F::endOfYearView, {}},
        {"hub", F::boxingView, {}},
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
