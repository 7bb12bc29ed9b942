#pragma once

namespace Kelvadon::Game::Turret::States {

// The states of a turret, in the order of TurretStatesMachine's list. Idle only fills its place.
enum class TurretState { Idle = 0, Patrol = 1, Attack = 2 };

}  // namespace Kelvadon::Game::Turret::States
