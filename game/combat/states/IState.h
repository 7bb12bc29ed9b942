#pragma once

#include <type_traits>

namespace Kelvadon::Game::Enemy::States {

template <class TStateEnum>
requires std::is_enum_v<TStateEnum>
class StatesMachine;

// One state of a unit's state machine (the player's robot, enemy robots, turrets); TStateEnum is that
// machine's enumeration. The machine calls EnterState when the state becomes current, ExitState when it
// stops being current, Update once per frame and FixedUpdate once per physics step while it is current.
// Update and FixedUpdate receive the machine that runs them, so a state changes to another through it and
// never holds the machine itself: the states and the machine that lists them are made in one direction.
template <class TStateEnum>
requires std::is_enum_v<TStateEnum>
class IState {
public:
    using Machine = StatesMachine<TStateEnum>;

    virtual ~IState() = default;
    virtual void EnterState() = 0;
    virtual void ExitState() = 0;
    virtual void Update(Machine& statesMachine) = 0;
    virtual void FixedUpdate(Machine& statesMachine) = 0;
};

}  // namespace Kelvadon::Game::Enemy::States
