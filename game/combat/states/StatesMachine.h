#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/combat/states/IState.h"

namespace Kelvadon::Game::Enemy::States {

// The rule every unit's state machine follows. TStateEnum is the machine's own enumeration; its values index
// the list of states handed to SetStates.
//
// ChangeState(state):
//   1. with a current state, changing to CurrentState() does nothing;
//   2. CurrentState() becomes `state`;
//   3. the current state, if any, exits;
//   4. the state at index `state` becomes current and enters.
// So the first change always enters its state, also for the enumeration's value 0 (which CurrentState()
// already reads before any change). A change requested from inside a state's Update happens at once: exit and
// enter run inside the call, and the calling Update then goes on with whatever it still has to do.
template <class TStateEnum>
requires std::is_enum_v<TStateEnum>
class StatesMachine {
public:
    using State = TStateEnum;

    StatesMachine() = default;
    StatesMachine(const StatesMachine&) = delete;
    StatesMachine& operator=(const StatesMachine&) = delete;
    virtual ~StatesMachine() = default;

    State CurrentState() const { return _currentState; }
    // Writes the value only; no state exits or enters.
    void SetCurrentState(State state) { _currentState = state; }

    void ChangeState(State state) {
        if (_currentStateHandler != nullptr && state == _currentState) {
            return;
        }
        IState& next = StateAt(state);
        _currentState = state;
        if (_currentStateHandler != nullptr) {
            IState* leaving = std::exchange(_currentStateHandler, nullptr);
            leaving->ExitState();
        }
        _currentStateHandler = &next;
        next.EnterState();
    }

    // The current state, or null before the first change.
    IState* CurrentStateHandler() const { return _currentStateHandler; }

protected:
    // The states in the order of the enumeration's values.
    void SetStates(std::vector<IState*> states) { _states = std::move(states); }

    // The current state's Update (nothing before the first change).
    void UpdateCurrentState() {
        if (_currentStateHandler != nullptr) {
            _currentStateHandler->Update();
        }
    }
    // The current state's FixedUpdate (nothing before the first change).
    void FixedUpdateCurrentState() {
        if (_currentStateHandler != nullptr) {
            _currentStateHandler->FixedUpdate();
        }
    }

private:
    IState& StateAt(State state) const {
        const auto index = static_cast<long long>(state);
        if (index < 0 || index >= static_cast<long long>(_states.size()) ||
            _states[static_cast<std::size_t>(index)] == nullptr) {
            throw std::out_of_range("state machine has no state for value " + std::to_string(index) +
                                    " (it has " + std::to_string(_states.size()) + ")");
        }
        return *_states[static_cast<std::size_t>(index)];
    }

    std::vector<IState*> _states;
    IState* _currentStateHandler = nullptr;
    State _currentState{};
};

}  // namespace Kelvadon::Game::Enemy::States
