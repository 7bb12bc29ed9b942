/*
 * Each frame the player's death is tested first, so it ends the attack even in mid-volley;
 * otherwise Attack() decides whether to stay.
 */
#include "game/combat/enemy/states/EnemyAttackState.h"

#include "game/combat/enemy/EnemyAlertHandler.h"
#include "game/combat/enemy/states/EnemyStatesMachine.h"
#include "game/combat/player/PlayerFacade.h"

namespace Kelvadon::Game::Enemy::States {

void EnemyAttackState::EnterState() {
    View().SetSpeed(0.0f);
    _alertHandler.Alert(View().Position(), _commonSettings.AlertRadius);
    // Forgets shots of an earlier stay, so leaving before a new volley starts no reload.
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
    if (!Attack()) {
        _statesMachine.ChangeState(EnemyState::Follow);
    }
}

}  // namespace Kelvadon::Game::Enemy::States
