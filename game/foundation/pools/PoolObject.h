#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/di/Deps.h"
#include "engine/di/IMemoryPool.h"
#include "engine/di/PlaceholderFactory.h"

namespace Kelvadon::Utils::Pools {

// A scene component that a memory pool holds: spawned at a position from its pool, it hands itself back
// with ForceDespawn. Subclasses hook in with OnSpawn and OnDespaw.
class PoolObject : public Engine::Behaviour {
public:
    // The pooled factory of one object template, found by the template's name.
    class Factory : public Engine::PlaceholderFactory<PoolObject*, glm::vec3> {
    public:
        using Inject = Engine::Deps<const PoolObject&>;
        // `source`: the PoolObject on the root of the object template.
        explicit Factory(const PoolObject& source) : TemplateName(source.GetSceneObject().Name()) {}

        std::string TemplateName;
    };

    // Called by the pool after the member's despawn: the OnDespaw hook, then the pool is forgotten.
    virtual void OnDespawned();
    // Called by the pool after activating the member: the OnSpawn hook (which still sees the old position
    // and no pool), then the move to `position`, then the pool is kept.
    virtual void OnSpawned(glm::vec3 position, Engine::IMemoryPool& pool);

    // Hands the object back to the pool it was spawned from. Throws std::logic_error when it is not spawned.
    void ForceDespawn();

    bool IsSpawned() const { return _pool != nullptr; }

protected:
    PoolObject() = default;

    virtual void OnSpawn() {}
    virtual void OnDespaw() {}

private:
    Engine::IMemoryPool* _pool = nullptr;
};

}  // namespace Kelvadon::Utils::Pools
