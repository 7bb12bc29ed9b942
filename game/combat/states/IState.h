#pragma once

namespace Kelvadon::Game::Enemy::States {

// One state of a unit's state machine (the player's robot, enemy robots, turrets). The machine calls
// EnterState when the state becomes current, ExitState when it stops being current, Update once per frame
// and FixedUpdate once per physics step while it is current.
class IState {
public:
    virtual ~IState() = default;
    virtual void EnterState() = 0;
    virtual void ExitState() = 0;
    virtual void Update() = 0;
    virtual void FixedUpdate() = 0;
};

}  // namespace Kelvadon::Game::Enemy::States
