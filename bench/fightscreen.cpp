// The fight screen during a busy round: both fighters punching (the player on auto-play),
// rings, counters and energy bars easing, result words and camera flashes, at 60 frames a
// second of virtual time, in ms per frame. The main figure draws the window at 2x with the
// renderer SDL picks for a window, as the game does (OpenGL where there is one: run it under
// Xvfb on a machine without a display); its label names that renderer, and says so when no
// window could be opened and the software renderer stood in. Beside it: the same frame drawn
// by SDL's software renderer, and a frame without drawing (the loop, the screen's cues, the
// animations, layout and a display list).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "CareerBenchSupport.h"
#include "career/UserSettings.h"
#include "fight/FightConfig.h"
#include "fight/Fighter.h"
#include "fight/SeededBouts.h"
#include "fightscreens/FightScreens.h"
#include "fightscreens/FightViewController.h"
#include "platform/audio/SilentSoundEngine.h"
#include "platform/ui/HeadlessRenderer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewPainter.h"
#include "platform/ui/Window.h"
#include "platform/ui/sdl/OffscreenRenderer.h"
#include "platform/ui/sdl/SdlBackend.h"
#include "shell/GameViewFactory.h"

namespace {

using namespace velmora;
using namespace velmora::platform::ui;

constexpr platform::Size kScreen{375, 667};
constexpr double kFrame = 1.0 / 60;

// A fight that never ends while measured: one endless round between two boxers who cannot
// be floored, both with specials.
class EndlessFight : public FightConfig {
public:
    int32_t getRoundCount() override { return 1; }
    int32_t getRoundDuration() override { return 1000000; }
};

std::shared_ptr<Fighter> boxer(bool user) {
    FighterProfile p = SeededBouts::boxer(40, user, user ? 2 : 1);
    p.maxHealth = 1e9f;  // nobody is floored while measured
    p.specials = {Special::RecoverEng1, Special::Fear, Special::Counter1};
    return std::make_shared<Fighter>(p);
}

// The screen shown in a window, past its entrance and into the round.
struct BusyRound {
    // The round's career; declared before the window so the screens go first.
    CareerHost host;
    std::shared_ptr<Window> window = std::make_shared<Window>(kScreen);

    BusyRound() {
        setenv("VELMORA_RESOURCES", VELMORA_RESOURCES_DIR, 0);
        bench::prepareWorld("fightscreen");
        platform::SoundEngine::install(std::make_shared<platform::SilentSoundEngine>());
        platform::RunLoop::resetMain();
        FightScreens::registerAll();
        UserManager& career = bench::newCareer(host, 5);
        GameViewFactory::setCareerHost(&host);
        career.userSettings()->setFightAuto(true);
        auto config = std::make_shared<EndlessFight>();
        // Each boxer draws from the game stream: one per statement, in a fixed order.
        auto cpu = boxer(false);
        auto user = boxer(true);
        config->setFighters(std::move(cpu), std::move(user), std::make_shared<FightReward>(1000, 3, 3, 3, 1));
        auto navigation = std::make_shared<NavigationController>();
        navigation->setViewControllers({GameViewFactory::fightViewWithConfig(config)}, false);
        window->setRootViewController(navigation);
        platform::RunLoop::main().advance(5);  // entrance, round picture, first exchanges
    }
    ~BusyRound() {
        window->setRootViewController(nullptr);
        GameViewFactory::setCareerHost(nullptr);
    }

    void frame() {
        platform::RunLoop::main().advance(kFrame);
        window->layoutNow();
    }
};

void BM_FightScreenFrameHeadless(benchmark::State& state) {
    BusyRound round;
    HeadlessRenderer renderer;
    for (auto _ : state) {
        round.frame();
        ViewPainter::paintContent(*round.window, renderer.beginFrame(kScreen));
        renderer.endFrame();
    }
}
BENCHMARK(BM_FightScreenFrameHeadless)->Unit(benchmark::kMillisecond);

// Frames of the busy round drawn at 2x by `renderer`.
void drawFrames(benchmark::State& state, platform::ui::OffscreenRenderer::Backend backend) {
    platform::ui::SdlBackend::install();
    {
        BusyRound round;
        platform::ui::OffscreenRenderer renderer(2, backend);
        // Steady frames: the first ones make the textures, and a GPU driver its shaders.
        for (int warmUp = 0; warmUp < 10; ++warmUp) {
            round.frame();
            ViewPainter::paintContent(*round.window, renderer.beginFrame(kScreen));
            renderer.endFrame();
        }
        for (auto _ : state) {
            round.frame();
            ViewPainter::paintContent(*round.window, renderer.beginFrame(kScreen));
            renderer.endFrame();
        }
        const std::string name = renderer.rendererName();
        const bool asked =
            backend == platform::ui::OffscreenRenderer::Backend::Software || name != "software";
        state.SetLabel(asked ? name : "no window renderer could be had: " + name);
    }
    platform::ui::SdlBackend::uninstall();
}

void BM_FightScreenFrameDefault2x(benchmark::State& state) {
    drawFrames(state, platform::ui::OffscreenRenderer::Backend::WindowDefault);
}
BENCHMARK(BM_FightScreenFrameDefault2x)->Unit(benchmark::kMillisecond);

void BM_FightScreenFrameSoftware2x(benchmark::State& state) {
    drawFrames(state, platform::ui::OffscreenRenderer::Backend::Software);
}
BENCHMARK(BM_FightScreenFrameSoftware2x)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
