#pragma once

#include "engine/core/Behaviour.h"
#include "game/combat/shooting/IShootingHandler.h"

namespace Kelvadon::Utils {

// Receives the robot model's "Attack" animation event (it sits on the animator's object) and fires the
// bound shooter's shot.
class RobotAnimationEventListener : public Engine::Behaviour {
public:
    RobotAnimationEventListener() = default;
    RobotAnimationEventListener(const RobotAnimationEventListener&) = default;

    // Binds the shooter whose shots the event fires; it must outlive the binding (or be unbound with
    // Init(nullptr)).
    void Init(Game::Shooting::IShootingHandler* shootingHandler) { _shootingHandler = shootingHandler; }
    void Init(Game::Shooting::IShootingHandler& shootingHandler) { _shootingHandler = &shootingHandler; }

    // The "Attack" event: Fire on the bound shooter; nothing without one.
    void Attack();

private:
    Game::Shooting::IShootingHandler* _shootingHandler = nullptr;
};

}  // namespace Kelvadon::Utils
