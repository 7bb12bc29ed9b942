/*
 * Passes analytics signals on to the providers. Each subscription made in Initialize leads to
 * SendEvent, which offers the event to the providers in turn and logs the ones that accept it.
 * InitializeAsync stands apart from that path: it only holds back whoever awaits it, and SendEvent
 * does not look at readiness.
 */
#include "game/services/analytics/AnalyticsManager.h"

#include <algorithm>
#include <string>

#include "engine/async/Wait.h"
#include "engine/core/Runtime.h"
#include "engine/di/SignalBus.h"
#include "game/foundation/ExtDebug.h"
#include "game/services/analytics/events/LevelEndedEvent.h"
#include "game/services/analytics/events/LevelStartedEvent.h"
#include "game/services/analytics/events/TimeInGameEvent.h"

namespace Kelvadon::Analytics {

AnalyticsManager::AnalyticsManager(Engine::SignalBus& signalBus,
                                   Engine::All<Providers::IAnalyticsProvider> analyticsProviders)
    : _signalBus(signalBus), _analyticsProviders(analyticsProviders.Get()) {}

// Call once per Dispose: a second call would add three more subscriptions, and each event would
// then be sent twice.
void AnalyticsManager::Initialize() {
    _subscriptions.push_back(_signalBus.Subscribe<Events::LevelStartedEvent>(
        [this](const Events::LevelStartedEvent& signal) { SendEvent(signal); }));
    _subscriptions.push_back(_signalBus.Subscribe<Events::LevelEndedEvent>(
        [this](const Events::LevelEndedEvent& signal) { SendEvent(signal); }));
    _subscriptions.push_back(_signalBus.Subscribe<Events::TimeInGameEvent>(
        [this](const Events::TimeInGameEvent& signal) { SendEvent(signal); }));
}

void AnalyticsManager::Dispose() {
    _subscriptions.clear();
}

bool AnalyticsManager::AllReady() const {
    // all_of is true for an empty range, so having no providers counts as ready.
    return std::all_of(_analyticsProviders.begin(), _analyticsProviders.end(),
                       [](const Providers::IAnalyticsProvider* provider) { return provider->ReadyForUse(); });
}

Engine::Task<> AnalyticsManager::InitializeAsync() {
    if (AllReady()) {
        co_return;
    }
    Engine::Runtime& runtime = Engine::Runtime::RequireCurrent();
    const Engine::Time& time = runtime.GetTime();
    // Unscaled time keeps the limit running while game time is slowed or paused; a wait begun at
    // 12.0 gives up at 17.0.
    const double deadline = time.UnscaledTime() + kReadyTimeoutSeconds;
    auto readyOrLate = [this, &time, deadline] { return AllReady() || time.UnscaledTime() >= deadline; };
    co_await Engine::WaitUntil(readyOrLate);
    // The wait ends for either reason, so readiness is tested again; providers that became ready
    // right at the deadline cause no warning.
    if (AllReady()) {
        co_return;
    }
    std::string names;
    for (const Providers::IAnalyticsProvider* provider : _analyticsProviders) {
        if (!provider->ReadyForUse()) {
            // The separator is added only once a name is present, so two late providers read
            // "First, Second".
            names += (names.empty() ? "" : ", ") + provider->Name();
        }
    }
    runtime.GetLog().Warning("Analytics providers not ready after " +
                             std::to_string(static_cast<int>(kReadyTimeoutSeconds)) + " seconds: " + names +
                             "; starting without waiting for them (their events are still sent)");
}

void AnalyticsManager::SendEvent(const Events::AnalyticsEvent& analyticsEvent) {
    for (Providers::IAnalyticsProvider* provider : _analyticsProviders) {
        if (provider->TryRaiseGameEvent(&analyticsEvent)) {
            // assign replaces the line of the previous provider, so each accepted event is logged
            // with one name only.
            _line.assign("ANALYTIC: ");
            _line.append(provider->Name());
            _line.push_back(' ');
            analyticsEvent.AppendText(_line);
            Utils::ExtDebug::Log(_line, analyticsEvent.LogColor());
        }
    }
}

}  // namespace Kelvadon::Analytics
