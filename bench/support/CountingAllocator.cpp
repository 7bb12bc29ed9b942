/*
 * Replaces the global allocation operators and supplies allocators for Bullet, Detour and Recast,
 * so that both routes meet in Count. Count raises one process-wide counter and hands the size to
 * the hook, if one is set. The memory itself comes from malloc or aligned_alloc, which is why
 * every form of delete can end in free.
 */
#include "bench/support/CountingAllocator.h"

#include <DetourAlloc.h>
#include <LinearMath/btAlignedAllocator.h>
#include <RecastAlloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Relaxed order is enough, since the counter guards no other data.
std::atomic<std::uint64_t> g_allocations{0};
std::atomic<BenchSupport::AllocationHook> g_hook{nullptr};
// Per thread, so a hook running on one thread does not hide allocations made by another.
thread_local bool t_inHook = false;

// Runs before the memory is requested, so requests that then fail are counted too.
void Count(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (BenchSupport::AllocationHook hook = g_hook.load(std::memory_order_relaxed);
        hook != nullptr && !t_inHook) {
        // Without this flag, a hook that allocates would re-enter itself through operator new
        // without end.
        t_inHook = true;
        hook(size);
        t_inHook = false;
    }
}

void* Allocate(std::size_t size) {
    Count(size);
    // malloc(0) may return null, which would look like a failure here, so an empty request takes
    // one byte.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    Count(size);
    const auto align = static_cast<std::size_t>(alignment);
    // Rounds up to a multiple of the alignment, as aligned_alloc expects: 20 bytes at alignment 16
    // become 35 / 16 * 16 = 32. Zero bytes round to 0 and take one whole alignment unit instead.
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* memory = std::aligned_alloc(align, rounded == 0 ? align : rounded)) {
        return memory;
    }
    throw std::bad_alloc();
}

// Unlike Allocate, reports failure by returning null, since the libraries' hooks follow malloc's
// contract.
void* CountedMalloc(std::size_t size) {
    Count(size);
    return std::malloc(size);
}
void* CountedDetourAlloc(std::size_t size, dtAllocHint) {
    return CountedMalloc(size);
}
void* CountedRecastAlloc(std::size_t size, rcAllocHint) {
    return CountedMalloc(size);
}
void CountedFree(void* memory) {
    std::free(memory);
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // Allocate throws on failure; the exception has to end here because this form promises null
    // instead.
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
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}

namespace BenchSupport {

std::uint64_t AllocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}

void SetAllocationHook(AllocationHook hook) {
    g_hook.store(hook, std::memory_order_relaxed);
}

void InstallLibraryCounting() {
    // The initializer of a function-local static runs once, even when several threads call at the
    // same time.
    static const bool installed = [] {
        btAlignedAllocSetCustom(&CountedMalloc, &CountedFree);
        dtAllocSetCustom(&CountedDetourAlloc, &CountedFree);
        rcAllocSetCustom(&CountedRecastAlloc, &CountedFree);
        return true;
    }();
    static_cast<void>(installed);
}

}  // namespace BenchSupport
