/*
 * Keeps a currency's running amount and describes its data fields. Loading uses the same setter as
 * later changes.
 */
#include "game/services/currencies/Currency.h"

#include <algorithm>

#include "engine/data/ObjectCodecs.h"

namespace Kelvadon::Core::CurrencySystem {

void SerializedCurrency::Describe(Engine::Schema<SerializedCurrency>& schema) {
    schema.Field("CurrencyGuid", &SerializedCurrency::CurrencyGuid)
        .Field("Amount", &SerializedCurrency::Amount);
}

void Currency::SetAmount(std::int32_t value) {
    if (value == _currentAmount) {
        return;
    }
    // A request for -5 while 20 is held stores 0, and listeners receive 0, not -5.
    _currentAmount = std::max(value, 0);
    CountChanged.Raise(_currentAmount);
}

void Currency::OnLoaded() {
    // When the start count equals the amount already held, the setter returns early and nothing is
    // raised.
    SetAmount(_startCount);
}

void Currency::Describe(Engine::Schema<Currency>& schema) {
    schema.Field("_startCount", &Currency::_startCount).Field("ShopIcon", &Currency::ShopIcon);
}

}  // namespace Kelvadon::Core::CurrencySystem
