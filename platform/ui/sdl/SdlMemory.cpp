#include "platform/ui/sdl/SdlMemory.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/memory/LargePageAllocator.h"

namespace velmora::platform::ui {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

struct Functions {
    SDL_malloc_func malloc = nullptr;
    SDL_calloc_func calloc = nullptr;
    SDL_realloc_func realloc = nullptr;
    SDL_free_func free = nullptr;
};

// What SDL used before the hooks; every small block and every earlier one stays with it.
Functions previous;
bool installed = false;

void* SDLCALL allocate(size_t size) {
    if (LargePageAllocator::wants(size))
        if (void* block = LargePageAllocator::allocate(size)) return block;
    return previous.malloc(size);
}

void* SDLCALL allocateZeroed(size_t count, size_t size) {
    if (size != 0 && count <= SIZE_MAX / size && LargePageAllocator::wants(count * size))
        if (void* block = LargePageAllocator::allocate(count * size, true)) return block;
    return previous.calloc(count, size);
}

void* SDLCALL reallocate(void* block, size_t size) {
    const size_t have = LargePageAllocator::sizeOf(block);
    // A block of the other allocator keeps growing there: its old size is unknown here.
    if (have == 0) return previous.realloc(block, size);
    if (size <= have && LargePageAllocator::wants(size)) return block;
    void* moved = allocate(size);
    if (!moved) return nullptr;
    std::memcpy(moved, block, std::min(have, size));
    LargePageAllocator::release(block);
    return moved;
}

void SDLCALL release(void* block) {
    if (!LargePageAllocator::release(block)) previous.free(block);
}

}  // namespace

void SdlMemory::useLargePages() {
    // Sanitizer builds keep SDL on the instrumented heap, where its overruns are caught.
    if (kSanitized) return;
    static std::once_flag once;
    std::call_once(once, [] {
        SDL_GetMemoryFunctions(&previous.malloc, &previous.calloc, &previous.realloc, &previous.free);
        installed = SDL_SetMemoryFunctions(allocate, allocateZeroed, reallocate, release) == 0;
        // Pictures and textures find their pages faulted in already.
        if (installed) LargePageAllocator::keepWarmInBackground();
    });
}

bool SdlMemory::largePagesInUse() {
    return installed;
}

}  // namespace velmora::platform::ui
