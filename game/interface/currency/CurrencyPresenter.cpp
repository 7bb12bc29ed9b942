#include "game/interface/currency/CurrencyPresenter.h"

#include <string>

#include "engine/core/NullReferenceError.h"

namespace Kelvadon::Core::CurrencySystem::UI {

namespace {

[[noreturn]] void Unset(const Engine::Component& presenter, const char* field) {
    throw Engine::NullReferenceError("CurrencyPresenter on \"" + presenter.GetSceneObject().Name() +
                                     "\": " + field + " is not set");
}

}  // namespace

void CurrencyPresenter::OnCreated() {
    if (_currency == nullptr) {
        Unset(*this, "_currency");
    }
    if (!_icon) {
        Unset(*this, "_icon");
    }
    _subscription =
        _currency->CountChanged.Subscribe([this](std::int32_t count) { OnCurrencyCountChanged(count); });
    _icon->SetSprite(_currency->ShopIcon);
}

void CurrencyPresenter::OnStart() {
    Counter().UpdateValueInstantly(_currency->Amount());
}

void CurrencyPresenter::OnCurrencyCountChanged(int /*count*/) {
    Counter().UpdateValue(_currency->Amount());
}

void CurrencyPresenter::OnDestroyed() {
    _subscription.Reset();
}

Utils::UI::Counters::CounterViewBase& CurrencyPresenter::Counter() const {
    if (!_counter) {
        Unset(*this, "_counter");
    }
    return *_counter;
}

}  // namespace Kelvadon::Core::CurrencySystem::UI
