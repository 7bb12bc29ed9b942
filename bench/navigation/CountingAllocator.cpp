/*
 * Routes the program's global new and the allocations of Recast and Detour through one counter
 * before they reach the C heap. The count only grows and frees do not lower it, so a caller
 * measures a stretch of code by subtracting two readings. Since each block comes from malloc or
 * aligned_alloc, every form of delete can hand it to free.
 */
#include "bench/navigation/CountingAllocator.h"

#include <DetourAlloc.h>
#include <RecastAlloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Threads may allocate at once, so the counter is atomic; relaxed order is enough because only the
// total matters.
std::atomic<std::uint64_t> g_allocations{0};

void* Allocate(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which operator new must not, so an empty request takes one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t align = static_cast<std::size_t>(alignment);
    // aligned_alloc is given a multiple of the alignment: 40 bytes at 32 become (40 + 31) / 32 *
    // 32 = 64. Size 0 stays 0 here and is raised to one full alignment below.
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* p = std::aligned_alloc(align, rounded == 0 ? align : rounded)) {
        return p;
    }
    throw std::bad_alloc();
}

// Recast and Detour allocate through their own hooks, not operator new: count those too.
void* CountedDetourAlloc(std::size_t size, dtAllocHint) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // Failure is passed on as null, not thrown: the libraries expect malloc's behaviour.
    return std::malloc(size);
}
void* CountedRecastAlloc(std::size_t size, rcAllocHint) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void CountedFree(void* p) {
    std::free(p);
}

// Exists for its initializer, which installs the hooks during static initialization. Allocation
// and free are set as a pair so that they match.
const bool g_libraryHooks = [] {
    dtAllocSetCustom(&CountedDetourAlloc, &CountedFree);
    rcAllocSetCustom(&CountedRecastAlloc, &CountedFree);
    return true;
}();

}  // namespace

namespace NavBench {
std::uint64_t AllocationCount() {
    static_cast<void>(g_libraryHooks);
    return g_allocations.load(std::memory_order_relaxed);
}
}  // namespace NavBench

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
// The exception has to be caught here, since one leaving a noexcept function would end the
// program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
// Over-aligned types come through this overload; without it their allocations would be missing
// from the count.
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}

void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
// The alignment is not needed: free also releases blocks from aligned_alloc.
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
