// SDL's memory hooks: its multi-megabyte blocks (picture surfaces, software textures, render
// targets) go on huge pages, everything else to the allocator SDL had.
#pragma once

namespace velmora::platform::ui {

class SdlMemory {
public:
    // Once per process, before SDL allocates on other threads. Pointers SDL allocated
    // earlier are still freed by the allocator they came from.
    static void useLargePages();
    // Whether the hooks are in (sanitizer builds keep SDL on the instrumented heap).
    static bool largePagesInUse();
};

}  // namespace velmora::platform::ui
