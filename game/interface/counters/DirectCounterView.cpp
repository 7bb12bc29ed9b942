/*
 * Writes the number straight to the text and keeps no state between updates, so both kinds of
 * update do the same.
 */
#include "game/interface/counters/DirectCounterView.h"

#include <string>

namespace Kelvadon::Utils::UI::Counters {

void DirectCounterView::UpdateValue(int value) {
    _target->SetText(std::to_string(value));
}

void DirectCounterView::UpdateValueInstantly(int value) {
    UpdateValue(value);
}

}  // namespace Kelvadon::Utils::UI::Counters
