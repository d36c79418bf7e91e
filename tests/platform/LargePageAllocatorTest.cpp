// Big blocks on huge pages: alignment, sharing of pages by smaller blocks, zeroing of reused
// memory, the reserve faulted in ahead of use and kept within bounds, blocks beyond the
// reserve, and use from several threads.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/memory/LargePageAllocator.h"

namespace velmora::platform {
namespace {

using Allocator = LargePageAllocator;
constexpr std::size_t kMiB = std::size_t{1} << 20;

std::uintptr_t address(const void* block) {
    return reinterpret_cast<std::uintptr_t>(block);
}

// How many of a block's huge pages are all in memory, without touching them.
std::size_t residentHugePages(const void* block, std::size_t length) {
    const auto small = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> in(length / small);
    if (mincore(const_cast<void*>(block), length, in.data()) != 0) return 0;
    std::size_t resident = 0;
    const std::size_t perHuge = Allocator::kHugePage / small;
    for (std::size_t page = 0; page < length / Allocator::kHugePage; ++page)
        resident += std::all_of(in.begin() + page * perHuge, in.begin() + (page + 1) * perHuge,
                                [](unsigned char flags) { return (flags & 1) != 0; });
    return resident;
}

bool allBytesAre(const void* block, std::size_t size, unsigned char value) {
    const auto* bytes = static_cast<const unsigned char*>(block);
    for (std::size_t i = 0; i < size; ++i)
        if (bytes[i] != value) return false;
    return true;
}

TEST(LargePageAllocatorTest, BigBlocksAreMappedInWholeHugePagesOnlyWhenThatWastesLittle) {
    struct Case {
        std::size_t size;
        std::size_t length;
    };
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    for (const Case& c :
         {Case{3 * kMiB, 4 * kMiB},             // a third more: whole pages
          Case{4 * kMiB - 100, 4 * kMiB},       // a 750x1334 picture
          Case{2 * kMiB + 1, 2 * kMiB + page},  // nearly a whole page more: tail on small pages
          Case{5 * kMiB, 6 * kMiB}})
        EXPECT_EQ(Allocator::mappedLength(c.size), c.length) << c.size;
}

TEST(LargePageAllocatorTest, ABigBlockIsAlignedWritableAndGoneOnceReleased) {
    const std::size_t size = 4 * kMiB - 100;
    void* block = Allocator::allocate(size, true);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(address(block) % Allocator::kHugePage, 0u);
    EXPECT_EQ(Allocator::sizeOf(block), 4 * kMiB);
    EXPECT_TRUE(allBytesAre(block, size, 0));
    std::memset(block, 0x5a, size);
    EXPECT_TRUE(Allocator::release(block));
    EXPECT_FALSE(Allocator::owns(block));
    EXPECT_FALSE(Allocator::release(block));  // twice: refused, nothing unmapped again
}

TEST(LargePageAllocatorTest, PointersOfOtherAllocatorsAreNotTaken) {
    void* big = Allocator::allocate(3 * kMiB);  // something lives, so the lookup runs
    std::vector<char> other(Allocator::kSlot);
    EXPECT_FALSE(Allocator::owns(other.data()));
    EXPECT_FALSE(Allocator::release(other.data()));
    EXPECT_FALSE(Allocator::release(nullptr));
    EXPECT_EQ(Allocator::allocate(0), nullptr);
    Allocator::release(big);
}

TEST(LargePageAllocatorTest, SmallerBlocksShareAHugePageWithoutOverlapping) {
    const std::size_t pagesBefore = Allocator::sharedPages();
    // 300 KB takes two slots, 200 KB one, 1 MB four: all fit in one page.
    std::vector<std::size_t> sizes{300'000, 200'000, kMiB};
    std::vector<char*> blocks;
    for (std::size_t size : sizes) {
        auto* block = static_cast<char*>(Allocator::allocate(size));
        ASSERT_NE(block, nullptr) << size;
        EXPECT_EQ(address(block) % Allocator::kSlot, 0u);
        EXPECT_GE(Allocator::sizeOf(block), size);
        blocks.push_back(block);
    }
    EXPECT_LE(Allocator::sharedPages(), pagesBefore + 1);
    for (std::size_t i = 0; i < blocks.size(); ++i) std::memset(blocks[i], int(i + 1), sizes[i]);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_TRUE(allBytesAre(blocks[i], sizes[i], static_cast<unsigned char>(i + 1))) << i;
        Allocator::release(blocks[i]);
    }
}

TEST(LargePageAllocatorTest, ReusedMemoryIsClearedWhenZeroesAreAskedFor) {
    // A slot of a shared page, and a run of whole pages.
    for (const std::size_t size : {Allocator::kSlot, 4 * kMiB}) {
        auto* first = static_cast<unsigned char*>(Allocator::allocate(size));
        ASSERT_NE(first, nullptr) << size;
        std::memset(first, 0xff, size);
        Allocator::release(first);
        // The freed memory is the first fit again, now with zeroes asked for.
        auto* zeroed = static_cast<unsigned char*>(Allocator::allocate(size, true));
        ASSERT_EQ(zeroed, first) << size;
        EXPECT_TRUE(allBytesAre(zeroed, size, 0)) << size;
        Allocator::release(zeroed);
    }
}

TEST(LargePageAllocatorTest, WarmedPagesAreInMemoryBeforeTheirFirstUse) {
    Allocator::warmUp(Allocator::kWarmPages);
    ASSERT_EQ(Allocator::warmPages(), Allocator::kWarmPages);
    EXPECT_EQ(Allocator::warmUp(1), 0u);  // no more than kWarmPages are kept warm
    void* block = Allocator::allocate(4 * kMiB, true);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(residentHugePages(block, 4 * kMiB), 2u);  // no fault left for its first write
    EXPECT_EQ(Allocator::warmPages(), Allocator::kWarmPages - 2);
    EXPECT_TRUE(allBytesAre(block, 4 * kMiB, 0));
    Allocator::release(block);
    EXPECT_EQ(Allocator::warmPages(), Allocator::kWarmPages);
}

TEST(LargePageAllocatorTest, OnlyAFewEmptiedPagesStayInMemory) {
    const std::size_t pagesBefore = Allocator::sharedPages();
    std::vector<void*> wholePages;
    for (std::size_t i = 0; i < Allocator::kWarmPages + 4; ++i) {
        wholePages.push_back(Allocator::allocate(Allocator::kHugePage));
        ASSERT_NE(wholePages.back(), nullptr);
        std::memset(wholePages.back(), 1, Allocator::kHugePage);
    }
    EXPECT_GE(Allocator::sharedPages(), pagesBefore + wholePages.size());
    for (void* block : wholePages) EXPECT_TRUE(Allocator::release(block));
    EXPECT_EQ(Allocator::sharedPages(), pagesBefore);
    EXPECT_LE(Allocator::warmPages(), Allocator::kWarmPages);
    std::size_t resident = 0;
    for (void* block : wholePages) resident += residentHugePages(block, Allocator::kHugePage);
    EXPECT_LE(resident, Allocator::kWarmPages);
}

TEST(LargePageAllocatorTest, BlocksBeyondTheReserveGetMappingsOfTheirOwn) {
    // Blocks of two pages, a few more than the whole reserve holds.
    constexpr std::size_t kBlock = 4 * kMiB;
    // One byte in each small page is enough to see blocks that overlap.
    const auto step = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    auto sampledBytesAre = [step](const unsigned char* block, unsigned char value) {
        for (std::size_t i = 0; i < kBlock; i += step)
            if (block[i] != value) return false;
        return block[kBlock - 1] == value;
    };
    std::vector<unsigned char*> blocks;
    for (std::size_t i = 0; i < Allocator::kReservePages / 2 + 4; ++i) {
        auto* block = static_cast<unsigned char*>(Allocator::allocate(kBlock, true));
        ASSERT_NE(block, nullptr) << i;
        EXPECT_EQ(address(block) % Allocator::kHugePage, 0u);
        EXPECT_TRUE(sampledBytesAre(block, 0)) << i;
        std::memset(block, static_cast<int>(i + 1), kBlock);
        blocks.push_back(block);
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_TRUE(sampledBytesAre(blocks[i], static_cast<unsigned char>(i + 1))) << i;
        EXPECT_TRUE(Allocator::release(blocks[i]));
    }
}

TEST(LargePageAllocatorTest, ThreadsAllocatingAtOnceGetBlocksOfTheirOwn) {
    constexpr int kThreads = 4;
    constexpr int kRounds = 50;
    std::vector<std::thread> threads;
    std::vector<int> damaged(kThreads, 0);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &damaged] {
            for (int round = 0; round < kRounds; ++round) {
                const std::size_t size = (round % 3 == 0) ? 3 * kMiB : 300'000;
                void* block = Allocator::allocate(size);
                if (!block) {
                    ++damaged[t];
                    continue;
                }
                std::memset(block, t + 1, size);
                std::this_thread::yield();
                if (!allBytesAre(block, size, static_cast<unsigned char>(t + 1))) ++damaged[t];
                if (!Allocator::release(block)) ++damaged[t];
            }
        });
    }
    for (auto& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(damaged[t], 0) << t;
}

}  // namespace
}  // namespace velmora::platform
