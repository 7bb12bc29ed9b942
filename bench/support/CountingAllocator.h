#pragma once

#include <cstddef>
#include <cstdint>

namespace BenchSupport {

// Every heap allocation of a benchmark program: global operator new in all its forms (replaced in every
// executable that links bench_support) and the allocation hooks of Bullet, Recast and Detour, which bypass
// operator new. InstallLibraryCounting() routes the libraries' hooks here; call it before any library object
// exists (the hooks are installed once; later calls do nothing).
std::uint64_t AllocationCount();
void InstallLibraryCounting();

// Called with the size of every counted allocation while set (null: none), for finding where a program
// allocates. Allocations the hook makes itself are counted but not handed to it again.
using AllocationHook = void (*)(std::size_t size);
void SetAllocationHook(AllocationHook hook);

// Counts the allocations made while it lives.
class AllocationScope {
public:
    AllocationScope() : _start(AllocationCount()) {}
    std::uint64_t Count() const { return AllocationCount() - _start; }

private:
    std::uint64_t _start;
};

}  // namespace BenchSupport
