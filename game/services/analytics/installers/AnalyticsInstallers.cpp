/*
 * Binds the analytics objects into the container and fixes the order in which they start. The
 * provider reaches the manager through its IAnalyticsProvider interface, which the manager's
 * constructor collects, so neither names the other.
 */
#include "engine/di/DiContainer.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/events/LevelEndedEvent.h"
#include "game/services/analytics/events/LevelStartedEvent.h"
#include "game/services/analytics/events/TimeInGameEvent.h"
#include "game/services/analytics/ftue/FTUETimeInGame.h"
#include "game/services/analytics/installers/AnalyticSignalsInstaller.h"
#include "game/services/analytics/installers/AnalyticsInstaller.h"
#include "game/services/analytics/providers/OmbrelinSDKProvider.h"
#include "game/services/saving/PlayerData.h"

namespace Kelvadon::Analytics::Installers {

void AnalyticSignalsInstaller::InstallBindings() {
    // These are the events the manager subscribes to; a new event type has to be declared here as
    // well as subscribed there.
    Container().DeclareSignal<Events::LevelStartedEvent>();
    Container().DeclareSignal<Events::LevelEndedEvent>();
    Container().DeclareSignal<Events::TimeInGameEvent>();
}

void AnalyticsInstaller::InstallBindings() {
    Container().BindInterfacesAndSelfTo<AnalyticsManager>().AsSingle().Eager();
    Container().BindInterfacesTo<Providers::OmbrelinSDKProvider>().AsSingle().Eager();
    Container().BindInterfacesTo<FTUE::FTUETimeInGame>().AsSingle().Eager();
    Container().Install<AnalyticSignalsInstaller>();
    InitExecutionOrder();
}

void AnalyticsInstaller::InitExecutionOrder() {
    // The lower number runs first, so the provider has started its kit by the time the manager
    // initialises. Another provider that needs this also needs an order below -1.
    Container().BindExecutionOrder<Providers::OmbrelinSDKProvider>(-2);
    Container().BindExecutionOrder<AnalyticsManager>(-1);
}

}  // namespace Kelvadon::Analytics::Installers
