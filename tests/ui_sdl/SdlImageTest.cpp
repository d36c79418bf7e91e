// A picture read from a file is held once: its decoded pixels go when its first texture is
// made, and a second renderer still shows the same pixels, decoded from the file again. A
// picture made in memory cannot be decoded again, so it keeps its pixels for every renderer.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TestPixels.h"
#include "platform/runloop/RunLoop.h"
#include "platform/ui/sdl/OffscreenRenderer.h"
#include "platform/ui/sdl/SdlBackend.h"
#include "platform/ui/sdl/SdlImage.h"
#include "support/TestSupport.h"

namespace velmora::platform::ui {
namespace {

using Pixel = OffscreenRenderer::Pixel;
constexpr int kSide = 16;

// Red, green and blue quarters and a half-transparent white one, in the decoded pictures'
// format.
SDL_Surface* quarters() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
    const int half = kSide / 2;
    const auto fill = [&](int x, int y, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
        const SDL_Rect quarter{x, y, half, half};
        SDL_FillRect(surface, &quarter, SDL_MapRGBA(surface->format, r, g, b, a));
    };
    fill(0, 0, 255, 0, 0, 255);
    fill(half, 0, 0, 255, 0, 255);
    fill(0, half, 0, 0, 255, 255);
    fill(half, half, 255, 255, 255, 128);
    return surface;
}

// The picture drawn at its own size over the renderer's black, every pixel read back.
std::vector<Pixel> drawn(OffscreenRenderer& renderer, const SdlImage& image) {
    DrawContext& ctx = renderer.beginFrame({kSide, kSide});
    ctx.drawImage(image, {{0, 0}, {kSide, kSide}});
    renderer.endFrame();
    std::vector<Pixel> pixels;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) pixels.push_back(renderer.pixelAt(x, y));
    return pixels;
}

void expectQuarters(const std::vector<Pixel>& pixels) {
    const auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y * kSide + x)]; };
    EXPECT_EQ(at(2, 2), kRed);
    EXPECT_EQ(at(kSide - 2, 2), kGreen);
    EXPECT_EQ(at(2, kSide - 2), kBlue);
    const Pixel halfWhite = at(kSide - 2, kSide - 2);
    EXPECT_NEAR(halfWhite.r, 128, 2);
    EXPECT_NEAR(halfWhite.b, 128, 2);
}

class SdlImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::resetMain();
        SdlBackend::install();
    }
    test::TempDir dir;
};

TEST_F(SdlImageTest, ASecondRendererShowsThePixelsTheFirstDidWhetherTheyAreKeptOrDecodedAgain) {
    struct Case {
        const char* made;
        bool fromFile;
    };
    for (const Case& c : {Case{"from a file", true}, Case{"in memory", false}}) {
        SCOPED_TRACE(c.made);
        std::shared_ptr<SdlImage> image;
        if (c.fromFile) {
            SDL_Surface* pixels = quarters();
            const auto file = dir.path() / "quarters.png";
            ASSERT_EQ(IMG_SavePNG(pixels, file.c_str()), 0);
            SDL_FreeSurface(pixels);
            image = SdlImage::fromFile("quarters", file, 1);
        } else {
            image = std::make_shared<SdlImage>("quarters", Size{kSide, kSide}, 1, quarters());
        }
        ASSERT_TRUE(image);
        EXPECT_EQ(image->size(), (Size{kSide, kSide}));
        EXPECT_TRUE(image->holdsPixels());

        OffscreenRenderer first, second;
        const auto shownFirst = drawn(first, *image);
        EXPECT_EQ(image->holdsPixels(), !c.fromFile);
        const auto shownSecond = drawn(second, *image);
        EXPECT_EQ(image->holdsPixels(), !c.fromFile);
        expectQuarters(shownFirst);
        EXPECT_EQ(shownSecond, shownFirst);
    }
}

}  // namespace
}  // namespace velmora::platform::ui
