/*
 * Splits one gain into shares that two coroutines work off side by side. SpreadCoins lowers the
 * number on the source text while AddCoins raises the currency; each has its own delay and
 * remaining count, but they use the same share size and tick interval. Play takes the amount
 * stored by Init, so Init comes first.
 */
#include "game/interface/currency/CurrencyGainPresenter.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/di/ConfigurationError.h"

namespace Kelvadon::Utils::UI {

namespace {

[[noreturn]] void Unset(const Engine::Component& presenter, const char* field) {
    Engine::ThrowConfigurationError(presenter, std::string(field) + " is not set");
}

}  // namespace

void CurrencyGainPresenter::Init(int addCount) {
    _addCount = addCount;
    SourceText().UpdateValueInstantly(addCount);
}

void CurrencyGainPresenter::Play() {
    if (_tickCount < 1) {
        throw std::invalid_argument("CurrencyGainPresenter on \"" + GetSceneObject().Name() +
                                    "\": _tickCount must be at least 1, is " + std::to_string(_tickCount));
    }
    if (!_particles) {
        Unset(*this, "_particles");
    }
    // Called only for its check, so an unset currency throws before the counts change.
    TargetCurrency();
    _remainingSpreadCount = _remainingAttractCount = _addCount;
    // The + 1 keeps the share above zero for small gains and the ticks within _tickCount: 25 over
    // 10 ticks gives a share of 3, so eight ticks of 3 and a last one of 1.
    _coinsPerTick = _addCount / _tickCount + 1;
    _tickInterval = Engine::WaitForSeconds(_duration / static_cast<float>(_tickCount));
    SourceText().UpdateValueInstantly(_remainingSpreadCount);
    StartRoutine(SpreadCoins());
    StartRoutine(AddCoins());
}

Engine::Routine CurrencyGainPresenter::SpreadCoins() {
    _particles->SetActive(false);
    _particles->SetActive(true);
    co_await Engine::WaitForSeconds(_startSpreadDelay);
    while (_remainingSpreadCount != 0) {
        _remainingSpreadCount -= std::min(_remainingSpreadCount, _coinsPerTick);
        SourceText().UpdateValue(_remainingSpreadCount);
        // Awaiting a copy leaves _tickInterval intact for the next tick and for the other routine.
        Engine::WaitRequest tick = _tickInterval;
        co_await std::move(tick);
    }
}

Engine::Routine CurrencyGainPresenter::AddCoins() {
    co_await Engine::WaitForSeconds(_startAttractDelay);
    while (_remainingAttractCount != 0) {
        const int n = std::min(_remainingAttractCount, _coinsPerTick);
        // Taken off before the credit, so that OnDestroyed, which adds what remains, does not
        // count this share again.
        _remainingAttractCount -= n;
        Core::CurrencySystem::Currency& currency = TargetCurrency();
        currency.SetAmount(currency.Amount() + n);
        Engine::WaitRequest tick = _tickInterval;
        co_await std::move(tick);
    }
}

void CurrencyGainPresenter::OnDestroyed() {
    if (_currency != nullptr) {
        _currency->SetAmount(_currency->Amount() + _remainingAttractCount);
    }
    _remainingAttractCount = 0;
}

Counters::DigitalCounterByTime& CurrencyGainPresenter::SourceText() const {
    if (!_sourceText) {
        Unset(*this, "_sourceText");
    }
    return *_sourceText;
}

Core::CurrencySystem::Currency& CurrencyGainPresenter::TargetCurrency() const {
    if (_currency == nullptr) {
        Unset(*this, "_currency");
    }
    return *_currency;
}

}  // namespace Kelvadon::Utils::UI
