// Pictures without a transparent pixel are copied without blending: that must show exactly
// what blending showed, at full alpha, scaled or not, and never leak into drawing at partial
// alpha or through triangles afterwards.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <numbers>

#include "TestPixels.h"
#include "platform/runloop/RunLoop.h"
#include "platform/ui/sdl/OffscreenRenderer.h"
#include "platform/ui/sdl/SdlBackend.h"
#include "platform/ui/sdl/SdlImage.h"

namespace velmora::platform::ui {
namespace {

using Pixel = OffscreenRenderer::Pixel;
constexpr Pixel kTeal{10, 200, 30, 255};

// A picture in the decoded pictures' format, teal, with the given alpha at one corner.
std::shared_ptr<SdlImage> tealPicture(int side, Uint8 cornerAlpha = 255) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, kTeal.r, kTeal.g, kTeal.b, 255));
    const SDL_Rect corner{0, 0, 1, 1};
    SDL_FillRect(surface, &corner, SDL_MapRGBA(surface->format, kTeal.r, kTeal.g, kTeal.b, cornerAlpha));
    return std::make_shared<SdlImage>("teal", Size{double(side), double(side)}, 1, surface);
}

class OpaqueImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::resetMain();
        SdlBackend::install();
    }
};

TEST_F(OpaqueImageTest, OnlyAPictureWithEveryPixelOpaqueCountsAsOpaque) {
    EXPECT_TRUE(tealPicture(8)->isOpaque());
    EXPECT_FALSE(tealPicture(8, 254)->isOpaque());
    SDL_Surface* otherFormat = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(otherFormat, nullptr, SDL_MapRGBA(otherFormat->format, 1, 2, 3, 255));
    EXPECT_FALSE(SdlImage("other", Size{4, 4}, 1, otherFormat).isOpaque());
}

TEST_F(OpaqueImageTest, CopiedPlainAtFullAlphaAndBlendedOtherwiseEvenAfterwards) {
    auto picture = tealPicture(20);
    OffscreenRenderer renderer(1);
    DrawContext& ctx = renderer.beginFrame({100, 40});
    ctx.fillRect({{0, 0}, {100, 40}}, Colour{1, 0, 0, 1});
    ctx.drawImage(*picture, {{0, 0}, {20, 20}});   // 1:1
    ctx.drawImage(*picture, {{20, 0}, {30, 30}});  // scaled
    ctx.save();
    ctx.multiplyAlpha(0.5);
    ctx.drawImage(*picture, {{50, 0}, {20, 20}});  // half alpha: blended over the red
    ctx.restore();
    ctx.save();
    ctx.concat(AffineTransform::makeRotation(std::numbers::pi / 2));
    ctx.multiplyAlpha(0.5);
    ctx.drawImage(*picture, {{0, -90}, {20, 20}});  // turned: triangles, still blended
    ctx.restore();
    renderer.endFrame();

    EXPECT_EQ(renderer.pixelAt(10, 10), kTeal);
    EXPECT_EQ(renderer.pixelAt(35, 15), kTeal);
    for (const auto& [x, y] : {std::pair{60, 10}, std::pair{80, 10}}) {
        const Pixel half = renderer.pixelAt(x, y);
        EXPECT_NEAR(half.r, (255 + kTeal.r) / 2, 2) << x;
        EXPECT_NEAR(half.g, kTeal.g / 2, 2) << x;
    }
}

}  // namespace
}  // namespace velmora::platform::ui
