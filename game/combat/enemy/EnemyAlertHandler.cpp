/*
 * Finds hostiles near a point through a physics query and notifies them, using one vector as a
 * stack so that nested alerts can share it.
 */
#include "game/combat/enemy/EnemyAlertHandler.h"

#include <cstddef>
#include <span>

#include "engine/core/SceneObject.h"
#include "game/combat/enemy/IEnemy.h"
#include "game/foundation/physics/RaycastUtils.h"

namespace Kelvadon::Game::Enemy {

void EnemyAlertHandler::Alert(glm::vec3 position, float radius) {
    const int count =
        Utils::Physic::RaycastUtils::OverlapSphereNonAlloc(position, radius, _physicsSettings.EnemyMask);
    const std::span<Engine::Collider* const> found = Utils::Physic::RaycastUtils::CachedColliders();
    // Copied before anyone hears of it: a nested alert reuses the shared buffer.
    const std::size_t first = _hits.size();
    for (int i = 0; i < count; ++i) {
        _hits.push_back(found[static_cast<std::size_t>(i)]);
    }
    // The range is fixed before any call goes out; a nested alert appends past it and trims back
    // on return.
    const std::size_t end = _hits.size();
    for (std::size_t i = first; i < end; ++i) {
        // Read by index, since a nested push_back may reallocate the vector and invalidate
        // iterators.
        Engine::Collider* collider = _hits[i];
        IEnemy* enemy = collider != nullptr ? collider->GetSceneObject().GetComponent<IEnemy>() : nullptr;
        if (enemy != nullptr && enemy != _owner) {
            enemy->AlertAboutEnemy();
        }
    }
    _hits.resize(first);
}

}  // namespace Kelvadon::Game::Enemy
