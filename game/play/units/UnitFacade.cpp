#include "game/play/units/UnitFacade.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/combat/player/PlayerFacade.h"

namespace Kelvadon::Game::Units {

void UnitFacade::Construct(UnitRegistry& registry, UnitFlyFacade::Factory& unitFly) {
    _registry = &registry;
    _unitFly = &unitFly;
}

glm::vec3 UnitFacade::Position() const {
    return GetTransform().Position();
}

void UnitFacade::SetPosition(const glm::vec3& position) {
    GetTransform().SetPosition(position);
}

void UnitFacade::OnSpawned(glm::vec3 position, Engine::IMemoryPool& pool) {
    _pool = &pool;
    if (_registry != nullptr) {
        _registry->Add(this);
    }
    SetPosition(position);
}

void UnitFacade::OnDespawned() {
    _pool = nullptr;
}

void UnitFacade::OnStart() {
    _registry->Add(this);
}

void UnitFacade::Dispose() {
    if (_registry != nullptr) {
        // Under the collect-all condition, taking out the last unit brings the count from 1 to 0,
        // so the level may be won inside this call, before the unit itself is put away.
        _registry->Remove(this);
    }
    if (_pool != nullptr) {
        _pool->Despawn(*this);
    } else {
        // Out of the physics world at once, so a second collider of the robot entering in the same step
        // counts nothing; the object goes at the end of the frame.
        GetSceneObject().SetActive(false);
        Engine::Destroy(GetSceneObject());
    }
}

void UnitFacade::OnTriggerEntered(Engine::Collider& other) {
    auto* player = other.GetSceneObject().GetComponent<Player::PlayerFacade>();
    if (player == nullptr) {
        return;
    }
    // The count and the flying copy come before Dispose, while the unit is still in play and its
    // position is still its own.
    player->CollectUnit(this);
    if (_unitFly != nullptr) {
        _unitFly->Create(Position(), player->GetTransform());
    }
    Dispose();
}

}  // namespace Kelvadon::Game::Units
