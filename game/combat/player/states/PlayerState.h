#pragma once

namespace Kelvadon::Game::Player::States {

// The states of the player's robot, in the order of PlayerStatesMachine's list.
enum class PlayerState { Idle = 0, Moving = 1, Attack = 2 };

}  // namespace Kelvadon::Game::Player::States
