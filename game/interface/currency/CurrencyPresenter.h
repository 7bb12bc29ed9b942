#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/ObjectCodecs.h"
#include "engine/data/Schema.h"
#include "engine/ui/Image.h"
#include "game/interface/counters/CounterViewBase.h"
#include "game/services/currencies/Currency.h"

namespace Kelvadon::Core::CurrencySystem::UI {

// Shows one currency: its icon, and its amount on a counter that follows every change.
class CurrencyPresenter : public Engine::Behaviour {
public:
    CurrencyPresenter() = default;

    // Shows the currency's amount, read again (the count raised is not used).
    void OnCurrencyCountChanged(int count);

    static void Describe(Engine::Schema<CurrencyPresenter>& schema) {
        schema.Required("_currency", &CurrencyPresenter::_currency)
            .Required("_icon", &CurrencyPresenter::_icon)
            .Required("_counter", &CurrencyPresenter::_counter);
    }

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    Utils::UI::Counters::CounterViewBase& Counter() const;

    Currency* _currency = nullptr;
    Engine::Ref<Engine::Image> _icon;
    Engine::Ref<Utils::UI::Counters::CounterViewBase> _counter;
    Engine::Subscription _subscription;
};

}  // namespace Kelvadon::Core::CurrencySystem::UI
