// The SDL backend drawing a busy screen off-screen at 2x with the software renderer:
// ~300 views (panels, rounded and bordered cards, labels, rings), 50 of them animating
// without end, and 200 small image views standing in for particles. Reports ms per frame.
#include <benchmark/benchmark.h>

#include <numbers>
#include <string>

#include "platform/files/Paths.h"
#include "platform/runloop/RunLoop.h"
#include "platform/ui/CircularProgressView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewAnimator.h"
#include "platform/ui/ViewPainter.h"
#include "platform/ui/sdl/OffscreenRenderer.h"
#include "platform/ui/sdl/SdlBackend.h"

namespace {

using namespace velmora::platform;
using namespace velmora::platform::ui;

constexpr Size kScreen{375, 667};

std::shared_ptr<View> busyScene() {
    auto root = std::make_shared<View>(Rect{{0, 0}, kScreen});
    root->setBackgroundColour(Colour::rgba(0.1, 0.1, 0.15));
    // 60 cards, each with a label: 120 views.
    for (int i = 0; i < 60; ++i) {
        auto card = std::make_shared<View>(Rect{{5.0 + (i % 4) * 92, 5.0 + (i / 4) * 44}, {86, 38}});
        card->setBackgroundColour(Colour::rgba(0.2 + 0.01 * i, 0.3, 0.5));
        card->setCornerRadius(i % 2 ? 8 : 0);
        card->setBorderWidth(i % 3 == 0 ? 2 : 0);
        card->setBorderColour(colours::white);
        auto label = std::make_shared<Label>(Rect{{4, 4}, {78, 30}});
        label->setText("Card " + std::to_string(i));
        label->setFont({"Roboto-Regular", 13});
        label->setTextColour(colours::white);
        card->addSubview(label);
        root->addSubview(card);
    }
    // 50 animating squares.
    for (int i = 0; i < 50; ++i) {
        auto square = std::make_shared<View>(Rect{{10.0 + (i % 10) * 35, 400.0 + (i / 10) * 40}, {24, 24}});
        square->setBackgroundColour(colours::orange);
        root->addSubview(square);
        ViewAnimator::animate(0.8, 0.01 * i, kAnimationRepeat | kAnimationAutoreverse, [&] {
            square->setTransform(AffineTransform::makeRotation(std::numbers::pi / 2));
            square->setAlpha(0.3);
        });
    }
    // 200 image "particles".
    for (int i = 0; i < 200; ++i) {
        auto particle = std::make_shared<ImageView>(Rect{{(i * 37) % 360 * 1.0, 300.0 + (i * 53) % 360}, {12, 8}});
        particle->setImageNamed("GBR");
        root->addSubview(particle);
    }
    // 6 rings.
    for (int i = 0; i < 6; ++i) {
        auto ring = std::make_shared<CircularProgressView>(Rect{{10.0 + i * 60, 610}, {50, 50}});
        ring->setProgress(0.15 * (i + 1));
        root->addSubview(ring);
    }
    return root;
}

void BM_SdlBusySceneFrame2x(benchmark::State& state) {
    RunLoop::resetMain();
    SdlBackend::install();
    auto scene = busyScene();
    OffscreenRenderer renderer(2);
    for (auto _ : state) {
        RunLoop::main().advance(1.0 / 60);
        scene->layoutIfNeeded();
        ViewPainter::paintContent(*scene, renderer.beginFrame(kScreen));
        renderer.endFrame();
    }
    state.counters["views"] = 1 + 120 + 50 + 200 + 6;
    SdlBackend::uninstall();
}
BENCHMARK(BM_SdlBusySceneFrame2x)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
