#pragma once

#include <glm/geometric.hpp>

#include "engine/core/MathUtil.h"
#include "engine/physics/Collider.h"
#include "game/combat/damage/DamageHandler.h"
#include "game/combat/detection/EnemyDetector.h"
#include "game/combat/enemy/EnemyReloadingHandler.h"
#include "game/combat/shooting/BulletFacade.h"
#include "game/combat/shooting/ShootSettings.h"
#include "game/combat/shooting/ShootingHandler.h"
#include "game/foundation/extensions/ColliderExtensions.h"
#include "game/foundation/extensions/VectorExtensions.h"

namespace Kelvadon::Game::Enemy {

// The volleys of a hostile (an enemy robot or a turret) at what its detector sees: the aiming effect when a
// volley starts, the shoot animation for each shot, the hostiles' bullets from the view's shooting point to
// the centre of the target, and the reload after a volley in which a shot was fired. TView offers
// ShootingPoint(), Position(), SetRotation(), PlayAimingEffect() and PlayShootAnimation().
template <class TView>
class HostileShootingHandler : public Shooting::ShootingHandler {
public:
    // The model can shoot, the detector sees a target, and the target lies strictly within the attack
    // radius (read at each test).
    bool CanAttack() const {
        return _view.ShootingPoint() != nullptr && _enemyDetector.IsSeeingEnemy() &&
               glm::distance(_enemyDetector.NearestColliderPosition(), _view.Position()) < _attackRadius;
    }
    // Whether a volley runs now.
    bool IsShooting() const { return IsFiringProcess; }
    // Whether a shot was fired in the last volley started.
    bool HasFired() const { return WasFiring; }
    // The reload: seconds still to run (0 or less once over), and whether it is over.
    float ReloadLeftTime() const { return _reloadingHandler.LeftTime(); }
    bool CanFire() const { return _reloadingHandler.CanFire(); }

    const Shooting::ShootSettings& Settings() const override { return _shootSettings; }

    void StartShooting(Engine::Collider& target) override {
        ShootingHandler::StartShooting(target);
        _view.PlayAimingEffect();
    }

    void StopShooting() override {
        ShootingHandler::StopShooting();
        if (WasFiring) {
            _reloadingHandler.StartReloadingTime();
        }
    }

    void SpawnBullet() override {
        SpawnBulletFrom(_view.ShootingPoint(), _bulletFactory, _damageHandler.Team());
    }

protected:
    HostileShootingHandler(TView& view, EnemyDetector& enemyDetector,
                           Shooting::BulletFacade::Factory& bulletFactory,
                           DamageSystem::DamageHandler& damageHandler,
                           EnemyReloadingHandler& reloadingHandler, Shooting::ShootSettings& shootSettings,
                           const float& attackRadius)
        : _view(view),
          _enemyDetector(enemyDetector),
          _bulletFactory(bulletFactory),
          _damageHandler(damageHandler),
          _reloadingHandler(reloadingHandler),
          _shootSettings(shootSettings),
          _attackRadius(attackRadius) {}

    void StartFire() override { _view.PlayShootAnimation(); }

    // One frame of an attack state, after the state's own checks: a running volley keeps its own target
    // and the view faces it; otherwise a new volley starts when the reload is over and the detector sees a
    // target (at any distance it sees); between volleys the view faces a target in reach. False when none
    // of this applies (no target in reach): the state then moves on.
    bool Attack() {
        if (IsFiringProcess) {
            if (Target) {
                LookAtTarget(*Target);
            }
            return true;
        }
        if (_reloadingHandler.CanFire() && _enemyDetector.IsSeeingEnemy()) {
            StartShooting(*_enemyDetector.NearestVisibleCollider());
            return true;
        }
        if (CanAttack()) {
            LookAtTarget(*_enemyDetector.NearestVisibleCollider());
            return true;
        }
        return false;
    }

    // Turns the view about the vertical toward the centre of the target, at once. Straight above or below
    // there is no way to face: the heading is kept.
    void LookAtTarget(const Engine::Collider& target) {
        const glm::vec3 direction = Utils::Extensions::VectorExtensions::SetY(
            Utils::Extensions::ColliderExtensions::GetCenter(target) - _view.Position(), 0.0f);
        if (glm::dot(direction, direction) < 1e-10f) {
            return;
        }
        _view.SetRotation(Engine::LookRotation(direction, glm::vec3(0.0f, 1.0f, 0.0f)));
    }

    EnemyDetector& Detector() const { return _enemyDetector; }
    EnemyReloadingHandler& Reload() const { return _reloadingHandler; }
    TView& View() const { return _view; }

private:
    TView& _view;
    EnemyDetector& _enemyDetector;
    Shooting::BulletFacade::Factory& _bulletFactory;
    DamageSystem::DamageHandler& _damageHandler;
    EnemyReloadingHandler& _reloadingHandler;
    Shooting::ShootSettings& _shootSettings;
    const float& _attackRadius;
};

}  // namespace Kelvadon::Game::Enemy
