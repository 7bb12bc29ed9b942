/*
 * Joins prefix, decimal value and postfix, so 42 with prefix "+" gives "+42" and then the postfix.
 */
#include "game/interface/counters/CounterViewBase.h"

namespace Kelvadon::Utils::UI::Counters {

std::string CounterViewBase::PrepareValue(int value) const {
    return _prefix + std::to_string(value) + _postfix;
}

}  // namespace Kelvadon::Utils::UI::Counters
