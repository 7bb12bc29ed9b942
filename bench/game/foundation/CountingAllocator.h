#pragma once

#include <cstdint>

namespace FoundationBench {

// Heap allocations made through operator new since the program started.
std::uint64_t Allocations();

}  // namespace FoundationBench
