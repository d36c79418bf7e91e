#include "tools/measure/MeasureSession.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <numbers>

#include "BundleManifest.h"
#include "bench/support/PeakMemory.h"
#include "career/GameFactory.h"
#include "career/UserManager.h"
#include "career/UserSeason.h"
#include "career/UserSettings.h"
#include "fight/SeededBouts.h"
#include "fightscreens/FightViewController.h"
#include "foundation/GameOptions.h"
#include "game/GameRegistration.h"
#include "platform/files/Paths.h"
#include "platform/notify/DesktopNotificationService.h"
#include "platform/notify/LocalNotifications.h"
#include "platform/process/HeapPolicy.h"
#include "platform/random/RandomSource.h"
#include "platform/ui/ImagePrefetch.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewAnimator.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/sdl/SdlBackend.h"
#include "shell/AppDelegate.h"
#include "shell/BundleSumsCheck.h"
#include "shell/GameViewFactory.h"
#include "tools/measure/FigureTable.h"
#include "tools/measure/MeasurePlan.h"

namespace velmora::measure {

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kIdleSeconds = 5;
constexpr double kSettleSeconds = 3;
constexpr double kAnimationSeconds = 3;
// The bout is measured after its entrance, the round picture and the first bell.
constexpr double kBoutLeadInSeconds = 3;
constexpr double kBoutSeconds = 10;
constexpr uint64_t kBoutSeed = 2024;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

MeasureSession::MeasureSession(bool software, const std::filesystem::path& home, std::FILE* out) : out_(out) {
    platform::Paths::overrideDocuments(home);
    // Over the environment too: this column must be the software renderer's.
    if (software) SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
}

MeasureSession::~MeasureSession() = default;

void MeasureSession::record(const char* key, double value) {
    FigureTable::write(out_, key, value);
}

int MeasureSession::run(Kind kind) {
    // The launch is timed on a returning player's start; a first start also unpacks the name
    // lists in the background meanwhile.
    if (!launch(kind == Kind::ReturningPlayer)) return 1;
    if (kind == Kind::FirstStart) return newCareer() ? 0 : 1;
    titleScreen();
    if (!continueCareer()) return 1;
    inbox();
    rewardWheels();
    bout();
    quitGame();
    return 0;
}

bool MeasureSession::launch(bool timed) {
    platform::HeapPolicy::install();  // as the game's own start does
    platform::ui::SdlBackend::install();
    // The loading screen's pictures decode while the window opens, as the game's own start does.
    platform::ui::ImagePrefetch loadingPictures(GameViewFactory::loadingImageNames());
    app_ = std::make_unique<platform::ui::SdlApplication>();
    if (!app_->isOpen()) {
        std::fputs("velmora_measure: no display (run it through tools/measure/measure.sh)\n", stderr);
        return false;
    }
    window_ = std::make_unique<MeasureWindow>(*app_);
    GameRegistration::registerAll();
    platform::LocalNotifications::shared().deliverThrough(
        std::make_shared<platform::DesktopNotificationService>());
    FigureTable::writeRenderer(out_, app_->rendererName());

    delegate_ = std::make_unique<AppDelegate>(careers_);
    const auto start = Clock::now();
    // As the game's own start does: the bundle's sums are taken while the loading screen draws.
    BundleSumsCheck::atLaunch(platform::Paths::resources(), kBundleManifest,
                              [this](const std::string& problem) {
                                  std::fputs(problem.c_str(), stderr);
                                  app_->quit();
                              });
    delegate_->didFinishLaunching(app_->window());
    const double call = msSince(start);
    const double frames = window_->runFor(kSettleSeconds);
    if (timed) {
        record("launch_call", call);
        record("launch_frame", frames);
    }
    return true;
}

void MeasureSession::titleScreen() {
    record("title_cpu", window_->cpuPercentWhileIdle(kIdleSeconds));
    record("title_allocs", window_->allocationsPerStillFrame());

    // A square turning on the title screen without end.
    if (platform::ui::ViewController* top = window_->top()) {
        auto square = std::make_shared<platform::ui::View>(platform::Rect{{20, 20}, {40, 40}});
        square->setBackgroundColour(platform::colours::orange);
        top->view().addSubview(square);
        platform::ui::ViewAnimator::animate(1.0, 0, platform::ui::kAnimationRepeat, [&] {
            square->setTransform(platform::ui::AffineTransform::makeRotation(std::numbers::pi));
        });
        window_->runFor(0.5);
        record("menu_fps", window_->paceFor(kAnimationSeconds).fps);
        square->removeFromSuperview();
    }
    window_->runFor(0.5);

    record("option_frame",
           window_->longestFrameAround([] { GameOptions::setSound(!GameOptions::isSound()); }));
    window_->longestFrameAround([] { GameOptions::setSound(!GameOptions::isSound()); });
    record("title_memory", bench::peakMemoryMiB());
}

bool MeasureSession::continueCareer() {
    platform::ui::ViewController* title = window_->top();
    window_->postTap("btnContinueGame");
    // The title fades out, then one turn loads the career and opens the inbox.
    const double opening =
        window_->runUntil([&] { return window_->top() != title; }, MeasureWindow::kLongestWaitSeconds);
    record("continue_frame", std::max(opening, window_->runFor(kSettleSeconds)));
    const UserSeason* season = careers_.userManager().userSeason().get();
    if (!season || season->getWeeksPlayed() < MeasurePlan::kSeasons * UserSeason::kWeeksPerYear) {
        std::fputs("velmora_measure: Continue did not bring back the ten-season career\n", stderr);
        return false;
    }
    record("inbox_memory", bench::peakMemoryMiB());
    return true;
}

void MeasureSession::inbox() {
    record("inbox_cpu", window_->cpuPercentWhileIdle(kIdleSeconds));
    record("save_frame", window_->longestFrameAround([this] { careers_.root().saveAll(); }));
    window_->pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    record("focus_frame", window_->runFor(1));
    window_->pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    window_->runFor(0.5);
}

// The reward wheels' hub, its two countdowns running, shown and then with the window
// minimised: nothing there moves but the countdowns' seconds.
void MeasureSession::rewardWheels() {
    auto* navigation = window_->navigation();
    if (!navigation) return;
    navigation->pushViewController(GameViewFactory::gameShopView(), false);
    window_->runFor(kSettleSeconds);
    record("wheels_cpu", window_->cpuPercentWhileIdle(kIdleSeconds));
    window_->pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    window_->runFor(0.5);
    record("minimised_cpu", window_->cpuPercentWhileIdle(kIdleSeconds));
    window_->pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    window_->runFor(0.5);
    navigation->popViewController(false);
    window_->runFor(0.5);
}

void MeasureSession::bout() {
    auto* navigation = window_->navigation();
    if (!navigation) return;
    careers_.userManager().userSettings()->setFightAuto(true);
    for (const char* help : {FightViewController::kHelpFight, FightViewController::kHelpFightAuto,
                             FightViewController::kHelpFightSpecial})
        GameOptions::shownHelp(help);
    platform::RandomSource::game().seed(kBoutSeed);
    platform::RandomSource::cosmetic().seed(kBoutSeed);
    navigation->pushViewController(GameViewFactory::fightViewWithConfig(SeededBouts::bout(40, 40, 1)), false);
    window_->runFor(kBoutLeadInSeconds);
    const MeasureWindow::Pace pace = window_->paceFor(kBoutSeconds);
    record("bout_fps", pace.fps);
    record("bout_frame", pace.longestMs);
    navigation->popViewController(false);
    window_->runFor(0.5);
}

void MeasureSession::quitGame() {
    const double lastFrames = window_->quit();
    const auto start = Clock::now();
    delegate_->applicationWindowWillClose();
    record("quit_frame", std::max(lastFrames, msSince(start)));
}

// A new career as a player makes one: the title screen's new game, the intro's Start (the
// old career wiped behind the please-wait bar, then the form opens) and the filled-in form's
// Next (the new career made behind the bar, then the inbox opens).
bool MeasureSession::newCareer() {
    window_->longestFrameAfterTap("btnNewGame", 1.0);
    const MeasureWindow::WaitFrames start = window_->waitFramesAfterTap("btnNext");
    window_->typeInto("txtFirstName", "Sam");
    window_->typeInto("txtSurname", "Taylor");
    window_->tapCountryRow("GBR");
    window_->runFor(0.3);
    const MeasureWindow::WaitFrames next = window_->waitFramesAfterTap("btnNext");
    if (!start.done || !next.done) {
        std::fputs("velmora_measure: the new career did not reach the inbox\n", stderr);
        return false;
    }
    record("start_bar", start.underBar);
    record("start_open", start.afterBar);
    record("next_bar", next.underBar);
    record("next_open", next.afterBar);
    delegate_->applicationWindowWillClose();
    return true;
}

}  // namespace velmora::measure
