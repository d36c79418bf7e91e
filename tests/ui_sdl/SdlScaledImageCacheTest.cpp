// Pictures kept resampled to the size they are drawn at: a new drawn size (or part, or image)
// is resampled afresh and shown at that size, the same size again reuses the kept picture, the
// kept picture shows the same pixels as the renderer's own scaled copy, and the cache keeps
// within its limits, dropping the picture used longest ago.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "TestPixels.h"
#include "platform/runloop/RunLoop.h"
#include "platform/ui/sdl/OffscreenRenderer.h"
#include "platform/ui/sdl/SdlBackend.h"
#include "platform/ui/sdl/SdlImage.h"
#include "platform/ui/sdl/SdlScaledImageCache.h"

namespace velmora::platform::ui {
namespace {

// Every pixel different, with varying transparency, so any change of sampling shows.
SDL_Surface* gradient(int w, int h) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < w; ++x)
            row[x] = SDL_MapRGBA(surface->format, static_cast<Uint8>(x * 255 / w),
                                 static_cast<Uint8>(y * 255 / h), static_cast<Uint8>((x * 37 + y * 91) % 256),
                                 static_cast<Uint8>(128 + (x + y) * 8 % 128));
    }
    return surface;
}

// Green on the left half, red on the right.
std::shared_ptr<SdlImage> halves(int side) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 255, 0, 255));
    const SDL_Rect right{side / 2, 0, side - side / 2, side};
    SDL_FillRect(surface, &right, SDL_MapRGBA(surface->format, 255, 0, 0, 255));
    return std::make_shared<SdlImage>("halves", Size{double(side), double(side)}, 1, surface);
}

class ScaledImageCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::resetMain();
        SdlBackend::install();
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        SDL_Surface* pixels = gradient(16, 10);
        picture = SDL_CreateTextureFromSurface(renderer, pixels);
        SDL_FreeSurface(pixels);
        ASSERT_NE(picture, nullptr);
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(picture, SDL_ScaleModeLinear);
    }
    void TearDown() override {
        SDL_DestroyTexture(picture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        SdlBackend::uninstall();
    }

    // The surface's bytes after clearing it and drawing.
    std::vector<Uint8> clearedAfter(const std::function<void()>& draw) {
        SDL_SetRenderDrawColor(renderer, 30, 60, 90, 255);
        SDL_RenderClear(renderer);
        draw();
        SDL_RenderFlush(renderer);
        const auto* bytes = static_cast<const Uint8*>(surface->pixels);
        return {bytes, bytes + surface->h * surface->pitch};
    }
    static void tint(SDL_Texture* texture) {
        SDL_SetTextureColorMod(texture, 250, 200, 150);
        SDL_SetTextureAlphaMod(texture, 190);
    }
    static int textureWidth(SDL_Texture* texture) {
        int w = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, nullptr);
        return w;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* picture = nullptr;
};

TEST_F(ScaledImageCacheTest, EachImagePartAndSizeIsResampledOnceAndThenReused) {
    SdlScaledImageCache cache(renderer);
    cache.setPixelScale(2);
    SDL_Texture* base = cache.texture(1, picture, nullptr, 40, 25);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(textureWidth(base), 40);

    const SDL_Rect left{0, 0, 8, 10}, right{8, 0, 8, 10};
    struct Change {
        const char* what;
        uint64_t image;
        const SDL_Rect* part;
        int width, height;
    };
    const std::vector<Change> changes{
        {"width", 1, nullptr, 41, 25}, {"height", 1, nullptr, 40, 24},      {"image", 2, nullptr, 40, 25},
        {"a part", 1, &left, 40, 25},  {"another part", 1, &right, 40, 25},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const uint64_t resamples = cache.resampleCount();
        SDL_Texture* texture = cache.texture(change.image, picture, change.part, change.width, change.height);
        ASSERT_NE(texture, nullptr);
        EXPECT_NE(texture, base);
        EXPECT_EQ(textureWidth(texture), change.width);
        EXPECT_EQ(cache.resampleCount(), resamples + 1);
        // The same again: the kept picture, nothing resampled.
        EXPECT_EQ(cache.texture(change.image, picture, change.part, change.width, change.height), texture);
        EXPECT_EQ(cache.resampleCount(), resamples + 1);
    }
    EXPECT_EQ(cache.texture(1, picture, nullptr, 40, 25), base);
    EXPECT_EQ(cache.resampleCount(), 1u + changes.size());

    cache.setPixelScale(2);
    EXPECT_EQ(cache.size(), 1u + changes.size());
    cache.setPixelScale(3);  // another scale: every picture goes
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.pixels(), 0u);
}

