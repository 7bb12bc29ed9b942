#pragma once

#include <cstdint>

namespace NavBench {

// Heap allocations since the program started: through global operator new, which the bench executable
// replaces (CountingAllocator.cpp), and through the allocation hooks of Recast and Detour.
std::uint64_t AllocationCount();

}  // namespace NavBench
