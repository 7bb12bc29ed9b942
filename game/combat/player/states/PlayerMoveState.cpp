/*
 * Turns the joystick direction into motion, animation speed and facing each update, until the
 * joystick is released.
 */
#include "game/combat/player/states/PlayerMoveState.h"

#include "game/combat/player/PlayerInputHandler.h"
#include "game/combat/player/PlayerRotationHandler.h"
#include "game/combat/player/PlayerView.h"
#include "game/combat/player/states/PlayerAttackState.h"
#include "game/combat/player/states/PlayerStatesMachine.h"

namespace Kelvadon::Game::Player::States {

void PlayerMoveState::EnterState() {
    _view.PlayMoveAnimation();
}

void PlayerMoveState::Update() {
    const glm::vec3 direction = _inputHandler.Direction();
    if (IsZeroDirection(direction)) {
        _statesMachine.ChangeState(_attackState.CanAttack() ? PlayerState::Attack : PlayerState::Idle);
        // Returning here keeps a zero direction from reaching the rotation handler.
        return;
    }
    // Deflection scales the speed: MoveSpeed 4 with a direction of length 0.5 gives 2 units per
    // second.
    const glm::vec3 motion = _commonSettings.MoveSpeed * direction;
    _view.UpdateMovementDirection(motion);
    _view.Move(motion);
    _rotationHandler.SetDirection(direction);
}

}  // namespace Kelvadon::Game::Player::States
