#include "platform/process/HeapPolicy.h"

#include <malloc.h>

namespace velmora::platform {

namespace {
// The smallest picture worth giving back on its own (a 180x180 face is 127 KiB); glibc's own
// starting value, fixed so it no longer rises.
constexpr int kMappedBlockBytes = 128 * 1024;
}  // namespace

void HeapPolicy::install() {
#ifdef M_MMAP_THRESHOLD
    mallopt(M_MMAP_THRESHOLD, kMappedBlockBytes);
#endif
}

void HeapPolicy::giveBackFreed() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace velmora::platform
