/*
 * Sets a target and lets a coroutine bring the shown value to it frame by frame. All walks share
 * _currentValue and _targetValue, so a new target also redirects a walk already under way. An
 * instant update makes the two equal, which ends a running walk when it next resumes.
 */
#include "game/interface/counters/DigitalCounterByStep.h"

#include <algorithm>
#include <stdexcept>

#include "game/interface/counters/DigitalFormat.h"

namespace Kelvadon::Utils::UI::Counters {

void DigitalCounterByStep::UpdateValue(int value) {
    _targetValue = value;
    if (!GetSceneObject().ActiveInHierarchy()) {
        UpdateValueInstantly(_targetValue);
        return;
    }
    if (_step < 1) {
        throw std::invalid_argument("DigitalCounterByStep on \"" + GetSceneObject().Name() +
                                    "\": _step must be at least 1, is " + std::to_string(_step));
    }
    StartRoutine(Walk());
}

void DigitalCounterByStep::UpdateValueInstantly(int value) {
    _currentValue = _targetValue = value;
    SetValue(value);
}

void DigitalCounterByStep::SetValue(int value) {
    _target->SetText(Prefix() + DigitalFormat(value, _format, _trimZeros) + Postfix());
}

Engine::Routine DigitalCounterByStep::Walk() {
    while (_currentValue != _targetValue) {
        // Computed in 64 bits so that a step near the ends of int cannot overflow past the target.
        const long long current = _currentValue;
        const long long target = _targetValue;
        // The clamp to the target lets the last step be shorter: from 7 to 10 with a step of 5,
        // min(12, 10) gives 10 and the loop ends.
        _currentValue = static_cast<int>(target > current ? std::min(current + _step, target)
                                                          : std::max(current - _step, target));
        SetValue(_currentValue);
        co_await Engine::NextFrame();
    }
}

}  // namespace Kelvadon::Utils::UI::Counters
