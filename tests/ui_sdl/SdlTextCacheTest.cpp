// Cached text runs: a change of text, font, size, colour or pixel scale shows the new text and
// never a stale run; runs already drawn are reused; the cache keeps within its limits, dropping
// the run used longest ago; a font reset drops everything.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runloop/RunLoop.h"
#include "platform/ui/sdl/OffscreenRenderer.h"
#include "platform/ui/sdl/SdlBackend.h"
#include "platform/ui/sdl/SdlFontLibrary.h"
#include "platform/ui/sdl/SdlTextCache.h"

namespace velmora::platform::ui {
namespace {

// Both are 20 points, so going from one to the other changes only the font's name.
const Font kTitle{"BigNoodleTitling", 20};
const Font kBody{"Poppins-Light", 20};

// Gives each test a software renderer of its own over a small surface, so no window is needed. The
// tests written directly on this class look at runs and counts and never draw to the surface, so
// its size does not matter to them.
class TextCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::resetMain();
        SdlFontLibrary::shared().reset();
        SdlBackend::install();
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        // A failure here skips the test body, but TearDown still runs.
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        // The renderer draws into the surface, so it has to go first. A cache declared in a test
        // body is already destroyed by then.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        SdlBackend::uninstall();
        SdlFontLibrary::shared().reset();
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST_F(TextCacheTest, EveryPartOfTheKeyRendersItsOwnRunAndRepeatsReuseIt) {
    SdlTextCache cache(renderer);
    cache.setPixelScale(2);
    const SdlTextCache::Run* base = cache.run("Knockout", kTitle, 40);
    ASSERT_NE(base, nullptr);
    // Copied out so that the later checks need not read through `base` after more runs have been
    // added.
    const SDL_Texture* baseTexture = base->texture;
    const int baseWidth = base->width;

    struct Change {
        const char* what;
        std::string text;
        Font font;
        int pixelSize;
    };
    // Each row differs from the base run in one part only, so a part missing from the key would
    // hand back the base run and fail under that row's name.
    const std::vector<Change> changes{
        {"text", "Knockdown", kTitle, 40},
        {"font", "Knockout", kBody, 40},
        {"point size", "Knockout", Font{kTitle.name, 21}, 40},
        {"pixel size", "Knockout", kTitle, 60},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const uint64_t renders = cache.renderCount();
        const SdlTextCache::Run* run = cache.run(change.text, change.font, change.pixelSize);
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(cache.renderCount(), renders + 1);
        EXPECT_NE(run->texture, baseTexture);
        // Asked again: the same run, nothing rendered.
        EXPECT_EQ(cache.run(change.text, change.font, change.pixelSize), run);
        EXPECT_EQ(cache.renderCount(), renders + 1);
    }
    // Two textures could still hold the same picture, so the widths are compared as well.
    EXPECT_NE(cache.run("Knockout", kBody, 40)->width, baseWidth);   // really the other font
    EXPECT_GT(cache.run("Knockout", kTitle, 60)->width, baseWidth);  // really larger
    const uint64_t renders = cache.renderCount();
    EXPECT_EQ(cache.run("Knockout", kTitle, 40)->texture, baseTexture);
    EXPECT_EQ(cache.renderCount(), renders);
}

TEST_F(TextCacheTest, StaysWithinItsLimitsDroppingTheRunUsedLongestAgo) {
    // With room for 2^30 pixels, only the number of runs can force a drop here.
    SdlTextCache cache(renderer, {.runs = 4, .pixels = size_t{1} << 30});
    cache.setPixelScale(1);
    for (int i = 0; i < 4; ++i) cache.run("Round " + std::to_string(i), kTitle, 20);
    cache.run("Round 0", kTitle, 20);  // now the most recent
    // Round 1 is now the oldest, so i = 4 drops it, i = 5 drops Round 2, and so on. Round 0 is
    // asked for after each new run and so is never the oldest. The loop ends with Rounds 0, 9, 10
    // and 11 held.
    for (int i = 4; i < 12; ++i) {
        cache.run("Round " + std::to_string(i), kTitle, 20);
        cache.run("Round 0", kTitle, 20);  // kept in use all along
        EXPECT_LE(cache.size(), 4u);
    }
    const uint64_t renders = cache.renderCount();
    cache.run("Round 0", kTitle, 20);
    cache.run("Round 11", kTitle, 20);
    EXPECT_EQ(cache.renderCount(), renders);  // both still there
    cache.run("Round 1", kTitle, 20);
    EXPECT_EQ(cache.renderCount(), renders + 1);  // long gone: rendered again
    EXPECT_EQ(cache.size(), 4u);

    // The pixel budget holds too, however many runs it allows.
    const SdlTextCache::Run* one = cache.run("Round 12", kTitle, 20);
    ASSERT_NE(one, nullptr);
    // Room for exactly three runs the size of "Round 12"; the limit of 1000 runs below is out of
    // reach of the 40 drawn.
    const size_t budget = 3 * static_cast<size_t>(one->width * one->height);
    SdlTextCache small(renderer, {.runs = 1000, .pixels = budget});
    small.setPixelScale(1);
    for (int i = 0; i < 40; ++i) {
        // Numbers 10 to 49 all have two digits, which keeps the runs close to the size the budget
        // was worked out from.
        ASSERT_NE(small.run("Round " + std::to_string(10 + i), kTitle, 20), nullptr);
        EXPECT_LE(small.pixels(), budget);
    }
    // The digits may differ in width, so the count is given some play: slightly wider runs fit
    // only twice, narrower ones perhaps four times.
    EXPECT_GE(small.size(), 2u);
    EXPECT_LE(small.size(), 4u);
}

TEST_F(TextCacheTest, ARunLargerThanTheBudgetIsStillDrawnOnce) {
    SdlTextCache cache(renderer, {.runs = 8, .pixels = 10});
    cache.setPixelScale(1);
    const SdlTextCache::Run* run = cache.run("Heavyweight", kTitle, 30);
    ASSERT_NE(run, nullptr);
    EXPECT_GT(run->width, 0);
    // The second run pushes out the first, which alone was over the 10 pixels, although eight runs
    // would be allowed.
    cache.run("Lightweight", kTitle, 30);
    EXPECT_EQ(cache.size(), 1u);
}

TEST_F(TextCacheTest, ANewPixelScaleOrAFontResetDropsEveryRun) {
    SdlTextCache cache(renderer);
    cache.setPixelScale(1);
    cache.run("Jab", kTitle, 20);
    cache.run("Cross", kTitle, 20);
    // Setting the scale it already has must keep both runs.
    cache.setPixelScale(1);
    EXPECT_EQ(cache.size(), 2u);
    cache.setPixelScale(2);
    EXPECT_EQ(cache.size(), 0u);
    // The pixel total has to fall with the runs, or dropped ones would go on using up the budget.
    EXPECT_EQ(cache.pixels(), 0u);

    cache.run("Jab", kTitle, 40);
    const uint64_t renders = cache.renderCount();
    // The cache itself is not told; it has to notice the reset by the next lookup.
    SdlFontLibrary::shared().reset();  // the name may now lead to another file
    ASSERT_NE(cache.run("Jab", kTitle, 40), nullptr);
    EXPECT_EQ(cache.renderCount(), renders + 1);
    EXPECT_EQ(cache.size(), 1u);
}

// Drawn on screen through the draw context, frame after frame with the same renderer.
class CachedTextOnScreenTest : public TextCacheTest {
protected:
    OffscreenRenderer screen{1};
    using Pixel = OffscreenRenderer::Pixel;

