// velmora_measure: runs the real game in a real window (started by measure.sh under a
// virtual display, with SDL's software renderer) and prints how good a desktop citizen it is:
//   - CPU use while the title screen and the inbox stand still,
//   - frames per second while an animation runs on the menu,
//   - heap allocations per frame when the still title screen is redrawn,
//   - the longest main-thread frame during launch, an option change, a new career started
//     through the intro and the new-career form, focus loss with a ten-season career, a save,
//     and quitting.
// The game keeps its files in a temporary folder, so a player's own career is untouched.
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <string_view>

#include "bench/support/AllocationCounter.h"
#include "career/AvatarBuilder.h"
#include "career/CountryFactory.h"
#include "career/DataManager.h"
#include "career/GameFactory.h"
#include "career/NameBuilder.h"
#include "career/UserManager.h"
#include "career/UserSeason.h"
#include "foundation/GameOptions.h"
#include "game/GameRegistration.h"
#include "platform/files/Paths.h"
#include "platform/notify/DesktopNotificationService.h"
#include "platform/notify/LocalNotifications.h"
#include "platform/runloop/RunLoop.h"
#include "platform/ui/ImagePrefetch.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewAnimator.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/sdl/SdlApplication.h"
#include "platform/ui/sdl/SdlBackend.h"
#include "shell/AppDelegate.h"
#include "shell/GameViewFactory.h"
#include "shell/popups/ProgressViewController.h"

namespace {

using namespace velmora;
using platform::RunLoop;
using platform::ui::SdlApplication;
using Clock = std::chrono::steady_clock;

constexpr double kIdleSeconds = 5;
constexpr double kSettleSeconds = 3;
constexpr double kAnimationSeconds = 3;
constexpr int kSeasons = 10;
constexpr double kFrameBudgetMs = 1000.0 / 60;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs the frame loop for `seconds` of wall time; returns the longest turn's work in ms.
double runFor(SdlApplication& app, double seconds) {
    // A still game sleeps until something happens: this wakes it when the time is up.
    RunLoop::main().dispatchAfter(seconds, [] {});
    const auto start = Clock::now();
    double longest = 0;
    while (secondsSince(start) < seconds && app.frame())
        longest = std::max(longest, app.lastTurnWorkSeconds() * 1000);
    return longest;
}

// Runs `step` inside a turn of the loop (as a tap's handler would) and then the loop for
// `seconds`; returns the longest turn's work in ms.
double longestFrameAround(SdlApplication& app, std::function<void()> step, double seconds = 1) {
    RunLoop::main().post(std::move(step));
    return runFor(app, seconds);
}

void pushWindowEvent(SDL_WindowEventID kind) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(kind);
    event.window.windowID = 1;
    SDL_PushEvent(&event);
}

const Clock::time_point gStart = Clock::now();

void report(const char* what, double value, const char* unit, const char* goal) {
    std::printf("%-58s %10.2f %-4s (goal %s)  [at %.0f s]\n", what, value, unit, goal, secondsSince(gStart));
    std::fflush(stdout);
}

// The share of one core the process used while the loop ran on its own.
double cpuPercentWhileIdle(SdlApplication& app) {
    const double cpuBefore = cpuSeconds();
    const auto start = Clock::now();
    runFor(app, kIdleSeconds);
    return 100 * (cpuSeconds() - cpuBefore) / secondsSince(start);
}

platform::ui::NavigationController* navigation(SdlApplication& app) {
    return dynamic_cast<platform::ui::NavigationController*>(app.window().rootViewController());
}

// Frames drawn per second while a square turns on the top screen without end.
double fpsWhileAnimating(SdlApplication& app) {
    platform::ui::ViewController* top = app.window().topController();
    if (!top) return 0;
    auto square = std::make_shared<platform::ui::View>(platform::Rect{{20, 20}, {40, 40}});
    square->setBackgroundColour(platform::colours::orange);
    top->view().addSubview(square);
    platform::ui::ViewAnimator::animate(1.0, 0, platform::ui::kAnimationRepeat, [&] {
        square->setTransform(platform::ui::AffineTransform::makeRotation(std::numbers::pi));
    });
    runFor(app, 0.5);
    const uint64_t before = app.framesDrawn();
    const auto start = Clock::now();
    runFor(app, kAnimationSeconds);
    const double fps = static_cast<double>(app.framesDrawn() - before) / secondsSince(start);
    square->removeFromSuperview();
    return fps;
}

