#pragma once

#include <stdexcept>

#include "game/combat/states/IState.h"

namespace Kelvadon::Game::Turret::States {

// Fills the place of TurretState::Idle in the machine's list; no transition leads here.
class TurretIdleState : public Enemy::States::IState {
public:
    TurretIdleState() = default;

    void EnterState() override { Refuse(); }
    void ExitState() override { Refuse(); }
    void Update() override { Refuse(); }
    void FixedUpdate() override { Refuse(); }

private:
    [[noreturn]] static void Refuse() { throw std::logic_error("TurretIdleState is not implemented"); }
};

}  // namespace Kelvadon::Game::Turret::States
