// Views kept as one picture (View::shouldRasterize): the picture shows what drawing the view
// directly shows, to within the rounding of blending its layers once more; it is made again
// exactly when the view's drawing changes, not when the view only moves; and views inside it
// that animate are drawn over it (an opaque view) or the view is drawn directly (otherwise).
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "TestPixels.h"
#include "platform/runloop/RunLoop.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimator.h"
#include "platform/ui/ViewPainter.h"
#include "platform/ui/sdl/OffscreenRenderer.h"
#include "platform/ui/sdl/SdlBackend.h"
#include "platform/ui/sdl/SdlImage.h"

namespace velmora::platform::ui {
namespace {

using Pixel = OffscreenRenderer::Pixel;

// Colours and alpha changing across the picture, so a texel out of place or a layer blended
// twice shows.
std::shared_ptr<SdlImage> patternImage(int side) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const auto alpha = static_cast<Uint8>(std::min(255, (x + y) * 255 / side));
            pixels[y * surface->pitch / 4 + x] =
                SDL_MapRGBA(surface->format, Uint8(x * 5), Uint8(255 - y * 3), Uint8((x * y) % 256), alpha);
        }
    return std::make_shared<SdlImage>("pattern", Size{double(side), double(side)}, 1, surface);
}

// Over a two-colour backdrop, a round portrait kept as a picture, of translucent layers: a
// pattern larger than the portrait, a half-transparent band, a number, and a nested picture of
// the pattern at half alpha.
struct Portrait {
    std::shared_ptr<View> root = std::make_shared<View>(Rect{{0, 0}, {120, 90}});
    std::shared_ptr<View> portrait = std::make_shared<View>(Rect{{12, 8}, {64, 64}});
    std::shared_ptr<View> band = std::make_shared<View>(Rect{{6, 30}, {52, 14}});
    std::shared_ptr<View> nested = std::make_shared<View>(Rect{{30, 4}, {28, 28}});

    Portrait() {
        root->setBackgroundColour(Colour::rgba(0.15, 0.35, 0.6));
        auto half = std::make_shared<View>(Rect{{0, 45}, {120, 45}});
        half->setBackgroundColour(Colour::rgba(0.9, 0.2, 0.1));
        root->addSubview(half);
        portrait->setCornerRadius(32);
        portrait->setClipsToBounds(true);
        portrait->setShouldRasterize(true);
        auto picture = std::make_shared<ImageView>(Rect{{-4, -4}, {72, 72}});
        picture->setImage(patternImage(50));
        portrait->addSubview(picture);
        band->setBackgroundColour(Colour::rgba(1, 0.8, 0, 1));
        portrait->addSubview(band);
        auto number = std::make_shared<Label>(Rect{{8, 44}, {40, 16}});
        number->setText("12,345");
        number->setFont({"DejaVu Sans", 11});
        number->setTextColour(Colour::rgba(1, 1, 1, 0.9));
        portrait->addSubview(number);
        nested->setShouldRasterize(true);
        nested->setAlpha(0.5);
        auto inner = std::make_shared<ImageView>(Rect{{0, 0}, {28, 28}});
        inner->setImage(patternImage(28));
        nested->addSubview(inner);
        portrait->addSubview(nested);
        root->addSubview(portrait);
    }
};

class RasterizedViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::resetMain();
        SdlBackend::install();
    }
    void TearDown() override { SdlBackend::uninstall(); }
};

TEST_F(RasterizedViewTest, APictureShowsWhatDrawingTheViewShows) {
    for (const double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        Portrait scene;
        EXPECT_LE(differenceFromDirect(*scene.root, scale), 2);
    }
}

// Where a window renderer can be had, the same holds there.
TEST_F(RasterizedViewTest, APictureShowsWhatDrawingTheViewShowsOnTheWindowRenderer) {
    if (!windowRendererAvailable()) GTEST_SKIP() << "no window renderer here";
    Portrait scene;
    EXPECT_LE(differenceFromDirect(*scene.root, 2, OffscreenRenderer::Backend::WindowDefault), 2);
}

TEST_F(RasterizedViewTest, WhatAViewDrawsBeyondItsBoundsIsInItsPicture) {
    auto root = std::make_shared<View>(Rect{{0, 0}, {100, 80}});
    root->setBackgroundColour(Colour::rgba(0.2, 0.3, 0.4));
    auto kept = std::make_shared<View>(Rect{{30, 30}, {20, 20}});
    kept->setShouldRasterize(true);
    kept->setBackgroundColour(Colour::rgba(1, 1, 1, 0.6));
    auto beyond = std::make_shared<ImageView>(Rect{{-25, -20}, {60, 40}});
    beyond->setImage(patternImage(30));
    kept->addSubview(beyond);
    root->addSubview(kept);
    OffscreenRenderer renderer(2);
    const auto pixels = drawnPixels(renderer, *root);
    EXPECT_EQ(renderer.picturesMade(), 1u);
    OffscreenRenderer direct(2);
    const PicturesOff off(*root);
    EXPECT_LE(largestDifference(pixels, drawnPixels(direct, *root)), 2);
}

