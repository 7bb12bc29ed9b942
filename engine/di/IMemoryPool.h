#pragma once

#include <cstddef>

namespace Engine {

class Component;

// A memory pool as its members see it: what a pooled component keeps to hand itself back.
class IMemoryPool {
public:
    virtual ~IMemoryPool() = default;

    // Calls the member's despawn entry, deactivates its object and keeps it for a later spawn. Fails for
    // a component that is not a spawned member of this pool.
    virtual void Despawn(Component& member) = 0;

    virtual std::size_t NumTotal() const = 0;
    virtual std::size_t NumActive() const = 0;
    virtual std::size_t NumInactive() const = 0;
};

}  // namespace Engine
