#pragma once

#include "engine/async/Routine.h"
#include "engine/async/Wait.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/data/ObjectCodecs.h"
#include "engine/data/Schema.h"
#include "game/interface/counters/DigitalCounterByTime.h"
#include "game/services/currencies/Currency.h"

namespace Kelvadon::Utils::UI {

// Plays a currency gain: restarts a particle burst, counts the gained amount down on a timed counter and
// credits the currency in as many ticks. Designers call Init and Play from events. A gain cut short by the
// presenter's destruction is credited in full.
class CurrencyGainPresenter : public Engine::Behaviour {
public:
    CurrencyGainPresenter() = default;

    // The amount the next Play gains, shown at once.
    void Init(int addCount);
    // Starts spreading and crediting the amount side by side (a second Play while one runs resets the counts
    // and adds two more routines that draw from them). A `_tickCount` below 1 is refused
    // (std::invalid_argument naming the object).
    void Play();

    int AddCount() const { return _addCount; }
    int RemainingSpreadCount() const { return _remainingSpreadCount; }
    int RemainingAttractCount() const { return _remainingAttractCount; }
    int CoinsPerTick() const { return _coinsPerTick; }

    static void Describe(Engine::Schema<CurrencyGainPresenter>& schema) {
        schema.Field("_sourceText", &CurrencyGainPresenter::_sourceText)
            .Field("_particles", &CurrencyGainPresenter::_particles)
            .Field("_currency", &CurrencyGainPresenter::_currency)
            .Field("_startSpreadDelay", &CurrencyGainPresenter::_startSpreadDelay)
            .Field("_startAttractDelay", &CurrencyGainPresenter::_startAttractDelay)
            .Field("_duration", &CurrencyGainPresenter::_duration)
            .Field("_tickCount", &CurrencyGainPresenter::_tickCount, Engine::Count(Engine::AtLeast(1)));
    }

protected:
    void OnDestroyed() override;

private:
    Engine::Routine SpreadCoins();
    Engine::Routine AddCoins();
    Counters::DigitalCounterByTime& SourceText() const;
    Core::CurrencySystem::Currency& TargetCurrency() const;

    Engine::Ref<Counters::DigitalCounterByTime> _sourceText;
    Engine::Ref<Engine::SceneObject> _particles;
    Core::CurrencySystem::Currency* _currency = nullptr;
    float _startSpreadDelay = 0.0f;
    float _startAttractDelay = 0.0f;
    float _duration = 0.0f;
    int _tickCount = 10;

    int _addCount = 0;
    int _remainingSpreadCount = 0;
    int _remainingAttractCount = 0;
    int _coinsPerTick = 0;
    Engine::WaitRequest _tickInterval;
};

}  // namespace Kelvadon::Utils::UI
