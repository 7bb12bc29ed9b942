#pragma once

#include "engine/animation/TrailRenderer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Schema.h"
#include "engine/di/IMemoryPool.h"
#include "engine/di/Injectable.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/shooting/BulletInfo.h"
#include "game/combat/shooting/ShootingCommonSettings.h"

namespace Kelvadon::Game::Shooting {

// A pooled bullet. Its template carries a trigger collider on a rigidbody that moves it: it flies straight
// at the shooter's speed, passes through objects of its own side, damages the first DamageHandler of
// another side it touches and returns to its pool on that hit, on any other contact and when its lifetime
// ends.
class BulletFacade : public Engine::Behaviour, public Engine::Injectable<BulletFacade> {
public:
    // Creates a bullet from its record; the Game scene binds it twice, "PlayerBullet" and "EnemyBullets".
    class Factory : public Engine::PlaceholderFactory<BulletFacade*, const BulletInfo&> {};

    BulletFacade() = default;
    BulletFacade(const BulletFacade&) = default;

    void Construct(ShootingCommonSettings& commonSettings);

    // Forgets the pool.
    virtual void OnDespawned();
    // Places and turns the bullet along the direction, sets its velocity, starts its lifetime, clears the
    // trail and keeps the pool.
    virtual void OnSpawned(const BulletInfo& info, Engine::IMemoryPool& pool);
    // Returns the bullet to its pool (nothing when it is not spawned).
    virtual void Dispose();

    bool IsSpawned() const { return _pool != nullptr; }
    const BulletInfo& Info() const { return _info; }

    static void Describe(Engine::Schema<BulletFacade>& schema) {
        schema.Field("_rigidbody", &BulletFacade::_rigidbody).Field("_trail", &BulletFacade::_trail);
    }

protected:
    void OnUpdate() override;
    void OnTriggerEntered(Engine::Collider& other) override;

private:
    Engine::Ref<Engine::Rigidbody> _rigidbody;
    Engine::Ref<Engine::TrailRenderer> _trail;
    Engine::IMemoryPool* _pool = nullptr;
    BulletInfo _info;
    float _leftLifetime = 0.0f;
    ShootingCommonSettings* _commonSettings = nullptr;
};

}  // namespace Kelvadon::Game::Shooting
