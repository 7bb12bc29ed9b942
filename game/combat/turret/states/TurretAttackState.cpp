#include "game/combat/turret/states/TurretAttackState.h"

#include <glm/geometric.hpp>

#include "engine/core/MathUtil.h"
#include "game/combat/enemy/EnemyAlertHandler.h"
#include "game/combat/enemy/EnemyReloadingHandler.h"
#include "game/combat/turret/TurretView.h"
#include "game/combat/turret/states/TurretStatesMachine.h"
#include "game/foundation/extensions/ColliderExtensions.h"
#include "game/foundation/extensions/VectorExtensions.h"

namespace Kelvadon::Game::Turret::States {

using Utils::Extensions::ColliderExtensions;
using Utils::Extensions::VectorExtensions;

bool TurretAttackState::CanAttack() const {
    return _view.ShootingPoint() != nullptr && _enemyDetector.IsSeeingEnemy() &&
           glm::distance(_enemyDetector.NearestColliderPosition(), _view.Position()) <
               _commonSettings.AttackRadius;
}

void TurretAttackState::StartShooting(Engine::Collider& target) {
    ShootingHandler::StartShooting(target);
    _view.PlayAimingEffect();
}

void TurretAttackState::StopShooting() {
    ShootingHandler::StopShooting();
    if (WasFiring) {
        _reloadingHandler.StartReloadingTime();
    }
}

void TurretAttackState::StartFire() {
    _view.PlayShootAnimation();
}

void TurretAttackState::SpawnBullet() {
    if (!Target) {
        return;
    }
    Engine::Transform* shootingPoint = _view.ShootingPoint();
    if (shootingPoint == nullptr) {
        return;
    }
    const Shooting::BulletInfo info = FillBulletInfo(
        shootingPoint->Position(), ColliderExtensions::GetCenter(*Target), _damageHandler.Team());
    _bulletFactory.Create(info);
}

void TurretAttackState::EnterState() {
    _view.ShowTurret(true);
    if (Engine::Collider* collider = _view.Collider()) {
        collider->SetEnabled(true);
    }
    _alertHandler.Alert(_view.Position(), _commonSettings.AlertRadius);
}

void TurretAttackState::ExitState() {
    StopShooting();
}

void TurretAttackState::Update() {
    if (!_damageHandler.IsAlive()) {
        return;
    }
    if (IsFiringProcess) {
        if (Target) {
            LookAtTarget(*Target);
        }
        return;
    }
    if (_reloadingHandler.CanFire() && _enemyDetector.IsSeeingEnemy()) {
        StartShooting(*_enemyDetector.NearestVisibleCollider());
        return;
    }
    if (CanAttack()) {
        LookAtTarget(*_enemyDetector.NearestVisibleCollider());
        return;
    }
    _statesMachine.ChangeState(TurretState::Patrol);
}

void TurretAttackState::LookAtTarget(const Engine::Collider& target) {
    const glm::vec3 direction =
        VectorExtensions::SetY(ColliderExtensions::GetCenter(target) - _view.Position(), 0.0f);
    // Straight above or below there is no way to face: the rotating part keeps its heading.
    if (glm::dot(direction, direction) < 1e-10f) {
        return;
    }
    _view.SetRotation(Engine::LookRotation(direction, glm::vec3(0.0f, 1.0f, 0.0f)));
}

}  // namespace Kelvadon::Game::Turret::States
