/*
 * Runs the robot's standing attack: each update first looks for a reason to leave or do nothing,
 * then starts a volley if the reload is over, then steers the facing. StartFire only plays the
 * animation; the bullet leaves later, in SpawnBullet, on the model's animation event. A volley cut
 * short by leaving the state ends in StopShooting, which starts the reload that gates the next
 * one.
 */
#include "game/combat/player/states/PlayerAttackState.h"

#include <glm/geometric.hpp>

#include "game/combat/player/PlayerInputHandler.h"
#include "game/combat/player/PlayerReloadHandler.h"
#include "game/combat/player/PlayerRotationHandler.h"
#include "game/combat/player/PlayerTunables.h"
#include "game/combat/player/PlayerView.h"
#include "game/combat/player/states/PlayerStatesMachine.h"
#include "game/foundation/extensions/ColliderExtensions.h"
#include "game/foundation/extensions/VectorExtensions.h"

namespace Kelvadon::Game::Player::States {

using Utils::Extensions::ColliderExtensions;
using Utils::Extensions::VectorExtensions;

bool PlayerAttackState::CanAttack() const {
    // The position is read only once a hostile is seen. The comparison is strict: with radius 5, a
    // hostile exactly 5 away is out of reach, and the radius 0 held before the first tier never
    // passes.
    return _view.ShootingPoint() != nullptr && _enemyDetector.IsSeeingEnemy() &&
           glm::distance(_view.Position(), _enemyDetector.NearestColliderPosition()) <
               _tunables.AttackRadius();
}

const Shooting::ShootSettings& PlayerAttackState::Settings() const {
    // Before a tier is applied the robot has no weapon; a volley never starts then (see Update), so this
    // stand-in is only read if a stray animation event arrives: it fires nothing.
    static const Shooting::ShootSettings kNoWeapon{.Damage = 0, .NumberOfShots = 0, .NumberOfBullets = 0};
    const Shooting::ShootSettings* weapon = _tunables.ShootSettings();
    return weapon != nullptr ? *weapon : kNoWeapon;
}

float PlayerAttackState::ReloadLeftTime() const {
    return _reloadHandler.LeftTime();
}

bool PlayerAttackState::CanFire() const {
    return _reloadHandler.CanFire();
}

void PlayerAttackState::EnterState() {
    _view.UpdateMovementDirection(glm::vec3(0.0f));
}

void PlayerAttackState::ExitState() {
    StopShooting();
}

void PlayerAttackState::Update() {
    if (_damageHandler.Health() <= 0) {
        return;
    }
    if (!IsZeroDirection(_inputHandler.Direction())) {
        _statesMachine.ChangeState(PlayerState::Moving);
        return;
    }
    if (!_enemyDetector.IsSeeingEnemy()) {
        _statesMachine.ChangeState(PlayerState::Idle);
        return;
    }
    if (_view.ShootingPoint() == nullptr) {
        return;
    }
    // The sight check above has to stay ahead of this dereference.
    Engine::Collider& nearest = *_enemyDetector.NearestVisibleCollider();
    if (!IsFiringProcess && _reloadHandler.CanFire() && _tunables.ShootSettings() != nullptr) {
        StartShooting(nearest);
    }
    LookAtTarget(nearest);
}

void PlayerAttackState::LookAtTarget(const Engine::Collider& collider) {
    if (!Target) {
        return;
    }
    // Target only gates the turn; the aim is the collider passed in. Dropping the height keeps the
    // robot level: an offset of (3, 2, 4) becomes (3, 0, 4).
    const glm::vec3 toTarget = ColliderExtensions::GetCenter(collider) - _view.Position();
    _rotationHandler.SetDirection(VectorExtensions::SetY(toTarget, 0.0f));
}

void PlayerAttackState::StopShooting() {
    ShootingHandler::StopShooting();
    // A volley ended before its first shot costs no reload.
    if (WasFiring) {
        _reloadHandler.StartReloadingTime();
    }
}

void PlayerAttackState::StartFire() {
    _view.PlayShootAnimation();
}

void PlayerAttackState::SpawnBullet() {
    // A shot whose animation event arrives with no hostile in sight is dropped.
    if (!_enemyDetector.IsSeeingEnemy()) {
        return;
    }
    SpawnBulletFrom(_view.ShootingPoint(), _bulletFactory, _damageHandler.Team());
}

}  // namespace Kelvadon::Game::Player::States
