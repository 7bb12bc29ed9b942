#include "game/combat/enemy/states/EnemyAttackState.h"

#include <glm/geometric.hpp>

#include "engine/core/MathUtil.h"
#include "game/combat/enemy/EnemyAlertHandler.h"
#include "game/combat/enemy/EnemyReloadingHandler.h"
#include "game/combat/enemy/EnemyView.h"
#include "game/combat/enemy/states/EnemyStatesMachine.h"
#include "game/combat/player/PlayerFacade.h"
#include "game/foundation/extensions/ColliderExtensions.h"
#include "game/foundation/extensions/VectorExtensions.h"

namespace Kelvadon::Game::Enemy::States {

using Utils::Extensions::ColliderExtensions;
using Utils::Extensions::VectorExtensions;

bool EnemyAttackState::CanAttack() const {
    return _view.ShootingPoint() != nullptr && _enemyDetector.IsSeeingEnemy() &&
           glm::distance(_enemyDetector.NearestColliderPosition(), _view.Position()) <
               _commonSettings.AttackRadius;
}

void EnemyAttackState::StartShooting(Engine::Collider& target) {
    ShootingHandler::StartShooting(target);
    _view.PlayAimingEffect();
}

void EnemyAttackState::StopShooting() {
    ShootingHandler::StopShooting();
    if (WasFiring) {
        _reloadingHandler.StartReloadingTime();
    }
}

void EnemyAttackState::StartFire() {
    _view.PlayShootAnimation();
}

void EnemyAttackState::SpawnBullet() {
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

void EnemyAttackState::EnterState() {
    _view.SetSpeed(0.0f);
    _alertHandler.Alert(_view.Position(), _commonSettings.AlertRadius);
    WasFiring = false;
}

void EnemyAttackState::ExitState() {
    StopShooting();
}

void EnemyAttackState::Update() {
    if (_player.IsDeath()) {
        _statesMachine.ChangeState(EnemyState::Patrol);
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
    _statesMachine.ChangeState(EnemyState::Follow);
}

void EnemyAttackState::LookAtTarget(const Engine::Collider& target) {
    const glm::vec3 direction =
        VectorExtensions::SetY(ColliderExtensions::GetCenter(target) - _view.Position(), 0.0f);
    // Straight above or below there is no way to face: the enemy keeps its heading.
    if (glm::dot(direction, direction) < 1e-10f) {
        return;
    }
    _view.SetRotation(Engine::LookRotation(direction, glm::vec3(0.0f, 1.0f, 0.0f)));
}

}  // namespace Kelvadon::Game::Enemy::States
