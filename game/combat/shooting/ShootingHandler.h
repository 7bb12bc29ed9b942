#pragma once

#include <optional>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Lifespan.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "game/combat/damage/Team.h"
#include "game/combat/shooting/BulletFacade.h"
#include "game/combat/shooting/BulletInfo.h"
#include "game/combat/shooting/IShootingHandler.h"
#include "game/combat/shooting/ShootSettings.h"

namespace Kelvadon::Game::Shooting {

// The volley of every attack state. StartShooting runs a volley as a task on the frame loop that nobody
// awaits: it waits the aiming time, then starts shot after shot (StartFire, which plays the shoot
// animation) with the delay after each, and ends with StopShooting. The bullets of a shot leave when the
// animation's event calls Fire.
//
// Whoever owns a shooter ends its volley through StopShooting when its attack state exits and when it
// dies; a cancelled volley resumes nothing of its shooter. The volley also stops with the handler (its
// lifespan ends when its context is disposed, with its object).
class ShootingHandler : public IShootingHandler, public Engine::HasLifespan {
public:
    ShootingHandler() = default;
    ShootingHandler(const ShootingHandler&) = delete;
    ShootingHandler& operator=(const ShootingHandler&) = delete;
    ~ShootingHandler() override = default;

    // Spawns Settings().NumberOfBullets bullets (read before each) and marks that a shot was fired, also
    // when none was spawned.
    void Fire() final;

    // Forgets the target, ends the volley and cancels its waits. Overrides call this first, then start
    // their reload when WasFiring is true.
    virtual void StopShooting();

    // Creates one bullet.
    virtual void SpawnBullet() = 0;

    // Whole milliseconds of a wait of `seconds`, truncated toward zero; a product that does not fit an int
    // gives the smallest int.
    static int ToMilliseconds(float seconds);

protected:
    // The weapon values in force, read afresh at every use.
    virtual const ShootSettings& Settings() const = 0;
    // Aims at `target` and starts a volley; by the time it returns IsFiringProcess is true. A running
    // volley is not cancelled here: callers start one only when none runs.
    virtual void StartShooting(Engine::Collider& target);
    // Starts one shot (plays the shoot animation).
    virtual void StartFire() = 0;

    // The record of one bullet from startPoint towards endPoint, turned about the world up axis by a random
    // angle within +-SpreadAngle.
    BulletInfo FillBulletInfo(glm::vec3 startPoint, glm::vec3 endPoint, Engine::Ref<DamageSystem::Team> team);
    // One bullet of `team` from the shooting point towards the centre of the target, made by `factory`;
    // nothing without a target or a shooting point.
    void SpawnBulletFrom(const Engine::Transform* shootingPoint, BulletFacade::Factory& factory,
                         Engine::Ref<DamageSystem::Team> team);

    Engine::Ref<Engine::Collider> Target;
    bool IsFiringProcess = false;
    bool WasFiring = false;

private:
    Engine::Task<> Firing(Engine::CancellationToken token);
    // A wait the volley cannot take (negative): reported, and the volley ends through StopShooting.
    void RefuseWait(std::string_view field, float seconds);

    std::optional<Engine::CancellationSource> _cancellationTokenSource;
};

}  // namespace Kelvadon::Game::Shooting
