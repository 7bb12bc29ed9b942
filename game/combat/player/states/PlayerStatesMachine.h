#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/di/IFixedTickable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ITickable.h"
#include "game/combat/player/states/PlayerState.h"
#include "game/combat/states/StatesMachine.h"

namespace Kelvadon::Game::Player::States {

class PlayerIdleState;
class PlayerMoveState;
class PlayerAttackState;

// A joystick direction this short counts as none.
inline bool IsZeroDirection(glm::vec3 direction) {
    return glm::dot(direction, direction) < 1e-10f;
}

// Decides each frame whether the robot stands, walks with the joystick or stands and shoots. It enters Idle
// when the container starts, runs the current state's Update each frame and its FixedUpdate each physics
// step, and never stops (also not when the robot is dead). It receives its states through Construct; the
// states receive it through their constructors.
class PlayerStatesMachine : public Enemy::States::StatesMachine<PlayerState>,
                            public Engine::IInitializable,
                            public Engine::ITickable,
                            public Engine::IFixedTickable {
public:
    PlayerStatesMachine() = default;

    void Construct(PlayerIdleState& idle, PlayerMoveState& move, PlayerAttackState& attack);

    void Initialize() override { ChangeState(State::Idle); }
    void Tick() override { UpdateCurrentState(); }
    void FixedTick() override { FixedUpdateCurrentState(); }
};

}  // namespace Kelvadon::Game::Player::States
