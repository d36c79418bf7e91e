// Big blocks (decoded pictures, software textures, render targets) on 2 MiB pages.
//
// A block of fresh memory costs one page fault per 4 KiB page the first time it is touched;
// on a virtual machine each of those can take over 10 µs, so a 4 MB picture paid some 12 ms
// before a pixel was written. Transparent huge pages, asked for per mapping, turn those
// thousand faults into two. Blocks over 2 MiB get mappings of their own; smaller ones share
// huge pages cut into 256 KiB slots, and a few emptied pages are kept for the next blocks,
// already faulted in. Blocks under kSmallestBlock stay with the caller's usual allocator.
#pragma once

#include <cstddef>

namespace velmora::platform {

class LargePageAllocator {
public:
    static constexpr std::size_t kHugePage = std::size_t{2} << 20;
    static constexpr std::size_t kSlot = kHugePage / 8;
    // Smaller blocks would leave most of a slot unused.
    static constexpr std::size_t kSmallestBlock = kSlot * 3 / 4;
    // Emptied shared pages kept for reuse.
    static constexpr std::size_t kSparePages = 4;

    static bool wants(std::size_t size) { return size >= kSmallestBlock; }

    // A huge-page aligned block (slot aligned when it shares a page) of at least `size`
    // bytes; nullptr when the system has no memory for it. `zeroed` asks for zero bytes
    // (a fresh mapping has them already; a reused slot is cleared).
    static void* allocate(std::size_t size, bool zeroed = false);
    // The usable size of a block from allocate() not yet released; 0 for any other pointer.
    static std::size_t sizeOf(const void* block);
    static bool owns(const void* block) { return sizeOf(block) > 0; }
    // Gives a block back; false (and nothing done) for any other pointer.
    static bool release(void* block);

    // Blocks alive, and huge pages held for shared blocks (in use or spare): tests.
    static std::size_t liveBlocks();
    static std::size_t sharedPages();

    // The length a block of over 2 MiB is mapped with: whole huge pages when that adds at
    // most a third, else whole 4 KiB pages (the tail then stays on small pages).
    static std::size_t mappedLength(std::size_t size);
};

}  // namespace velmora::platform
