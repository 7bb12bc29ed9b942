/*
 * Runs a volley as a coroutine and builds the bullets it sends off. StartShooting sets the target
 * and a fresh cancellation source, then launches Firing, which waits, calls StartFire for each
 * shot and finally StopShooting. Bullets take a separate path: Fire calls SpawnBullet, and
 * SpawnBulletFrom aims at the target held at that moment. Both paths share Target, so bullets need
 * a volley that has not been stopped.
 */
#include "game/combat/shooting/ShootingHandler.h"

#include <cmath>
#include <limits>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/FieldCodecs.h"
#include "game/foundation/extensions/ColliderExtensions.h"

namespace Kelvadon::Game::Shooting {

int ShootingHandler::ToMilliseconds(float seconds) {
    const float product = seconds * 1000.0f;
    constexpr float kLimit = 2147483648.0f;  // 2^31
    // Converting an out-of-range float to int is undefined, and the negated test also catches NaN.
    // For example, 3000000 s gives 3e9, which does not fit, so the negative result makes Firing
    // refuse the wait; 0.0009 s becomes 0 and is accepted.
    if (!(product >= -kLimit && product < kLimit)) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(product);
}

void ShootingHandler::StartShooting(Engine::Collider& target) {
    Target = &target;
    WasFiring = false;
    _cancellationTokenSource.emplace();
    Firing(_cancellationTokenSource->Token()).Forget();
}

void ShootingHandler::StopShooting() {
    // Once the target is gone, a late animation event that reaches SpawnBulletFrom creates no
    // bullet. Calling this again is harmless, since the source is already empty.
    Target.Reset();
    IsFiringProcess = false;
    if (_cancellationTokenSource) {
        _cancellationTokenSource->Cancel();
        _cancellationTokenSource.reset();
    }
}

void ShootingHandler::Fire() {
    for (int k = 0; k < Settings().NumberOfBullets; ++k) {
        SpawnBullet();
    }
    WasFiring = true;
}

BulletInfo ShootingHandler::FillBulletInfo(glm::vec3 startPoint, glm::vec3 endPoint,
                                           Engine::Ref<DamageSystem::Team> team) {
    const glm::vec3 offset = endPoint - startPoint;
    const float length = glm::length(offset);
    // Points closer than 1e-5 give a zero direction instead of a division by almost zero; the
    // rotation below leaves it zero.
    glm::vec3 direction = length > 1e-5f ? offset / length : glm::vec3(0.0f);
    const float spread = Settings().SpreadAngle;
    const float angle = Engine::Runtime::RequireCurrent().GetRandom().Range(-spread, spread);
    // Turning about the y axis keeps the vertical aim: with a spread of 10 the angle lies between
    // -10 and 10 degrees, and the bullet's slope stays the same.
    direction = glm::angleAxis(glm::radians(angle), glm::vec3(0.0f, 1.0f, 0.0f)) * direction;
    BulletInfo info;
    info.Spawn = startPoint;
    info.Direction = direction;
    info.Team = team;
    info.Damage = Settings().Damage;
    info.Speed = Settings().Speed;
    return info;
}

void ShootingHandler::RefuseWait(std::string_view field, float seconds) {
    if (Engine::Runtime* runtime = Engine::Runtime::Current()) {
        runtime->GetLog().Error("ShootSettings." + std::string(field) + " of " + std::to_string(seconds) +
                                " s is not a wait of 0 ms or more; the volley ends");
    }
    StopShooting();
}

Engine::Task<> ShootingHandler::Firing(Engine::CancellationToken token) {
    co_await Engine::OwnedBy(GetLifespan());
    IsFiringProcess = true;
    const int aiming = ToMilliseconds(Settings().TimeForAiming);
    if (aiming < 0) {
        RefuseWait("TimeForAiming", Settings().TimeForAiming);
        co_return;
    }
    // A cancelled wait ends the task quietly here, touching nothing of the shooter.
    Engine::WaitRequest wait = Engine::Delay(aiming, token);
    co_await std::move(wait);
    if (token.IsCancellationRequested()) {
        co_return;
    }
    for (int shot = 0;; ++shot) {
        // The count is tested after the delay, so the last shot gets its wait too, and its
        // animation event can still find the target. With 1 s of aiming, three shots and 1 s
        // delays, shots start at 1, 2 and 3 s and the volley ends at 4 s. StopShooting is virtual,
        // so an override's reload starts from here.
        if (shot >= Settings().NumberOfShots) {
            StopShooting();
            co_return;
        }
        StartFire();
        // StopShooting discards the member source, so the task asks its own token.
        if (token.IsCancellationRequested()) {
            co_return;  // the shot stopped the volley
        }
        const int delay = ToMilliseconds(Settings().DelayBetweenShots);
        if (delay < 0) {
            RefuseWait("DelayBetweenShots", Settings().DelayBetweenShots);
            co_return;
        }
        Engine::WaitRequest between = Engine::Delay(delay, token);
        co_await std::move(between);
        if (token.IsCancellationRequested()) {
            co_return;
        }
    }
}

void ShootingHandler::SpawnBulletFrom(const Engine::Transform* shootingPoint, BulletFacade::Factory& factory,
                                      Engine::Ref<DamageSystem::Team> team) {
    if (!Target || shootingPoint == nullptr) {
        return;
    }
    factory.Create(FillBulletInfo(shootingPoint->Position(),
                                  Utils::Extensions::ColliderExtensions::GetCenter(*Target), team));
}

}  // namespace Kelvadon::Game::Shooting
