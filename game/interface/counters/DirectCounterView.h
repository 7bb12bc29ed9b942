#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/interface/counters/CounterViewBase.h"

namespace Kelvadon::Utils::UI::Counters {

// A counter that writes the value in decimal at once, without prefix and postfix.
class DirectCounterView : public CounterViewBase {
public:
    DirectCounterView() = default;

    void UpdateValue(int value) override;
    void UpdateValueInstantly(int value) override;

    static void Describe(Engine::Schema<DirectCounterView>& schema) {
        schema.Inherit<CounterViewBase>().Required("_target", &DirectCounterView::_target);
    }

private:
    Engine::Ref<Engine::Text> _target;
};

}  // namespace Kelvadon::Utils::UI::Counters
