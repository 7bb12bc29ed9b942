#pragma once

#include "engine/di/Deps.h"
#include "game/combat/states/IState.h"

namespace Kelvadon::Game::Player {
class PlayerInputHandler;
class PlayerView;
}  // namespace Kelvadon::Game::Player

namespace Kelvadon::Game::Player::States {

class PlayerAttackState;
class PlayerStatesMachine;

// Standing: the joystick sends the robot to Moving, a hostile in reach to Attack (both in one update when
// both hold).
class PlayerIdleState : public Enemy::States::IState {
public:
    using Inject = Engine::Deps<PlayerStatesMachine&, PlayerInputHandler&, PlayerView&, PlayerAttackState&>;
    PlayerIdleState(PlayerStatesMachine& statesMachine, PlayerInputHandler& inputHandler, PlayerView& view,
                    PlayerAttackState& attackState)
        : _statesMachine(statesMachine),
          _inputHandler(inputHandler),
          _view(view),
          _attackState(attackState) {}

    void EnterState() override;
    void ExitState() override {}
    void Update() override;
    void FixedUpdate() override {}

private:
    PlayerStatesMachine& _statesMachine;
    PlayerInputHandler& _inputHandler;
    PlayerView& _view;
    PlayerAttackState& _attackState;
};

}  // namespace Kelvadon::Game::Player::States
