/*
 * Deals damage on entry and keeps in _inside the handlers already dealt with. A trigger entry adds
 * a handler, further entries of a listed one are ignored, and the fixed update drops it once it is
 * gone or out of the water, after which it can be hurt again.
 */
#include "game/play/level/WaterDamages.h"

#include <algorithm>

#include "engine/core/Bounds.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace Kelvadon {

using Game::DamageSystem::DamageHandler;

void WaterDamages::OnTriggerEntered(Engine::Collider& other) {
    auto* handler = other.GetSceneObject().GetComponent<DamageHandler>();
    if (handler == nullptr || IsInside(*handler)) {
        return;
    }
    // Listed before the damage is dealt and whatever its result, so a refused hit is not tried
    // again during the same stay.
    _inside.emplace_back(handler);
    handler->TryDealDamage(_damage, _team);
}

bool WaterDamages::IsInside(const DamageHandler& handler) const {
    return std::any_of(_inside.begin(), _inside.end(),
                       [&](const Engine::Ref<DamageHandler>& inside) { return inside.Get() == &handler; });
}

// Compares bounding boxes, not exact shapes, so an object beside a slanted or round volume can
// still count as touching. Colliders outside the physics world are skipped on both sides.
bool WaterDamages::StillTouches(const DamageHandler& handler) const {
    for (const Engine::Collider* volume : GetSceneObject().GetComponents<Engine::Collider>()) {
        if (!volume->IsTrigger() || !volume->IsInWorld()) {
            continue;
        }
        const Engine::Bounds water = volume->GetBounds();
        for (const Engine::Collider* collider : handler.GetSceneObject().GetComponents<Engine::Collider>()) {
            if (collider->IsInWorld() && collider->GetBounds().Intersects(water)) {
                return true;
            }
        }
    }
    return false;
}

void WaterDamages::OnFixedUpdate() {
    std::erase_if(_inside, [&](const Engine::Ref<DamageHandler>& inside) {
        const DamageHandler* handler = inside.Get();
        return handler == nullptr || !StillTouches(*handler);
    });
}

}  // namespace Kelvadon
