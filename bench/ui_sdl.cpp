// The SDL backend drawing off-screen at 2x with the software renderer:
//   BM_SdlBusySceneFrame2x  — a busy screen: ~300 views (panels, rounded and bordered cards,
//                             labels, rings), 50 of them animating without end, and 200 small
//                             image views standing in for particles. Reports ms per frame.
//   BM_SdlStillSceneRedraw  — a still window redrawn whole: cards with rounded clips holding
//                             text and images, a turned clipping panel, rings and borders.
//                             Reports ms per frame and the heap allocations per frame
//                             (allocs_per_frame), which must be 0.
#include <benchmark/benchmark.h>

#include <numbers>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "platform/files/Paths.h"
#include "platform/runloop/RunLoop.h"
#include "platform/ui/CircularProgressView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewAnimator.h"
#include "platform/ui/ViewPainter.h"
#include "platform/ui/Window.h"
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
        auto particle =
            std::make_shared<ImageView>(Rect{{(i * 37) % 360 * 1.0, 300.0 + (i * 53) % 360}, {12, 8}});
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

// Cards that clip their text and pictures to rounded corners, a turned panel that clips its
// own, rings and borders: every path the drawing takes for a still screen.
void buildStillScene(View& root) {
    root.setBackgroundColour(Colour::rgba(0.1, 0.1, 0.15));
    for (int i = 0; i < 24; ++i) {
        auto card = std::make_shared<View>(Rect{{8.0 + (i % 3) * 122, 8.0 + (i / 3) * 52}, {114, 46}});
        card->setBackgroundColour(Colour::rgba(0.2, 0.3 + 0.01 * i, 0.5));
        card->setCornerRadius(10);
        card->setClipsToBounds(true);
        card->setBorderWidth(i % 2 ? 2 : 0);
        card->setBorderColour(colours::white);
        auto label = std::make_shared<Label>(Rect{{6, 4}, {104, 20}});
        label->setText("Week " + std::to_string(i + 1) + " of the season");
        label->setFont({"Roboto-Regular", 12});
        label->setTextColour(colours::white);
        card->addSubview(label);
        auto flag = std::make_shared<ImageView>(Rect{{-4, 26}, {30, 24}});
        flag->setImageNamed("GBR");
        card->addSubview(flag);
        root.addSubview(card);
    }
    auto panel = std::make_shared<View>(Rect{{60, 440}, {250, 90}});
    panel->setBackgroundColour(colours::orange);
    panel->setCornerRadius(16);
    panel->setClipsToBounds(true);
    panel->setTransform(AffineTransform::makeRotation(-0.12));
    auto title = std::make_shared<Label>(Rect{{10, 10}, {260, 40}});
    title->setText("Championship night");
    title->setFont({"Roboto-Regular", 26});
    panel->addSubview(title);
    root.addSubview(panel);
    for (int i = 0; i < 6; ++i) {
        auto ring = std::make_shared<CircularProgressView>(Rect{{10.0 + i * 60, 600}, {50, 50}});
        ring->setProgress(0.15 * (i + 1));
        root.addSubview(ring);
    }
}

void BM_SdlStillSceneRedraw(benchmark::State& state) {
    RunLoop::resetMain();
    SdlBackend::install();
    {
        auto window = std::make_shared<Window>(kScreen);
        buildStillScene(*window);
        OffscreenRenderer renderer(2);
        for (int i = 0; i < 3; ++i) window->frameStep(&renderer);  // text and outlines made once
        uint64_t frames = 0, allocations = 0;
        for (auto _ : state) {
            const uint64_t before = velmora::bench::allocationCount();
            window->frameStep(&renderer);
            allocations += velmora::bench::allocationCount() - before;
            ++frames;
        }
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    }
    SdlBackend::uninstall();
}
BENCHMARK(BM_SdlStillSceneRedraw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
