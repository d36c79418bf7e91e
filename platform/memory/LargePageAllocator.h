// Big blocks (decoded pictures, software textures, render targets) on 2 MiB pages.
//
// A block of fresh memory costs one page fault per 4 KiB page the first time it is touched;
// on a virtual machine each of those can take over 10 µs, so a 4 MB picture paid some 12 ms
// before a pixel was written. Transparent huge pages, asked for per mapping, turn those
// thousand faults into two. Even those two can cost 2-3 ms each where the host has never
// backed that memory, so the pages come from a reserve that a background thread keeps faulted
// in ahead of need (keepWarmInBackground), and emptied pages stay faulted in for the next
// blocks, up to kWarmPages of them.
//
// Blocks of whole huge pages take a run of reserve pages; smaller ones share reserve pages
// cut into 256 KiB slots. When the reserve is used up, or a block would waste much of its last
// huge page, the block gets a mapping of its own. Blocks under kSmallestBlock stay with the
// caller's usual allocator.
#pragma once

#include <cstddef>

namespace velmora::platform {

class LargePageAllocator {
public:
    static constexpr std::size_t kHugePage = std::size_t{2} << 20;
    static constexpr std::size_t kSlot = kHugePage / 8;
    // Smaller blocks would leave most of a slot unused.
    static constexpr std::size_t kSmallestBlock = kSlot * 3 / 4;
    // The reserve's addresses (only pages in use or kept warm take memory).
    static constexpr std::size_t kReservePages = 64;
    // Free reserve pages kept faulted in: what the title screen's pictures take, with room.
    static constexpr std::size_t kWarmPages = 16;
    // Fewer warm pages than this, and the background thread faults more in.
    static constexpr std::size_t kRefillBelow = 8;

    static bool wants(std::size_t size) { return size >= kSmallestBlock; }

    // A huge-page aligned block (slot aligned when it shares a page) of at least `size`
    // bytes; nullptr when the system has no memory for it. `zeroed` asks for zero bytes
    // (fresh memory has them already; reused memory is cleared).
    static void* allocate(std::size_t size, bool zeroed = false);
    // The usable size of a block from allocate() not yet released; 0 for any other pointer.
    static std::size_t sizeOf(const void* block);
    static bool owns(const void* block) { return sizeOf(block) > 0; }
    // Gives a block back; false (and nothing done) for any other pointer.
    static bool release(void* block);

    // Faults in free reserve pages until kWarmPages are warm or `pages` more were faulted
    // in; returns how many were. Blocks can be taken meanwhile, from other pages.
    static std::size_t warmUp(std::size_t pages);
    // Once per process: a thread of its own, below the caller's priority, warms kWarmPages
    // now and again whenever blocks leave fewer than kRefillBelow warm. Returns at once.
    static void keepWarmInBackground();

    // Blocks alive, huge pages held for shared blocks, and free reserve pages faulted in:
    // tests.
    static std::size_t liveBlocks();
    static std::size_t sharedPages();
    static std::size_t warmPages();

    // The length a block of over 2 MiB is mapped with: whole huge pages when that adds at
    // most a third, else whole 4 KiB pages (the tail then stays on small pages).
    static std::size_t mappedLength(std::size_t size);
};

}  // namespace velmora::platform
