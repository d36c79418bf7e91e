// Pictures kept cut to their clip outline: a picture is cut once it has been drawn the same
// way two frames running, then found again (also after moving by whole pixels); one that moves
// by parts of a pixel every frame is never cut.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>

#include "platform/ui/sdl/SdlMaskedImageCache.h"

namespace velmora::platform::ui {
namespace {

class MaskedImageCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 8, 8);
        ASSERT_NE(picture, nullptr);
    }
    void TearDown() override {
        SDL_DestroyTexture(picture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // A diamond at (x, y) showing the whole picture.
    static std::array<SDL_Vertex, 4> diamond(float x, float y) {
        const SDL_Color white{255, 255, 255, 255};
        return {SDL_Vertex{{x + 10, y}, white, {0.5f, 0}}, SDL_Vertex{{x + 20, y + 10}, white, {1, 0.5f}},
                SDL_Vertex{{x + 10, y + 20}, white, {0.5f, 1}}, SDL_Vertex{{x, y + 10}, white, {0, 0.5f}}};
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* picture = nullptr;
};

TEST_F(MaskedImageCacheTest, AStillPictureIsCutOnItsSecondFrameAndFoundAgain) {
    SdlMaskedImageCache cache(renderer);
    SDL_Rect box{};
    cache.beginFrame(2);
    EXPECT_EQ(cache.texture(7, picture, diamond(4.5f, 3), box), nullptr);
    cache.beginFrame(2);
    SDL_Texture* cut = cache.texture(7, picture, diamond(4.5f, 3), box);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(box.x, 4);
    EXPECT_EQ(box.y, 3);
    EXPECT_EQ(box.w, 21);
    EXPECT_EQ(box.h, 20);
    cache.beginFrame(2);
    EXPECT_EQ(cache.texture(7, picture, diamond(4.5f, 3), box), cut);
    // Moved by whole pixels with its outline: the same cut, copied elsewhere.
    EXPECT_EQ(cache.texture(7, picture, diamond(14.5f, 9), box), cut);
    EXPECT_EQ(box.x, 14);
    EXPECT_EQ(box.y, 9);
    // Another picture in the same outline is not this one.
    EXPECT_EQ(cache.texture(8, picture, diamond(4.5f, 3), box), nullptr);
    EXPECT_EQ(cache.cutCount(), 1u);
    // A new pixel scale drops it.
    cache.beginFrame(3);
    EXPECT_EQ(cache.texture(7, picture, diamond(4.5f, 3), box), nullptr);
}

TEST_F(MaskedImageCacheTest, APictureMovingByPartsOfAPixelIsNeverCut) {
    SdlMaskedImageCache cache(renderer);
    SDL_Rect box{};
    for (int frame = 0; frame < 6; ++frame) {
        cache.beginFrame(2);
        EXPECT_EQ(cache.texture(7, picture, diamond(4 + 0.25f * frame, 3), box), nullptr);
    }
    EXPECT_EQ(cache.cutCount(), 0u);
    cache.beginFrame(2);  // it stops: drawn the same way again, it is cut
    EXPECT_NE(cache.texture(7, picture, diamond(4 + 0.25f * 5, 3), box), nullptr);
}

}  // namespace
}  // namespace velmora::platform::ui
