/*
 * Hands out blocks with a small header in front and recycles them through one free list per size
 * class. Allocate records the pool's core in the header, so Deallocate needs nothing but the
 * block's address to route it back. The core lives apart from the pool object, so blocks still in
 * use when the pool ends keep a valid place to report to.
 */
#include "engine/async/BlockPool.h"

#include <new>

#include "engine/core/Runtime.h"

namespace Engine {

namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClassCount = 32;  // blocks up to 2 KiB, header included

// In front of every block: where it goes back to (null: the plain heap) and its size class.
struct alignas(std::max_align_t) BlockHeader {
    BlockPool::Core* Pool;
    std::size_t SizeClass;
};

// Overlays the header of an idle block, so the lists need no memory of their own.
struct FreeBlock {
    FreeBlock* Next;
};

}  // namespace

struct BlockPool::Core {
    std::array<FreeBlock*, kClassCount> Free{};
    std::size_t Outstanding = 0;
    std::size_t Idle = 0;
    // The pool's runtime has ended: blocks given back from now on are released, and the last one releases
    // the core.
    bool Orphaned = false;

    void ReleaseFreeLists() {
        for (FreeBlock*& head : Free) {
            while (head != nullptr) {
                FreeBlock* next = head->Next;
                ::operator delete(reinterpret_cast<BlockHeader*>(head));
                head = next;
            }
        }
        Idle = 0;
    }
};

BlockPool::BlockPool() : _core(new Core) {}

BlockPool::~BlockPool() {
    _core->ReleaseFreeLists();
    if (_core->Outstanding == 0) {
        delete _core;
    } else {
        // Headers of the blocks still out point at the core, so the last Deallocate deletes it
        // instead.
        _core->Orphaned = true;
    }
}

BlockPool& BlockPool::Of(Runtime& runtime) {
    return runtime.Services().GetOrCreate<BlockPool>();
}

void* BlockPool::Allocate(std::size_t bytes, BlockPool* pool) {
    const std::size_t total = bytes + sizeof(BlockHeader);
    // Rounds up to whole granules, counted from zero: with a 16-byte header, 100 bytes give 116,
    // class 1, a 128-byte block. A total of 2048 is class 31, the last one pooled; 2049 goes to
    // the heap.
    const std::size_t sizeClass = (total + kGranule - 1) / kGranule - 1;
    if (pool == nullptr && sizeClass < kClassCount) {
        if (Runtime* runtime = Runtime::Current()) {
            pool = &Of(*runtime);
        }
    }
    if (pool == nullptr || sizeClass >= kClassCount) {
        auto* header = static_cast<BlockHeader*>(::operator new(total));
        // A null pool is what sends the block straight to operator delete later.
        header->Pool = nullptr;
        header->SizeClass = 0;
        return header + 1;
    }
    Core* core = pool->_core;
    BlockHeader* header = nullptr;
    if (FreeBlock* free = core->Free[sizeClass]) {
        core->Free[sizeClass] = free->Next;
        --core->Idle;
        header = reinterpret_cast<BlockHeader*>(free);
    } else {
        header = static_cast<BlockHeader*>(::operator new((sizeClass + 1) * kGranule));
    }
    header->Pool = core;
    header->SizeClass = sizeClass;
    ++core->Outstanding;
    return header + 1;
}

void BlockPool::Deallocate(void* block) noexcept {
    if (block == nullptr) {
        return;
    }
    BlockHeader* header = static_cast<BlockHeader*>(block) - 1;
    Core* core = header->Pool;
    if (core == nullptr) {
        ::operator delete(header);
        return;
    }
    --core->Outstanding;
    if (core->Orphaned) {
        ::operator delete(header);
        if (core->Outstanding == 0) {
            delete core;
        }
        return;
    }
    // Read before the link below is written over the header.
    const std::size_t sizeClass = header->SizeClass;
    auto* free = reinterpret_cast<FreeBlock*>(header);
    free->Next = core->Free[sizeClass];
    core->Free[sizeClass] = free;
    ++core->Idle;
}

std::size_t BlockPool::Outstanding() const {
    return _core->Outstanding;
}

std::size_t BlockPool::Idle() const {
    return _core->Idle;
}

}  // namespace Engine
