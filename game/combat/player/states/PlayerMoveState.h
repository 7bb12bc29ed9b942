#pragma once

#include "engine/di/Deps.h"
#include "game/combat/player/PlayerCommonSettings.h"
#include "game/combat/states/IState.h"

namespace Kelvadon::Game::Player {
class PlayerInputHandler;
class PlayerRotationHandler;
class PlayerView;
}  // namespace Kelvadon::Game::Player

namespace Kelvadon::Game::Player::States {

class PlayerAttackState;
class PlayerStatesMachine;

// Walking with the joystick at MoveSpeed times its deflection, facing the way it points. A released joystick
// sends the robot to Attack when a hostile is in reach, otherwise to Idle.
class PlayerMoveState : public Enemy::States::IState {
public:
    using Inject = Engine::Deps<PlayerCommonSettings&, PlayerStatesMachine&, PlayerInputHandler&,
                                PlayerRotationHandler&, PlayerView&, PlayerAttackState&>;
    PlayerMoveState(PlayerCommonSettings& commonSettings, PlayerStatesMachine& statesMachine,
                    PlayerInputHandler& inputHandler, PlayerRotationHandler& rotationHandler,
                    PlayerView& view, PlayerAttackState& attackState)
        : _commonSettings(commonSettings),
          _statesMachine(statesMachine),
          _inputHandler(inputHandler),
          _rotationHandler(rotationHandler),
          _view(view),
          _attackState(attackState) {}

    void EnterState() override;
    void ExitState() override {}
    void Update() override;
    void FixedUpdate() override {}

private:
    PlayerCommonSettings& _commonSettings;
    PlayerStatesMachine& _statesMachine;
    PlayerInputHandler& _inputHandler;
    PlayerRotationHandler& _rotationHandler;
    PlayerView& _view;
    PlayerAttackState& _attackState;
};

}  // namespace Kelvadon::Game::Player::States
