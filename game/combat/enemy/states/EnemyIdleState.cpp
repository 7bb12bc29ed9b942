/*
 * Halts the enemy and hands over to the chase once the detector sees a target, unless IsBoss is
 * set.
 */
#include "game/combat/enemy/states/EnemyIdleState.h"

#include "game/combat/enemy/EnemyView.h"
#include "game/combat/enemy/states/EnemyStatesMachine.h"

namespace Kelvadon::Game::Enemy::States {

void EnemyIdleState::EnterState() {
    _view.PlayMoveAnimation();
    _view.SetSpeed(0.0f);
}

void EnemyIdleState::Update() {
    if (!_commonSettings.IsBoss && _enemyDetector.IsSeeingEnemy()) {
        _statesMachine.ChangeState(EnemyState::Follow);
    }
}

}  // namespace Kelvadon::Game::Enemy::States
