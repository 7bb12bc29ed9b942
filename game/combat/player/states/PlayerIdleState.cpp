/*
 * Waits in place and polls the joystick and the attack test each update; the attack state itself
 * answers whether a hostile is in reach, so both states share one rule.
 */
#include "game/combat/player/states/PlayerIdleState.h"

#include "game/combat/player/PlayerInputHandler.h"
#include "game/combat/player/PlayerView.h"
#include "game/combat/player/states/PlayerAttackState.h"
#include "game/combat/player/states/PlayerStatesMachine.h"

namespace Kelvadon::Game::Player::States {

void PlayerIdleState::EnterState() {
    _view.PlayMoveAnimation();
    // Zero motion brings the model's "Speed" down to 0.
    _view.UpdateMovementDirection(glm::vec3(0.0f));
}

void PlayerIdleState::Update() {
    if (!IsZeroDirection(_inputHandler.Direction())) {
        _statesMachine.ChangeState(PlayerState::Moving);
    }
    if (_attackState.CanAttack()) {
        _statesMachine.ChangeState(PlayerState::Attack);
    }
}

}  // namespace Kelvadon::Game::Player::States