// Heap allocations per redraw of the still screen shown now.
double allocationsPerStillFrame(SdlApplication& app) {
    constexpr int kFrames = 120;
    uint64_t allocations = 0;
    for (int i = 0; i < kFrames; ++i) {
        app.window().markNeedsDisplay();
        const uint64_t before = bench::allocationCount();
        app.frame();
        allocations += bench::allocationCount() - before;
    }
    return static_cast<double>(allocations) / kFrames;
}

// Taps the outlet inside a turn of the loop, as a real tap would land, then runs the loop for
// `seconds`; returns the longest turn's work in ms.
double longestFrameAfterTap(SdlApplication& app, const std::string& outlet, double seconds) {
    return longestFrameAround(
        app, [&app, outlet] { platform::ui::TouchSimulator(app.window()).tapOutlet(outlet); }, seconds);
}

void typeInto(SdlApplication& app, const std::string& outlet, std::string_view text) {
    platform::ui::TouchSimulator(app.window()).tapOutlet(outlet);
    app.window().insertText(text);
    app.window().returnKey();
}

void tapCountryRow(SdlApplication& app, const std::string& code) {
    platform::ui::ViewController* form = app.window().topController();
    auto* table =
        form ? dynamic_cast<platform::ui::TableView*>(form->view().viewWithOutlet("tblNat")) : nullptr;
    if (!table) return;
    const auto codes = CountryFactory::sharedInstance().getAllFlagsFilenames(true);
    const int row = static_cast<int>(std::find(codes.begin(), codes.end(), code) - codes.begin());
    table->scrollToRow({0, row}, platform::ui::ScrollPosition::Top, false);
    app.window().layoutNow();
    if (auto* cell = table->cellForRow({0, row})) platform::ui::TouchSimulator(app.window()).tap(*cell);
}

// The longest turns, in ms, after a tap that shows the please-wait popup: while the popup is
// up (its bar moving while the work runs) and afterwards (the next screen opening).
struct WaitFrames {
    double underBar = 0;
    double afterBar = 0;
};

WaitFrames waitFramesAfterTap(SdlApplication& app, const std::string& outlet, double seconds) {
    RunLoop::main().post([&app, outlet] { platform::ui::TouchSimulator(app.window()).tapOutlet(outlet); });
    RunLoop::main().dispatchAfter(seconds, [] {});
    WaitFrames frames;
    const auto start = Clock::now();
    while (secondsSince(start) < seconds && app.frame()) {
        const bool waiting = dynamic_cast<ProgressViewController*>(app.window().topController()) != nullptr;
        double& longest = waiting ? frames.underBar : frames.afterBar;
        longest = std::max(longest, app.lastTurnWorkSeconds() * 1000);
    }
    return frames;
}

// A new career as a player makes one: the title screen's new game, the intro's Start (the
// old career wiped behind the please-wait bar, then the form opens) and the filled-in form's
// Next (the new career made behind the bar, then the inbox opens).
struct NewCareerFrames {
    WaitFrames start;
    WaitFrames next;
};

NewCareerFrames newCareerFrames(SdlApplication& app) {
    NewCareerFrames frames;
    longestFrameAfterTap(app, "btnNewGame", 1.0);
    frames.start = waitFramesAfterTap(app, "btnNext", 2.5);
    typeInto(app, "txtFirstName", "Sam");
    typeInto(app, "txtSurname", "Taylor");
    tapCountryRow(app, "GBR");
    runFor(app, 0.3);
    frames.next = waitFramesAfterTap(app, "btnNext", 2.5);
    return frames;
}

// Plays the running career on to ten seasons, as the career benchmark does.
void playTenSeasons() {
    UserManager& career = GameFactory::sharedUserManager();
    while (career.userSeason()->getWeeksPlayed() < kSeasons * UserSeason::kWeeksPerYear) {
        if (career.userSeason()->isEndOfSeason()) career.newSeason();
        career.processWeek();
    }
}

}  // namespace