TEST_F(ScaledImageCacheTest, TheKeptPictureShowsWhatTheRenderersScaledCopyShows) {
    // A blended, tinted, translucent copy at another size at a fractional position: inside the
    // surface, and partly off its left edge.
    for (const SDL_FRect dest :
         {SDL_FRect{3.4f, 5.7f, 37.6f, 21.2f}, SDL_FRect{-11.5f, 20.2f, 30.9f, 33.3f}}) {
        SCOPED_TRACE(dest.x);
        const auto stretched = clearedAfter([&] {
            tint(picture);
            SDL_RenderCopyF(renderer, picture, nullptr, &dest);
        });
        SDL_SetTextureColorMod(picture, 255, 255, 255);
        SDL_SetTextureAlphaMod(picture, 255);
        SdlScaledImageCache cache(renderer);
        const auto kept = clearedAfter([&] {
            const SDL_Rect at{static_cast<int>(dest.x), static_cast<int>(dest.y), static_cast<int>(dest.w),
                              static_cast<int>(dest.h)};
            SDL_Texture* scaled = cache.texture(1, picture, nullptr, at.w, at.h);
            ASSERT_NE(scaled, nullptr);
            tint(scaled);
            SDL_RenderCopy(renderer, scaled, nullptr, &at);
        });
        ASSERT_EQ(stretched.size(), kept.size());
        EXPECT_EQ(std::memcmp(stretched.data(), kept.data(), kept.size()), 0);
    }
}

TEST_F(ScaledImageCacheTest, MakingAPictureLeavesTheClipAndTheSourceAsTheyWere) {
    SdlScaledImageCache cache(renderer);
    const SDL_Rect clip{5, 6, 20, 10};
    SDL_RenderSetClipRect(renderer, &clip);
    tint(picture);
    ASSERT_NE(cache.texture(1, picture, nullptr, 33, 17), nullptr);
    SDL_Rect after{};
    SDL_RenderGetClipRect(renderer, &after);
    EXPECT_TRUE(SDL_RenderIsClipEnabled(renderer));
    EXPECT_TRUE(SDL_RectEquals(&after, &clip));
    EXPECT_EQ(SDL_GetRenderTarget(renderer), nullptr);
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Uint8 r = 0, a = 0;
    SDL_GetTextureBlendMode(picture, &blend);
    SDL_GetTextureColorMod(picture, &r, nullptr, nullptr);
    SDL_GetTextureAlphaMod(picture, &a);
    EXPECT_EQ(blend, SDL_BLENDMODE_BLEND);
    EXPECT_EQ(r, 250);
    EXPECT_EQ(a, 190);
}

TEST_F(ScaledImageCacheTest, KeepsWithinItsLimitsDroppingThePictureUsedLongestAgo) {
    struct Case {
        const char* what;
        SdlScaledImageCache::Limits limits;
        size_t kept;
    };
    // Pictures of 20 x 10 = 200 pixels each.
    for (const Case& c : {Case{"by count", {3, 1'000'000}, 3}, Case{"by pixels", {100, 500}, 2}}) {
        SCOPED_TRACE(c.what);
        SdlScaledImageCache cache(renderer, c.limits);
        SDL_Texture* first = cache.texture(1, picture, nullptr, 20, 10);
        for (uint64_t image = 2; image <= 6; ++image) {
            cache.texture(image, picture, nullptr, 20, 10);
            EXPECT_EQ(cache.texture(1, picture, nullptr, 20, 10), first);  // used again: stays
            EXPECT_LE(cache.size(), c.limits.pictures);
            EXPECT_LE(cache.pixels(), c.limits.pixels);
        }
        EXPECT_EQ(cache.size(), c.kept);
        EXPECT_EQ(cache.pixels(), c.kept * 200);
        const uint64_t resamples = cache.resampleCount();
        cache.texture(6, picture, nullptr, 20, 10);  // the newest other picture is still kept
        EXPECT_EQ(cache.resampleCount(), resamples);
        cache.texture(2, picture, nullptr, 20, 10);  // an early one went
        EXPECT_EQ(cache.resampleCount(), resamples + 1);
    }
    // A picture larger than the whole budget is still made, and shown this once.
    SdlScaledImageCache small(renderer, {4, 100});
    EXPECT_NE(small.texture(1, picture, nullptr, 30, 30), nullptr);
    EXPECT_EQ(small.size(), 1u);
}

// Through the draw context: a picture drawn larger the next frame fills the new size, not the
// old one; a frame that draws it as before shows the same pixels.
TEST_F(ScaledImageCacheTest, APictureDrawnAtANewSizeFillsThatSize) {
    const auto image = halves(8);
    OffscreenRenderer offscreen(1);
    offscreen.setClearColour(colours::white);
    const auto frame = [&](double side) {
        offscreen.beginFrame({100, 60}).drawImage(*image, Rect{{0, 0}, {side, side}});
        offscreen.endFrame();
    };
    frame(40);
    EXPECT_EQ(offscreen.pixelAt(10, 20), kGreen);
    EXPECT_EQ(offscreen.pixelAt(30, 20), kRed);
    EXPECT_EQ(offscreen.pixelAt(50, 20), kWhite);
    frame(60);
    EXPECT_EQ(offscreen.pixelAt(10, 20), kGreen);
    EXPECT_EQ(offscreen.pixelAt(50, 20), kRed);
    EXPECT_EQ(offscreen.pixelAt(20, 50), kGreen);
    EXPECT_EQ(offscreen.pixelAt(70, 20), kWhite);
    frame(40);
    EXPECT_EQ(offscreen.pixelAt(30, 20), kRed);
    EXPECT_EQ(offscreen.pixelAt(50, 20), kWhite);
}

}  // namespace
}  // namespace velmora::platform::ui
