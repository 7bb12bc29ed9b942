#pragma once

#include "engine/di/Deps.h"
#include "game/combat/player/states/PlayerState.h"
#include "game/combat/states/IState.h"

namespace Kelvadon::Game::Player {
class PlayerInputHandler;
class PlayerView;
}  // namespace Kelvadon::Game::Player

namespace Kelvadon::Game::Player::States {

class PlayerAttackState;

// Standing: the joystick sends the robot to Moving, a hostile in reach to Attack (both in one update when
// both hold).
class PlayerIdleState : public Enemy::States::IState<PlayerState> {
public:
    using Inject = Engine::Deps<PlayerInputHandler&, PlayerView&, PlayerAttackState&>;
    PlayerIdleState(PlayerInputHandler& inputHandler, PlayerView& view, PlayerAttackState& attackState)
        : _inputHandler(inputHandler), _view(view), _attackState(attackState) {}

    void EnterState() override;
    void ExitState() override {}
    void Update(Machine& statesMachine) override;
    void FixedUpdate(Machine& /*statesMachine*/) override {}

private:
    PlayerInputHandler& _inputHandler;
    PlayerView& _view;
    PlayerAttackState& _attackState;
};

}  // namespace Kelvadon::Game::Player::States
