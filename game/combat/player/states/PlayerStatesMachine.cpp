/*
 * Hands the states to the base machine in the numeric order of PlayerState (0, 1, 2); keep the two
 * orders alike.
 */
#include "game/combat/player/states/PlayerStatesMachine.h"

#include "game/combat/player/states/PlayerAttackState.h"
#include "game/combat/player/states/PlayerIdleState.h"
#include "game/combat/player/states/PlayerMoveState.h"

namespace Kelvadon::Game::Player::States {

void PlayerStatesMachine::Construct(PlayerIdleState& idle, PlayerMoveState& move, PlayerAttackState& attack) {
    SetStates({&idle, &move, &attack});
}

}  // namespace Kelvadon::Game::Player::States
