/*
 * Keeps the enemy running after the player: Update decides when to leave, by distance and the
 * attack state's CanAttack, while FixedUpdate steers.
 */
#include "game/combat/enemy/states/EnemyFollowState.h"

#include <glm/geometric.hpp>

#include "game/combat/enemy/EnemyAlertHandler.h"
#include "game/combat/enemy/EnemyView.h"
#include "game/combat/enemy/states/EnemyAttackState.h"
#include "game/combat/enemy/states/EnemyStatesMachine.h"
#include "game/combat/player/PlayerFacade.h"

namespace Kelvadon::Game::Enemy::States {

void EnemyFollowState::EnterState() {
    _view.PlayMoveAnimation();
    _view.SetSpeed(_settings.MoveSpeed);
    _alertHandler.Alert(_view.Position(), _commonSettings.AlertRadius);
}

void EnemyFollowState::Update() {
    if (_player.IsDeath()) {
        _statesMachine.ChangeState(EnemyState::Patrol);
        return;
    }
    // With the default radius of 3, a player at exactly 3.0 is still chased and one at 3.1 is not.
    if (glm::distance(_player.Position(), _view.Position()) > _settings.FollowRadius) {
        // The attack test below still runs: a target in reach turns the patrol into an attack at once.
        _statesMachine.ChangeState(EnemyState::Patrol);
    }
    if (_attackState.CanAttack()) {
        _statesMachine.ChangeState(EnemyState::Attack);
    }
}

void EnemyFollowState::FixedUpdate() {
    // Renewed each fixed step, since a position sent once would go stale as the player moves.
    _view.MoveTo(_player.Position());
}

}  // namespace Kelvadon::Game::Enemy::States
