#include "platform/memory/LargePageAllocator.h"

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <unordered_map>

namespace velmora::platform {

namespace {

constexpr unsigned kSlotsPerPage = LargePageAllocator::kHugePage / LargePageAllocator::kSlot;
static_assert(kSlotsPerPage == 8, "a page's slots are the bits of one byte");

struct Block {
    std::size_t length = 0;
    std::uintptr_t page = 0;  // the shared page it lies in; 0 for a mapping of its own
    std::uint8_t slots = 0;   // its slots in that page, as bits
};

struct SharedPage {
    std::uint8_t used = 0;
    std::uint8_t written = 0;  // slots handed out before: no longer zero
};

struct State {
    std::mutex mutex;
    std::unordered_map<const void*, Block> blocks;
    std::map<std::uintptr_t, SharedPage> pages;
    // Read without the lock so that freeing another allocator's pointer while no block
    // lives costs one load.
    std::atomic<std::size_t> live{0};
};

State& state() {
    static State* shared = new State;  // never destroyed: blocks may outlive static teardown
    return *shared;
}

std::size_t roundUp(std::size_t value, std::size_t step) {
    return (value + step - 1) / step * step;
}

// A mapping of `length` bytes that starts on a huge page, with huge pages asked for.
void* mapAligned(std::size_t length) {
    constexpr std::size_t huge = LargePageAllocator::kHugePage;
    void* raw = mmap(nullptr, length + huge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const auto rawStart = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t start = roundUp(rawStart, huge);
    const std::size_t head = start - rawStart;
    if (head > 0) munmap(raw, head);
    munmap(reinterpret_cast<void*>(start + length), huge - head);  // head < huge: a tail is always left
    auto* block = reinterpret_cast<void*>(start);
    // Only advice: where the kernel has no huge page to give, the block works on small pages.
    madvise(block, length, MADV_HUGEPAGE);
    return block;
}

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

void* takeSlots(State& s, std::size_t size, bool zeroed) {
    const auto count =
        static_cast<unsigned>(roundUp(size, LargePageAllocator::kSlot) / LargePageAllocator::kSlot);
    std::uintptr_t pageStart = 0;
    std::uint8_t slots = 0;
    for (auto& [start, page] : s.pages) {
        if ((slots = freeRun(page.used, count)) != 0) {
            pageStart = start;
            break;
        }
    }
    if (!slots) {
        void* fresh = mapAligned(LargePageAllocator::kHugePage);
        if (!fresh) return nullptr;
        pageStart = reinterpret_cast<std::uintptr_t>(fresh);
        s.pages.emplace(pageStart, SharedPage{});
        slots = freeRun(0, count);
    }
    SharedPage& page = s.pages[pageStart];
    auto* block = reinterpret_cast<char*>(pageStart) + firstSlot(slots) * LargePageAllocator::kSlot;
    const std::size_t length = count * LargePageAllocator::kSlot;
    if (zeroed && (page.written & slots)) std::memset(block, 0, length);
    page.used |= slots;
    page.written |= slots;
    s.blocks.emplace(block, Block{length, pageStart, slots});
    return block;
}

// Gives a shared block's slots back; a page left empty is kept as a spare while there are
// few of them, else unmapped.
void returnSlots(State& s, const Block& block) {
    auto page = s.pages.find(block.page);
    page->second.used &= static_cast<std::uint8_t>(~block.slots);
    if (page->second.used != 0) return;
    std::size_t spare = 0;
    for (const auto& [start, other] : s.pages) spare += other.used == 0;
    if (spare <= LargePageAllocator::kSparePages) return;
    munmap(reinterpret_cast<void*>(page->first), LargePageAllocator::kHugePage);
    s.pages.erase(page);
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
    void* block = nullptr;
    if (size <= kHugePage) {
        block = takeSlots(s, size, zeroed);
    } else {
        const std::size_t length = mappedLength(size);
        if ((block = mapAligned(length)) != nullptr) s.blocks.emplace(block, Block{length});
    }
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
    else
        munmap(block, released.length);
    return true;
}

std::size_t LargePageAllocator::liveBlocks() {
    return state().live.load(std::memory_order_acquire);
}

std::size_t LargePageAllocator::sharedPages() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.pages.size();
}

}  // namespace velmora::platform
