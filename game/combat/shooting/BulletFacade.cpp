/*
 * Carries a pooled bullet from spawn to return. OnSpawned sets its motion and lifetime and stores
 * the pool, which from then on marks the bullet as live. OnUpdate counts the lifetime down and
 * OnTriggerEntered handles contacts; both end the flight through Dispose.
 */
#include "game/combat/shooting/BulletFacade.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/combat/damage/DamageHandler.h"

namespace Kelvadon::Game::Shooting {

void BulletFacade::Construct(ShootingCommonSettings& commonSettings) {
    _commonSettings = &commonSettings;
}

void BulletFacade::OnSpawned(const BulletInfo& info, Engine::IMemoryPool& pool) {
    _info = info;
    Engine::Transform& transform = GetTransform();
    transform.SetPosition(info.Spawn);
    transform.SetRotation(Engine::LookRotation(info.Direction));
    if (Engine::Rigidbody* body = _rigidbody.Get()) {
        body->SetVelocity(info.Direction * info.Speed);
    }
    // Without common settings the lifetime is 0, so the next update already returns the bullet.
    _leftLifetime = _commonSettings != nullptr ? _commonSettings->BulletLifetime : 0.0f;
    // Cleared only after the move, so that no trail stretches from the previous flight to the new
    // spawn point.
    if (Engine::TrailRenderer* trail = _trail.Get()) {
        trail->Clear();
    }
    _pool = &pool;
}

void BulletFacade::OnDespawned() {
    _pool = nullptr;
}

void BulletFacade::Dispose() {
    // OnDespawned nulls the pool, after which further calls do nothing.
    if (_pool != nullptr) {
        _pool->Despawn(*this);
    }
}

void BulletFacade::OnUpdate() {
    if (_pool == nullptr) {
        return;
    }
    _leftLifetime -= GetRuntime().GetTime().DeltaTime();
    if (_leftLifetime <= 0.0f) {
        Dispose();
    }
}

void BulletFacade::OnTriggerEntered(Engine::Collider& other) {
    if (auto* handler = other.GetSceneObject().GetComponent<DamageSystem::DamageHandler>()) {
        if (DamageSystem::SameTeam(handler->Team(), _info.Team)) {
            return;  // bullets pass through their own side
        }
        handler->TryDealDamage(_info.Damage, _info.Team);
    }
    Dispose();
}

}  // namespace Kelvadon::Game::Shooting
