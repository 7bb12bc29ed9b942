#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace Engine {

class Runtime;

// Memory for the small objects a runtime makes and drops again and again while it plays: coroutine frames,
// the shared states of tasks and cancellation sources, tweens. Blocks come in a few sizes and each goes onto
// a free list when it is given back, so that a steady stream of them (a volley after each reload, a colour
// tween at each switch) allocates nothing once warm. A block goes back to the pool it came from, also when
// it is given back after its runtime has ended (its memory is then released). Without a runtime, and for
// blocks larger than the largest size, the plain heap serves.
class BlockPool {
public:
    BlockPool();
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    // The runtime's pool (a service slot, made on first use).
    static BlockPool& Of(Runtime& runtime);

    // From `pool`, or from the current runtime's pool (Runtime::Current) when it is null.
    static void* Allocate(std::size_t bytes, BlockPool* pool = nullptr);
    static void Deallocate(void* block) noexcept;

    // Blocks handed out and not given back yet, and blocks waiting on the free lists.
    std::size_t Outstanding() const;
    std::size_t Idle() const;

    struct Core;

private:
    Core* _core;
};

// A standard allocator over a BlockPool (for std::allocate_shared): the given pool, or the current
// runtime's.
template <class T>
class BlockAllocator {
public:
    using value_type = T;

    BlockAllocator() = default;
    explicit BlockAllocator(BlockPool& pool) : _pool(&pool) {}
    template <class U>
    BlockAllocator(const BlockAllocator<U>& other) noexcept : _pool(other.Pool()) {}

    T* allocate(std::size_t count) {
        static_assert(alignof(T) <= alignof(std::max_align_t), "pooled blocks keep the default alignment");
        return static_cast<T*>(BlockPool::Allocate(count * sizeof(T), _pool));
    }
    void deallocate(T* block, std::size_t) noexcept { BlockPool::Deallocate(block); }

    BlockPool* Pool() const { return _pool; }

    template <class U>
    friend bool operator==(const BlockAllocator& a, const BlockAllocator<U>& b) {
        return a.Pool() == b.Pool();
    }

private:
    BlockPool* _pool = nullptr;
};

}  // namespace Engine
