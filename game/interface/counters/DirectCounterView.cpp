/*
 * Writes the number straight into the target text, with no routine and no stored value. Both kinds
 * of update therefore do the same, and an unset target throws in either case.
 */
#include "game/interface/counters/DirectCounterView.h"

#include <string>

#include "engine/core/NullReferenceError.h"

namespace Kelvadon::Utils::UI::Counters {

void DirectCounterView::UpdateValue(int value) {
    if (!_target) {
        throw Engine::NullReferenceError("DirectCounterView on \"" + GetSceneObject().Name() +
                                         "\": _target is not set");
    }
    _target->SetText(std::to_string(value));
}

void DirectCounterView::UpdateValueInstantly(int value) {
    UpdateValue(value);
}

}  // namespace Kelvadon::Utils::UI::Counters
