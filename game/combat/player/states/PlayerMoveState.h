#pragma once

#include "engine/di/Deps.h"
#include "game/combat/player/PlayerCommonSettings.h"
#include "game/combat/player/states/PlayerState.h"
#include "game/combat/states/IState.h"

namespace Kelvadon::Game::Player {
class PlayerInputHandler;
class PlayerRotationHandler;
class PlayerView;
}  // namespace Kelvadon::Game::Player

namespace Kelvadon::Game::Player::States {

class PlayerAttackState;

// Walking with the joystick at MoveSpeed times its deflection, facing the way it points. A released joystick
// sends the robot to Attack when a hostile is in reach, otherwise to Idle.
class PlayerMoveState : public Enemy::States::IState<PlayerState> {
public:
    using Inject = Engine::Deps<PlayerCommonSettings&, PlayerInputHandler&, PlayerRotationHandler&,
                                PlayerView&, PlayerAttackState&>;
    PlayerMoveState(PlayerCommonSettings& commonSettings, PlayerInputHandler& inputHandler,
                    PlayerRotationHandler& rotationHandler, PlayerView& view, PlayerAttackState& attackState)
        : _commonSettings(commonSettings),
          _inputHandler(inputHandler),
          _rotationHandler(rotationHandler),
          _view(view),
          _attackState(attackState) {}

    void EnterState() override;
    void ExitState() override {}
    void Update(Machine& statesMachine) override;
    void FixedUpdate(Machine& /*statesMachine*/) override {}

private:
    PlayerCommonSettings& _commonSettings;
    PlayerInputHandler& _inputHandler;
    PlayerRotationHandler& _rotationHandler;
    PlayerView& _view;
    PlayerAttackState& _attackState;
};

}  // namespace Kelvadon::Game::Player::States
