#pragma once

#include <string>

#include "engine/async/Routine.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/interface/counters/CounterViewBase.h"

namespace Kelvadon::Utils::UI::Counters {

// A counter that walks towards a new value by `_step` per frame. Each update starts one more walk (a walk
// already under way goes on), so overlapping walks move the value one step per frame each. While its object
// is inactive an update shows the value at once.
class DigitalCounterByStep : public CounterViewBase {
public:
    DigitalCounterByStep() = default;

    // A `_step` below 1 is refused (std::invalid_argument naming the object) when a walk would start.
    void UpdateValue(int value) override;
    void UpdateValueInstantly(int value) override;
    // Writes the value's text into the target.
    void SetValue(int value);

    int CurrentValue() const { return _currentValue; }
    int TargetValue() const { return _targetValue; }

    static void Describe(Engine::Schema<DigitalCounterByStep>& schema) {
        schema.Inherit<CounterViewBase>()
            .Required("_target", &DigitalCounterByStep::_target)
            .Field("_format", &DigitalCounterByStep::_format)
            .Field("_step", &DigitalCounterByStep::_step, Engine::AtLeast(1))
            .Field("_trimZeros", &DigitalCounterByStep::_trimZeros);
    }

private:
    Engine::Routine Walk();

    Engine::Ref<Engine::Text> _target;
    std::string _format = "000000";
    int _step = 1;
    bool _trimZeros = false;
    int _currentValue = 0;
    int _targetValue = 0;
};

}  // namespace Kelvadon::Utils::UI::Counters
