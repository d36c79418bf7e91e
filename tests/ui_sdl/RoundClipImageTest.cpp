// Pictures inside round clips (portraits): the software renderer copies such a picture run of
// rows by run of rows. Every pixel of the disc must still show the picture, nothing outside
// it, and what is drawn next is clipped as before, not by a rectangle left over from the last
// run.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "TestPixels.h"
#include "platform/runloop/RunLoop.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewPainter.h"
#include "platform/ui/sdl/OffscreenRenderer.h"
#include "platform/ui/sdl/SdlBackend.h"
#include "platform/ui/sdl/SdlImage.h"

namespace velmora::platform::ui {
namespace {

using Pixel = OffscreenRenderer::Pixel;

std::shared_ptr<SdlImage> solidGreen(int side) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 255, 0, 255));
    return std::make_shared<SdlImage>("green", Size{double(side), double(side)}, 1, surface);
}

// A white scene `width` wide holding a round portrait (a 116-point disc at 20 + shift,
// 10 + shift) with `image` drawn a little larger than the disc inside it.
std::shared_ptr<View> portraitScene(double width, double shift, std::shared_ptr<SdlImage> image) {
    auto root = std::make_shared<View>(Rect{{0, 0}, {width, 140}});
    root->setBackgroundColour(colours::white);
    auto portrait = std::make_shared<View>(Rect{{20 + shift, 10 + shift}, {116, 116}});
    portrait->setCornerRadius(58);
    portrait->setClipsToBounds(true);
    auto picture = std::make_shared<ImageView>(Rect{{-6, -4}, {128, 128}});
    picture->setImage(std::move(image));
    portrait->addSubview(picture);
    root->addSubview(portrait);
    return root;
}

class RoundClipImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::resetMain();
        SdlBackend::install();
    }
    void TearDown() override { SdlBackend::uninstall(); }
};

TEST_F(RoundClipImageTest, APictureFillsItsRoundClipExactlyAtEveryOffset) {
    for (const double shift : {0.0, 0.3, 0.5, 7.25}) {
        SCOPED_TRACE(shift);
        auto root = portraitScene(200, shift, solidGreen(128));
        auto after = std::make_shared<View>(Rect{{150, 20}, {40, 100}});
        after->setBackgroundColour(colours::red);
        root->addSubview(after);

        OffscreenRenderer renderer(2);
        root->layoutIfNeeded();
        ViewPainter::paintContent(*root, renderer.beginFrame(root->bounds().size));
        renderer.endFrame();

        const double cx = (20 + shift + 58) * 2, cy = (10 + shift + 58) * 2, r = 58 * 2;
        int wrong = 0;
        for (int y = 0; y < renderer.pixelHeight(); ++y) {
            for (int x = 0; x < 2 * 145; ++x) {
                const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                const Pixel p = renderer.pixelAt(x, y);
                if (d < r - 1.5 && p != kGreen) ++wrong;
                if (d > r + 1.5 && p != kWhite) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0);
        for (const Point corner : {Point{150.5, 20.5}, Point{189.5, 119.5}, Point{170, 70}})
            EXPECT_EQ(renderer.pixelAtPoint(corner), kRed);
    }
}

// A still picture drawn frame after frame (resampled each time into the same scratch texture)
// must look the same every time.
TEST_F(RoundClipImageTest, APictureInARoundClipLooksTheSameFrameAfterFrame) {
    for (const double shift : {0.0, 0.3}) {
        SCOPED_TRACE(shift);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < 64; ++y) {  // a pattern, so a texel out of place shows
            const SDL_Rect row{0, y, 64, 1};
            SDL_FillRect(surface, &row,
                         SDL_MapRGBA(surface->format, Uint8(y * 4), Uint8(255 - y * 4), 90, 200));
        }
        auto root =
            portraitScene(160, shift, std::make_shared<SdlImage>("pattern", Size{64, 64}, 1, surface));

        OffscreenRenderer renderer(2);
        root->layoutIfNeeded();
        std::vector<std::vector<Pixel>> frames;
        for (int frame = 0; frame < 3; ++frame) {
            ViewPainter::paintContent(*root, renderer.beginFrame(root->bounds().size));
            renderer.endFrame();
            auto& pixels = frames.emplace_back();
            for (int y = 0; y < renderer.pixelHeight(); ++y)
                for (int x = 0; x < renderer.pixelWidth(); ++x) pixels.push_back(renderer.pixelAt(x, y));
        }
        EXPECT_NE(renderer.pixelAtPoint({78, 68}), kWhite);  // the picture is there
        // A texel or an edge out of place differs by far more than two levels (the pattern
        // steps 4 levels a row).
        for (int frame : {1, 2}) {
            int apart = 0;
            for (size_t i = 0; i < frames[0].size(); ++i) {
                const Pixel a = frames[0][i], b = frames[frame][i];
                if (std::abs(a.r - b.r) > 2 || std::abs(a.g - b.g) > 2 || std::abs(a.b - b.b) > 2) ++apart;
            }
            EXPECT_EQ(apart, 0) << "frame " << frame;
        }
        EXPECT_TRUE(frames[2] == frames[1]);
    }
}

}  // namespace
}  // namespace velmora::platform::ui
