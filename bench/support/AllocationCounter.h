// Counts heap allocations: a program that links the allocation counter has its global
// operator new replaced by one that counts every call (from any thread).
#pragma once
#include <cstdint>

namespace velmora::bench {

// Allocations through operator new since the program started.
uint64_t allocationCount();

}  // namespace velmora::bench
