// SDL's big blocks on huge pages: surfaces and textures come from the large-page allocator,
// small blocks stay with SDL's own, growing, shrinking and freeing keep the contents, and the
// pages kept faulted in are refilled in the background.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/memory/LargePageAllocator.h"
#include "platform/ui/sdl/SdlMemory.h"

namespace velmora::platform::ui {
namespace {

constexpr size_t kMiB = size_t{1} << 20;

class SdlMemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        SdlMemory::useLargePages();
        // Sanitizer builds keep SDL on the instrumented heap, where overruns are caught.
        if (!SdlMemory::largePagesInUse()) GTEST_SKIP() << "SDL keeps its own allocator in this build";
    }
};

TEST_F(SdlMemoryTest, BigBlocksComeFromHugePagesAndSmallOnesDoNot) {
    void* big = SDL_malloc(3 * kMiB);
    void* small = SDL_malloc(4096);
    EXPECT_TRUE(LargePageAllocator::owns(big));
    EXPECT_FALSE(LargePageAllocator::owns(small));
    SDL_free(big);
    SDL_free(small);
    EXPECT_FALSE(LargePageAllocator::owns(big));

    auto* zeroed = static_cast<unsigned char*>(SDL_calloc(1000, 1000));
    ASSERT_TRUE(LargePageAllocator::owns(zeroed));
    for (size_t i = 0; i < 1000 * 1000; i += 997) ASSERT_EQ(zeroed[i], 0) << i;
    SDL_free(zeroed);
}

TEST_F(SdlMemoryTest, APictureSurfaceLiesOnHugePages) {
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 750, 1334, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(picture, nullptr);
    // SDL keeps its own aligned pointer inside the block: the block holds all of the pixels.
    std::memset(picture->pixels, 0x7f, static_cast<size_t>(picture->pitch) * picture->h);
    EXPECT_GT(LargePageAllocator::liveBlocks(), 0u);
    SDL_FreeSurface(picture);
}

TEST_F(SdlMemoryTest, ReallocatingKeepsTheContentsAcrossAllocators) {
    auto* block = static_cast<unsigned char*>(SDL_malloc(kMiB));
    ASSERT_TRUE(LargePageAllocator::owns(block));
    for (size_t i = 0; i < kMiB; ++i) block[i] = static_cast<unsigned char>(i * 7);

    auto* grown = static_cast<unsigned char*>(SDL_realloc(block, 5 * kMiB));  // a mapping of its own
    ASSERT_TRUE(LargePageAllocator::owns(grown));
    auto* shrunk = static_cast<unsigned char*>(SDL_realloc(grown, 1000));  // back to SDL's heap
    ASSERT_NE(shrunk, nullptr);
    EXPECT_FALSE(LargePageAllocator::owns(shrunk));
    for (size_t i = 0; i < 1000; ++i) ASSERT_EQ(shrunk[i], static_cast<unsigned char>(i * 7)) << i;
    SDL_free(shrunk);
}

TEST_F(SdlMemoryTest, TheWarmPagesAreRefilledInTheBackgroundAfterTexturesTookThem) {
    using Allocator = LargePageAllocator;
    auto waitForWarmPages = [](std::size_t atLeast) {
        for (int i = 0; i < 500 && Allocator::warmPages() < atLeast; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return Allocator::warmPages();
    };
    ASSERT_GE(waitForWarmPages(Allocator::kWarmPages), Allocator::kWarmPages);
    // Blocks of two whole pages, as a screen's textures take them, until too few are warm.
    std::vector<void*> textures;
    for (std::size_t taken = 0; Allocator::kWarmPages - taken >= Allocator::kRefillBelow; taken += 2)
        textures.push_back(SDL_malloc(4 * kMiB - 100));
    EXPECT_GE(waitForWarmPages(Allocator::kWarmPages), Allocator::kWarmPages);
    for (void* texture : textures) SDL_free(texture);
    EXPECT_LE(Allocator::warmPages(), Allocator::kWarmPages);
}

}  // namespace
}  // namespace velmora::platform::ui