TEST_F(RasterizedViewTest, APictureIsMadeAgainOnlyWhenItsDrawingChanges) {
    Portrait scene;
    OffscreenRenderer renderer(2);
    drawnPixels(renderer, *scene.root);
    // The portrait; the picture inside it is drawn into it directly, as rounding it twice would
    // move its colours further.
    const uint64_t first = renderer.picturesMade();
    EXPECT_EQ(first, 1u);
    drawnPixels(renderer, *scene.root);
    drawnPixels(renderer, *scene.root);
    EXPECT_EQ(renderer.picturesMade(), first);

    scene.portrait->setCenter({scene.portrait->center().x + 3, scene.portrait->center().y + 5});
    const std::vector<Pixel> moved = drawnPixels(renderer, *scene.root);
    EXPECT_EQ(renderer.picturesMade(), first) << "moving shows the same picture elsewhere";
    {
        OffscreenRenderer direct(2);
        const PicturesOff off(*scene.root);
        EXPECT_LE(largestDifference(moved, drawnPixels(direct, *scene.root)), 2);
    }

    scene.band->setBackgroundColour(Colour::rgba(0, 1, 0.5, 0.5));
    drawnPixels(renderer, *scene.root);
    EXPECT_EQ(renderer.picturesMade(), first + 1) << "only the portrait changed";

    scene.nested->subviews()[0]->setAlpha(0.4);
    drawnPixels(renderer, *scene.root);
    EXPECT_EQ(renderer.picturesMade(), first + 2) << "the portrait holding what changed";

    scene.portrait->setBounds({{0, 0}, {60, 60}});
    scene.portrait->setCornerRadius(30);
    drawnPixels(renderer, *scene.root);
    EXPECT_EQ(renderer.picturesMade(), first + 3);
    EXPECT_LE(differenceFromDirect(*scene.root, 2), 2);
}

// An opaque panel kept as a picture, a still child and a child that fades while turned.
struct FadingChild {
    std::shared_ptr<View> root = std::make_shared<View>(Rect{{0, 0}, {100, 80}});
    std::shared_ptr<View> panel = std::make_shared<View>(Rect{{10, 10}, {80, 60}});
    std::shared_ptr<View> fading = std::make_shared<View>(Rect{{20, 15}, {30, 20}});

    explicit FadingChild(const Colour& panelColour) {
        root->setBackgroundColour(Colour::rgba(0.2, 0.7, 0.3));
        panel->setShouldRasterize(true);
        panel->setBackgroundColour(panelColour);
        auto still = std::make_shared<ImageView>(Rect{{5, 5}, {70, 50}});
        still->setImage(patternImage(35));
        panel->addSubview(still);
        fading->setBackgroundColour(Colour::rgba(1, 1, 1, 0.8));
        fading->setTransform(AffineTransform::makeRotation(0.4));
        panel->addSubview(fading);
        root->addSubview(panel);
        ViewAnimator::animate(1.0, [this] { fading->setAlpha(0.5); });
    }
};

TEST_F(RasterizedViewTest, AnimatedViewsAreDrawnOverAnOpaquePictureKeptMeanwhile) {
    FadingChild scene(Colour::rgba(0.1, 0.1, 0.12));
    OffscreenRenderer renderer(2);
    uint64_t made = 0;
    for (const double step : {0.1, 0.3, 0.3}) {
        RunLoop::main().advance(step);
        const std::vector<Pixel> kept = drawnPixels(renderer, *scene.root);
        if (made == 0) made = renderer.picturesMade();
        OffscreenRenderer direct(2);
        const PicturesOff off(*scene.root);
        EXPECT_LE(largestDifference(kept, drawnPixels(direct, *scene.root)), 2);
    }
    EXPECT_EQ(made, 1u);
    EXPECT_EQ(renderer.picturesMade(), made) << "the fading child is not in the picture";
    RunLoop::main().advance(1);  // the fade has ended: the child is still, and in the picture
    drawnPixels(renderer, *scene.root);
    EXPECT_EQ(renderer.picturesMade(), made + 1);
}

TEST_F(RasterizedViewTest, AViewWithSeeThroughPartsAndMovingViewsIsDrawnDirectly) {
    FadingChild scene(Colour::rgba(0.1, 0.1, 0.12, 0.7));
    OffscreenRenderer renderer(2);
    RunLoop::main().advance(0.3);
    const std::vector<Pixel> kept = drawnPixels(renderer, *scene.root);
    EXPECT_EQ(renderer.picturesMade(), 0u);
    OffscreenRenderer direct(2);
    const PicturesOff off(*scene.root);
    EXPECT_EQ(largestDifference(kept, drawnPixels(direct, *scene.root)), 0);
}

}  // namespace
}  // namespace velmora::platform::ui
