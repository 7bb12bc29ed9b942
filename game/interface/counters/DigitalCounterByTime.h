#pragma once

#include <string>

#include "engine/async/Routine.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/interface/counters/CounterViewBase.h"

namespace Kelvadon::Utils::UI::Counters {

// A counter that slides from the value it shows to a new one over `_duration` seconds of scaled time,
// ending exactly on the new value. A new update restarts the slide from the value shown at that moment.
// While its object is inactive an update shows the value at once.
class DigitalCounterByTime : public CounterViewBase {
public:
    DigitalCounterByTime() = default;

    void UpdateValue(int value) override;
    void UpdateValueInstantly(int value) override;
    // Writes the text of the current value into the target.
    void SetValue();
    // Stops a running slide, if any, where it is.
    void StopUpdateRoutine();

    int CurrentValue() const { return _currentValue; }
    int TargetValue() const { return _targetValue; }
    bool IsUpdating() const { return _updateRoutine.IsRunning(); }

    static void Describe(Engine::Schema<DigitalCounterByTime>& schema) {
        schema.Inherit<CounterViewBase>()
            .Required("_target", &DigitalCounterByTime::_target)
            .Field("_format", &DigitalCounterByTime::_format)
            .Field("_duration", &DigitalCounterByTime::_duration)
            .Field("_trimZeros", &DigitalCounterByTime::_trimZeros);
    }

private:
    Engine::Routine Slide();

    Engine::Ref<Engine::Text> _target;
    std::string _format = "000000";
    float _duration = 0.0f;
    bool _trimZeros = false;
    int _currentValue = 0;
    int _targetValue = 0;
    Engine::RoutineHandle _updateRoutine;
};

}  // namespace Kelvadon::Utils::UI::Counters
