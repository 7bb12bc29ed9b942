#pragma once

#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/di/All.h"
#include "engine/di/Deps.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "game/services/analytics/providers/IAnalyticsProvider.h"

namespace Engine {
class SignalBus;
}

namespace Kelvadon::Analytics {

namespace Events {
class AnalyticsEvent;
}

// Receives the analytics signals and offers each to every provider in binding order; each provider that
// passes it on gets one coloured log line "ANALYTIC: {provider} {event}". Once a line as long has been
// written, sending an event allocates nothing here (the line's text is kept for its room).
class AnalyticsManager final : public Engine::IInitializable, public Engine::IDisposable {
public:
    // How long the readiness wait waits for the providers, in seconds of unscaled (real) time.
    static constexpr double kReadyTimeoutSeconds = 5.0;

    using Inject = Engine::Deps<Engine::SignalBus&, Engine::All<Providers::IAnalyticsProvider>>;
    AnalyticsManager(Engine::SignalBus& signalBus,
                     Engine::All<Providers::IAnalyticsProvider> analyticsProviders);

    // Subscribes SendEvent to LevelStartedEvent, LevelEndedEvent and TimeInGameEvent.
    void Initialize() override;
    // Ends the three subscriptions.
    void Dispose() override;

    // Completes once every provider reports ready, tested once per frame (at once when they all are, or
    // there are none). After kReadyTimeoutSeconds of real time it completes anyway, with one warning line
    // naming the providers that are not ready; events still go to them.
    Engine::Task<> InitializeAsync();

    void SendEvent(const Events::AnalyticsEvent& analyticsEvent);

    const std::vector<Providers::IAnalyticsProvider*>& AnalyticsProviders() const {
        return _analyticsProviders;
    }

private:
    bool AllReady() const;

    Engine::SignalBus& _signalBus;
    std::vector<Engine::Subscription> _subscriptions;
    std::vector<Providers::IAnalyticsProvider*> _analyticsProviders;
    std::string _line;
};

}  // namespace Kelvadon::Analytics
