/*
 * Ties a component to its pool: _pool is set as a spawn ends, cleared as a despawn ends, and
 * required by ForceDespawn.
 */
#include "game/foundation/pools/PoolObject.h"

#include <stdexcept>

#include "engine/core/SceneObject.h"

namespace Kelvadon::Utils::Pools {

void PoolObject::OnDespawned() {
    OnDespaw();
    _pool = nullptr;
}

void PoolObject::OnSpawned(glm::vec3 position, Engine::IMemoryPool& pool) {
    // _pool is still null during this hook, so a ForceDespawn from inside it throws.
    OnSpawn();
    GetTransform().SetPosition(position);
    _pool = &pool;
}

void PoolObject::ForceDespawn() {
    if (_pool == nullptr) {
        throw std::logic_error(GetSceneObject().Name() +
                               " is not spawned from a pool and cannot be despawned");
    }
    _pool->Despawn(*this);
}

}  // namespace Kelvadon::Utils::Pools