    // The white fill covers the whole frame, so ink from the frame before cannot be counted again.
    void frame(const std::string& text, const Colour& colour) {
        DrawContext& context = screen.beginFrame({120, 40});
        context.fillRect({{0, 0}, {120, 40}}, colours::white);
        context.drawText(text, kTitle, colour, {4, 30});
        screen.endFrame();
    }
    int count(bool (*match)(const Pixel&)) const {
        int n = 0;
        for (int y = 0; y < screen.pixelHeight(); ++y)
            for (int x = 0; x < screen.pixelWidth(); ++x) n += match(screen.pixelAt(x, y)) ? 1 : 0;
        return n;
    }
    // Counts nearly solid ink only: an edge pixel half red over white is about (255, 127, 127) and
    // fails the test for green.
    static bool reddish(const Pixel& p) { return p.r > 200 && p.g < 60 && p.b < 60; }
    static bool bluish(const Pixel& p) { return p.b > 200 && p.r < 60 && p.g < 60; }
    // Looser than the two above, so that soft edges and ink of either colour count too.
    static bool inked(const Pixel& p) { return p.r < 250 || p.g < 250 || p.b < 250; }
};

TEST_F(CachedTextOnScreenTest, ANewColourOrTextShowsAtOnce) {
    frame("KNOCKOUT", colours::red);
    const int red = count(reddish);
    EXPECT_GT(red, 50);
    EXPECT_EQ(count(bluish), 0);

    frame("KNOCKOUT", Colour{0, 0, 1, 1});
    EXPECT_EQ(count(reddish), 0);
    // Edge pixels may fall on the other side of the thresholds in another colour, so a tenth is
    // allowed: 300 red pixels accept 270 to 330 blue.
    EXPECT_NEAR(count(bluish), red, red / 10);

    frame("KNOCKOUT", colours::red);
    EXPECT_EQ(count(reddish), red);  // back to the first run, exactly as before

    frame("I", colours::red);
    // A stale "KNOCKOUT" would leave at least `red` inked pixels, because every reddish pixel also
    // counts as inked.
    EXPECT_LT(count(inked), red / 4);
}

}  // namespace
}  // namespace velmora::platform::ui
