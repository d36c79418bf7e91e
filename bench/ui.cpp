// Frame cost of a busy screen, headless in virtual time: about 300 views (panels, labels,
// images, buttons) with 50 running animations (view animations of position and alpha, layer
// spins and key frames), laid out and drawn through the headless renderer each frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <numbers>
#include <string>

#include "platform/runloop/RunLoop.h"
#include "platform/ui/BasicAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/GeometryOps.h"
#include "platform/ui/HeadlessRenderer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/KeyframeAnimation.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ViewAnimator.h"
#include "platform/ui/Window.h"

using namespace velmora::platform;
using namespace velmora::platform::ui;

namespace {

// Builds a fixed scene of panels with animated children, then measures one frame of it drawn by a
// headless renderer. busyScene makes the views, starts the animations, and hands both totals back
// through its reference parameters. BM_BusySceneFrame resets the main run loop before building the
// scene, then in each iteration moves that loop's time on and steps the window. Building happens
// ahead of the timed loop, so it stays out of the reported figure.
std::shared_ptr<Window> busyScene(int& views, int& animations) {
    auto window = std::make_shared<Window>(Size{375, 667});
    views = 0;
    animations = 0;
    for (int row = 0; row < 16; ++row) {  // 16 panels of 19 views: 304 views
        // Rows are 40 apart and 36 high, so the last panel spans 605 to 641 and still fits the
        // window's height of 667.
        auto panel = std::make_shared<View>(makeRect(5, 5 + row * 40, 365, 36));
        panel->setBackgroundColour({1, 1, 1, 0.1});
        panel->setCornerRadius(4);
        panel->setBorderWidth(1);
        panel->setClipsToBounds(true);
        window->addSubview(panel);
        ++views;
        for (int col = 0; col < 3; ++col) {
            auto label = std::make_shared<Label>(makeRect(col * 120, 0, 60, 20));
            label->setText("Value " + std::to_string(row * 3 + col));
            label->setFont({"AvenirNextCondensed-DemiBold", 12});
            auto image = std::make_shared<ImageView>(makeRect(col * 120 + 62, 2, 16, 16));
            auto button = std::make_shared<Button>(makeRect(col * 120 + 80, 0, 38, 20));
            button->setTitle("Go");
            panel->addSubview(label);
            panel->addSubview(image);
            panel->addSubview(button);
            views += 3 + 3;  // the button holds a background image, an image and a title
            if (animations < 50) {
                // The running count picks the kind, and the panel animations below advance it too.
                // Row 0 uses counts 0 to 2 and its panel takes 3, so row 1 starts at 4 with a spin
                // instead of a label fade. Over the 48 cells each kind comes up 16 times.
                switch (animations % 3) {
                    case 0:
                        ViewAnimator::animate(
                            AnimationSpec{1.5, 0, kAnimationRepeat | kAnimationAutoreverse, 0},
                            [&] { label->setAlpha(0.2); });
                        break;
                    case 1: {
                        BasicAnimation spin("transform.rotation.z");
                        spin.to = 2 * std::numbers::pi;
                        spin.duration = 10;
                        spin.cumulative = true;
                        spin.repeatCount = Animation::kEndless;
                        image->layer().addAnimation(spin, "rotationAnimation");
                        break;
                    }
                    default: {
                        KeyframeAnimation shake("transform.translation.x");
                        // The first and last values are both 0, so the endless repeat has no jump
                        // where it starts over.
                        shake.values = {0.0, -5.0, 5.0, 0.0};
                        shake.duration = 0.5;
                        shake.repeatCount = Animation::kEndless;
                        button->layer().addAnimation(shake, "iconShake");
                        break;
                    }
                }
                ++animations;
            }
        }
        if (row < 2) {  // two panels breathe as well: 50 animations in all
            ViewAnimator::animate(AnimationSpec{2.0, 0, kAnimationRepeat | kAnimationAutoreverse, 0}, [&] {
                // The shift of 3 is less than the gap of 4 between rows, so a moved panel does not
                // overlap the next one.
                panel->setCenter({panel->center().x, panel->center().y + 3});
            });
            ++animations;
        }
    }
    // The first layout is done here, so the first timed frame does not have to pay for it.
    window->layoutNow();
    return window;
}

void BM_BusySceneFrame(benchmark::State& state) {
    RunLoop::resetMain();
    int views = 0, animations = 0;
    auto window = busyScene(views, animations);
    HeadlessRenderer renderer;
    for (auto _ : state) {
        // Time moves before the frame is stepped, so each iteration draws the animations at a new
        // moment.
        RunLoop::main().advance(1.0 / 60);
        window->frameStep(&renderer);
        benchmark::DoNotOptimize(renderer.lastFrame().primitives);
    }
    state.counters["views"] = views;
    state.counters["animations"] = animations;
    // This is the count of the last frame alone, not a sum or an average over the run.
    state.counters["primitives"] = static_cast<double>(renderer.lastFrame().primitives);
    window.reset();
    RunLoop::resetMain();
}
BENCHMARK(BM_BusySceneFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
