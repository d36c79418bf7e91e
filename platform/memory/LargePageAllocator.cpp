#include "platform/memory/LargePageAllocator.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "platform/process/ThreadPriority.h"

namespace velmora::platform {

namespace {

using Allocator = LargePageAllocator;
constexpr std::size_t kHuge = Allocator::kHugePage;
constexpr unsigned kSlotsPerPage = kHuge / Allocator::kSlot;
static_assert(kSlotsPerPage == 8, "a page's slots are the bits of one byte");

enum class PageState : std::uint8_t {
    Cold,     // never touched, or given back to the system: faults on first use
    Warming,  // being faulted in by warmUp, not to be handed out
    Warm,     // free and faulted in
    Used,
};

struct ReservePage {
    PageState state = PageState::Cold;
    bool dirty = false;  // written since it was faulted in: no longer zero
};

struct Block {
    std::size_t length = 0;
    std::uintptr_t page = 0;  // the shared page it lies in; 0 for a run or mapping of its own
    std::uint8_t slots = 0;   // its slots in that page, as bits
};

struct SharedPage {
    std::uint8_t used = 0;
    std::uint8_t written = 0;  // slots no longer zero
};

struct State {
    std::mutex mutex;
    std::condition_variable runningLow;  // the warm pages fell under kRefillBelow
    std::unordered_map<const void*, Block> blocks;
    std::map<std::uintptr_t, SharedPage> pages;
    char* reserve = nullptr;  // kReservePages huge pages of addresses; nullptr when not mapped
    std::array<ReservePage, Allocator::kReservePages> reservePages{};
    // Read without the lock so that freeing another allocator's pointer while no block
    // lives costs one load.
    std::atomic<std::size_t> live{0};
};

std::size_t roundUp(std::size_t value, std::size_t step) {
    return (value + step - 1) / step * step;
}

// A mapping of `length` bytes that starts on a huge page, with huge pages asked for.
void* mapAligned(std::size_t length) {
    void* raw = mmap(nullptr, length + kHuge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const auto rawStart = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t start = roundUp(rawStart, kHuge);
    const std::size_t head = start - rawStart;
    if (head > 0) munmap(raw, head);
    munmap(reinterpret_cast<void*>(start + length), kHuge - head);  // head < huge: a tail is always left
    auto* block = reinterpret_cast<void*>(start);
    // Only advice: where the kernel has no huge page to give, the block works on small pages.
    madvise(block, length, MADV_HUGEPAGE);
    return block;
}

State& state() {
    static State* shared = [] {
        auto* s = new State;  // never destroyed: blocks may outlive static teardown
        s->reserve = static_cast<char*>(mapAligned(Allocator::kReservePages * kHuge));
        return s;
    }();
    return *shared;
}

// Reserve pages ------------------------------------------------------------------------

bool inReserve(const State& s, const void* block) {
    const auto* at = static_cast<const char*>(block);
    return s.reserve && at >= s.reserve && at < s.reserve + Allocator::kReservePages * kHuge;
}

std::size_t indexOf(const State& s, const void* page) {
    return static_cast<std::size_t>(static_cast<const char*>(page) - s.reserve) / kHuge;
}

std::size_t countOf(const State& s, PageState state) {
    std::size_t count = 0;
    for (const auto& page : s.reservePages) count += page.state == state;
    return count;
}

// Warm pages and those being warmed: what the reserve will soon hold faulted in.
std::size_t warmCount(const State& s) {
    return countOf(s, PageState::Warm) + countOf(s, PageState::Warming);
}

bool isFree(PageState state) {
    return state == PageState::Cold || state == PageState::Warm;
}

// The first run of `count` free pages, warm ones when there is such a run; nullptr when the
// reserve has none. The pages are marked used; `dirty` tells whether any was written before.
char* takeRun(State& s, std::size_t count, bool& dirty) {
    if (!s.reserve || count > Allocator::kReservePages) return nullptr;
    auto& pages = s.reservePages;
    auto firstRun = [&](auto fits) -> std::size_t {
        for (std::size_t first = 0; first + count <= pages.size(); ++first) {
            std::size_t n = 0;
            while (n < count && fits(pages[first + n].state)) ++n;
            if (n == count) return first;
            first += n;  // no run can start inside the pages just passed
        }
        return pages.size();
    };
    std::size_t first = firstRun([](PageState st) { return st == PageState::Warm; });
    if (first == pages.size()) first = firstRun(isFree);
    if (first == pages.size()) return nullptr;
    dirty = false;
    for (std::size_t i = first; i < first + count; ++i) {
        dirty = dirty || pages[i].dirty;
        pages[i] = ReservePage{PageState::Used, true};
    }
    if (warmCount(s) < Allocator::kRefillBelow) s.runningLow.notify_one();
    return s.reserve + first * kHuge;
}

// Frees a run of reserve pages; beyond kWarmPages free warm pages, the highest go back to
// the system, so the warm ones gather at the start where runs are sought first.
void giveRun(State& s, const void* start, std::size_t count) {
    const std::size_t first = indexOf(s, start);
    for (std::size_t i = first; i < first + count; ++i) s.reservePages[i].state = PageState::Warm;
    std::size_t warm = warmCount(s);
    for (std::size_t i = s.reservePages.size(); i-- > 0 && warm > Allocator::kWarmPages;) {
        if (s.reservePages[i].state != PageState::Warm) continue;
        madvise(s.reserve + i * kHuge, kHuge, MADV_DONTNEED);  // reads as zero again
        s.reservePages[i] = ReservePage{};
        --warm;
    }
}

// Shared pages -------------------------------------------------------------------------

// First fit of `count` free slots in a shared page; the slots as bits, or 0 when none.
std::uint8_t freeRun(std::uint8_t used, unsigned count) {
    const unsigned run = (1u << count) - 1;
    for (unsigned first = 0; first + count <= kSlotsPerPage; ++first)
        if ((used & (run << first)) == 0) return static_cast<std::uint8_t>(run << first);
    return 0;
}

unsigned firstSlot(std::uint8_t slots) {
    unsigned first = 0;
    while (!(slots & (1u << first))) ++first;
    return first;
}

// A page for slots: from the reserve, else a mapping of its own.
std::uintptr_t newSharedPage(State& s) {
    bool dirty = false;
    if (char* page = takeRun(s, 1, dirty)) {
        const auto start = reinterpret_cast<std::uintptr_t>(page);
        s.pages.emplace(start, SharedPage{0, static_cast<std::uint8_t>(dirty ? 0xff : 0)});
        return start;
    }
    void* fresh = mapAligned(kHuge);
    if (!fresh) return 0;
    const auto start = reinterpret_cast<std::uintptr_t>(fresh);
    s.pages.emplace(start, SharedPage{});
    return start;
}

void* takeSlots(State& s, std::size_t size, bool zeroed) {
    const auto count = static_cast<unsigned>(roundUp(size, Allocator::kSlot) / Allocator::kSlot);
    std::uintptr_t pageStart = 0;
    std::uint8_t slots = 0;
    for (auto& [start, page] : s.pages) {
        if ((slots = freeRun(page.used, count)) != 0) {
            pageStart = start;
            break;
        }
    }
    if (!slots) {
        if ((pageStart = newSharedPage(s)) == 0) return nullptr;
        slots = freeRun(0, count);
    }
    SharedPage& page = s.pages[pageStart];
    auto* block = reinterpret_cast<char*>(pageStart) + firstSlot(slots) * Allocator::kSlot;
    const std::size_t length = count * Allocator::kSlot;
    if (zeroed && (page.written & slots)) std::memset(block, 0, length);
    page.used |= slots;
    page.written |= slots;
    s.blocks.emplace(block, Block{length, pageStart, slots});
    return block;
}

// Gives a shared block's slots back; a page left empty goes back to the reserve, or is
// unmapped when it was a mapping of its own.
void returnSlots(State& s, const Block& block) {
    auto page = s.pages.find(block.page);
    page->second.used &= static_cast<std::uint8_t>(~block.slots);
    if (page->second.used != 0) return;
    auto* start = reinterpret_cast<void*>(page->first);
    if (inReserve(s, start))
        giveRun(s, start, 1);
    else
        munmap(start, kHuge);
    s.pages.erase(page);
}

void* takeOwnBlock(State& s, std::size_t size, bool zeroed) {
    const std::size_t length = Allocator::mappedLength(size);
    bool dirty = false;
    char* run = length % kHuge == 0 ? takeRun(s, length / kHuge, dirty) : nullptr;
    if (run) {
        if (zeroed && dirty) std::memset(run, 0, length);
        s.blocks.emplace(run, Block{length});
        return run;
    }
    void* block = mapAligned(length);
    if (block) s.blocks.emplace(block, Block{length});
    return block;
}

// Writes a zero into each small page of a huge page: the kernel faults it in (whole, where it
// has a huge page to give) and its bytes stay zero.
void touch(char* page) {
    const auto step = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    for (std::size_t offset = 0; offset < kHuge; offset += step)
        reinterpret_cast<volatile char*>(page)[offset] = 0;
}

}  // namespace

std::size_t LargePageAllocator::mappedLength(std::size_t size) {
    const std::size_t huge = roundUp(size, kHugePage);
    if (huge - size <= size / 3) return huge;
    return roundUp(size, static_cast<std::size_t>(sysconf(_SC_PAGESIZE)));
}

void* LargePageAllocator::allocate(std::size_t size, bool zeroed) {
    if (size == 0 || size > SIZE_MAX / 2) return nullptr;
    State& s = state();
    std::lock_guard lock(s.mutex);
    void* block = size <= kHugePage ? takeSlots(s, size, zeroed) : takeOwnBlock(s, size, zeroed);
    s.live.store(s.blocks.size(), std::memory_order_release);
    return block;
}

std::size_t LargePageAllocator::sizeOf(const void* block) {
    State& s = state();
    if (!block || s.live.load(std::memory_order_acquire) == 0) return 0;
    std::lock_guard lock(s.mutex);
    const auto found = s.blocks.find(block);
    return found == s.blocks.end() ? 0 : found->second.length;
}

bool LargePageAllocator::release(void* block) {
    State& s = state();
    if (!block || s.live.load(std::memory_order_acquire) == 0) return false;
    std::lock_guard lock(s.mutex);
    const auto found = s.blocks.find(block);
    if (found == s.blocks.end()) return false;
    const Block released = found->second;
    s.blocks.erase(found);
    s.live.store(s.blocks.size(), std::memory_order_release);
    if (released.page != 0)
        returnSlots(s, released);
    else if (inReserve(s, block))
        giveRun(s, block, released.length / kHugePage);
    else
        munmap(block, released.length);
    return true;
}

std::size_t LargePageAllocator::warmUp(std::size_t pages) {
    State& s = state();
    std::size_t warmed = 0;
    while (warmed < pages) {
        std::size_t index = 0;
        {
            std::lock_guard lock(s.mutex);
            if (!s.reserve || warmCount(s) >= kWarmPages) break;
            auto& pages = s.reservePages;
            const auto cold = std::find_if(pages.begin(), pages.end(), [](const ReservePage& page) {
                return page.state == PageState::Cold;
            });
            if (cold == pages.end()) break;
            cold->state = PageState::Warming;
            index = static_cast<std::size_t>(cold - pages.begin());
        }
        // Faulted in without the lock, so blocks are handed out meanwhile.
        touch(s.reserve + index * kHugePage);
        std::lock_guard lock(s.mutex);
        s.reservePages[index] = ReservePage{PageState::Warm, false};
        ++warmed;
    }
    return warmed;
}

void LargePageAllocator::keepWarmInBackground() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Detached: it waits on state that is never destroyed, and ends with the process.
        std::thread([] {
            ThreadPriority::lowerCallingThread();
            State& s = state();
            for (;;) {
                warmUp(kWarmPages);
                std::unique_lock lock(s.mutex);
                s.runningLow.wait(
                    lock, [&s] { return warmCount(s) < kRefillBelow && countOf(s, PageState::Cold) > 0; });
            }
        }).detach();
    });
}

std::size_t LargePageAllocator::liveBlocks() {
    return state().live.load(std::memory_order_acquire);
}

std::size_t LargePageAllocator::sharedPages() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.pages.size();
}

std::size_t LargePageAllocator::warmPages() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return countOf(s, PageState::Warm);
}

}  // namespace velmora::platform
