/*
 * Keeps at most one slide going, tracked by _updateRoutine: an update stops the old slide before
 * it starts another, and an instant update stops it before it writes, so no older slide can
 * overwrite the new value.
 */
#include "game/interface/counters/DigitalCounterByTime.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "game/interface/counters/DigitalFormat.h"

namespace Kelvadon::Utils::UI::Counters {

void DigitalCounterByTime::UpdateValue(int value) {
    _targetValue = value;
    if (!GetSceneObject().ActiveInHierarchy()) {
        UpdateValueInstantly(_targetValue);
        return;
    }
    StopUpdateRoutine();
    _updateRoutine = StartRoutine(Slide());
}

void DigitalCounterByTime::UpdateValueInstantly(int value) {
    StopUpdateRoutine();
    _currentValue = _targetValue = value;
    SetValue();
}

void DigitalCounterByTime::SetValue() {
    _target->SetText(Prefix() + DigitalFormat(_currentValue, _format, _trimZeros) + Postfix());
}

void DigitalCounterByTime::StopUpdateRoutine() {
    _updateRoutine.Stop();
    _updateRoutine = {};
}

Engine::Routine DigitalCounterByTime::Slide() {
    float timeLeft = _duration;
    const int start = _currentValue;
    while (timeLeft > 0.0f) {
        timeLeft -= GetRuntime().GetTime().DeltaTime();
        // t grows from 0 to 1 as the time runs out: with a duration of 2 and 0.5 left it is 0.75,
        // so a slide from 100 to 200 shows 175.
        const float t = 1.0f - std::clamp(timeLeft / _duration, 0.0f, 1.0f);
        const double value = static_cast<double>(start) + (static_cast<double>(_targetValue) - start) * t;
        _currentValue = static_cast<int>(value);
        SetValue();
        co_await Engine::NextFrame();
    }
    // A duration of 0 or less skips the loop, and with it the division, and leaves only this
    // write.
    _currentValue = _targetValue;
    SetValue();
    _updateRoutine = {};
}

}  // namespace Kelvadon::Utils::UI::Counters