int main() {
    auto home = std::filesystem::temp_directory_path() /
                ("velmora-measure-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(home);
    platform::Paths::overrideDocuments(home);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");

    platform::ui::SdlBackend::install();
    // The loading screen's pictures decode while the window opens.
    platform::ui::ImagePrefetch loadingPictures(GameViewFactory::loadingImageNames());
    SdlApplication app;
    if (!app.isOpen()) {
        std::fputs("velmora_measure: no display (run it through tools/measure/measure.sh)\n", stderr);
        return 1;
    }
    GameRegistration::registerAll();
    platform::LocalNotifications::shared().deliverThrough(
        std::make_shared<platform::DesktopNotificationService>());
    std::printf("Velmora on the desktop (SDL software renderer)\n");

    AppDelegate delegate;
    const auto launchStart = Clock::now();
    delegate.didFinishLaunching(app.window());
    const double launchCall = secondsSince(launchStart) * 1000;
    const double launchFrames = runFor(app, kSettleSeconds);
    report("launch: the start-up call before the first frame", launchCall, "ms", "< 16.7");
    report("launch: longest frame while the title screen comes up", launchFrames, "ms", "< 16.7");

    report("title screen standing still: CPU", cpuPercentWhileIdle(app), "%", "< 3");
    report("title screen redrawn: heap allocations per frame", allocationsPerStillFrame(app), "", "0");
    report("menu with an animation running: frames per second", fpsWhileAnimating(app), "fps", "60");
    runFor(app, 0.5);

    const double option = longestFrameAround(app, [] { GameOptions::setSound(!GameOptions::isSound()); });
    longestFrameAround(app, [] { GameOptions::setSound(!GameOptions::isSound()); });
    report("option change: longest frame", option, "ms", "< 16.7");

    const NewCareerFrames newCareer = newCareerFrames(app);
    report("new career, intro's Start: longest frame under the bar", newCareer.start.underBar, "ms",
           "< 16.7");
    report("new career, intro's Start: the form opening", newCareer.start.afterBar, "ms", "none set");
    report("new career, form's Next: longest frame under the bar", newCareer.next.underBar, "ms", "< 16.7");
    report("new career, form's Next: the inbox opening", newCareer.next.afterBar, "ms", "none set");

    std::printf("(playing a career on to ten seasons, untimed...)\n");
    std::fflush(stdout);
    NameBuilder::sharedInstance().preLoad(false);
    CountryFactory::sharedInstance().preLoad();
    GameFactory::closeFactory();
    GameFactory::sharedDataManager().loadData();
    GameFactory::sharedUserManager().newGame("Sam", "Taylor", "GBR",
                                             AvatarBuilder::buildAvatarFace(1, 2, 3, 3, 1, 2, 4, 4, 9, 0));
    playTenSeasons();
    if (auto* nav = navigation(app)) nav->pushViewController(GameViewFactory::messagesView(), false);
    runFor(app, kSettleSeconds);
    report("inbox standing still (ten-season career): CPU", cpuPercentWhileIdle(app), "%", "< 3");

    const double save = longestFrameAround(app, [] { GameFactory::sharedInstance().saveAll(); });
    report("save of a ten-season career: longest frame", save, "ms", "< 16.7");

    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    const double focus = runFor(app, 1);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    runFor(app, 0.5);
    report("focus loss with a ten-season career: longest frame", focus, "ms", "< 16.7");

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    double quitFrames = 0;
    while (app.frame()) quitFrames = std::max(quitFrames, app.lastTurnWorkSeconds() * 1000);
    const auto closeStart = Clock::now();
    delegate.applicationWindowWillClose();
    const double close = secondsSince(closeStart) * 1000;
    report("quit: the closing save after the last frame", std::max(close, quitFrames), "ms", "< 16.7");

    std::filesystem::remove_all(home);
    std::printf("(a frame over %.1f ms is a visible stall)\n", kFrameBudgetMs);
    return 0;
}
