/*
 * Subscribes to the currency on creation and writes the starting amount in OnStart; later changes
 * go through UpdateValue, which lets the counter animate them.
 */
#include "game/interface/currency/CurrencyPresenter.h"

#include <string>

namespace Kelvadon::Core::CurrencySystem::UI {

void CurrencyPresenter::OnCreated() {
    _subscription =
        _currency->CountChanged.Subscribe([this](std::int32_t count) { OnCurrencyCountChanged(count); });
    _icon->SetSprite(_currency->ShopIcon);
}

void CurrencyPresenter::OnStart() {
    // Set instantly, so the counter does not run up from its initial value.
    Counter().UpdateValueInstantly(_currency->Amount());
}

void CurrencyPresenter::OnCurrencyCountChanged(int /*count*/) {
    Counter().UpdateValue(_currency->Amount());
}

void CurrencyPresenter::OnDestroyed() {
    _subscription.Reset();
}

Utils::UI::Counters::CounterViewBase& CurrencyPresenter::Counter() const {
    return *_counter;
}

}  // namespace Kelvadon::Core::CurrencySystem::UI
