// The most memory the process has held resident so far, in MiB.
#pragma once
#include <sys/resource.h>

namespace velmora::bench {

inline double peakMemoryMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace velmora::bench
