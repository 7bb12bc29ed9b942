#pragma once

#include <string>

#include "engine/di/Deps.h"
#include "engine/di/IInitializable.h"
#include "engine/kits/IAnalyticsServiceKit.h"
#include "game/services/analytics/providers/IAnalyticsProvider.h"

namespace Kelvadon::Analytics::Providers {

// The provider of the analytics service kit alone: levels as progression events, play-time milestones as
// design events. Ready once it has initialised the kit. No installer binds it.
class StatsSDKProvider final : public IAnalyticsProvider, public Engine::IInitializable {
public:
    using Implements = Engine::Interfaces<IAnalyticsProvider>;
    using Inject = Engine::Deps<>;

    // The kit installed in the current runtime's service slots.
    StatsSDKProvider();
    explicit StatsSDKProvider(Engine::IAnalyticsServiceKit& analyticsKit);

    const std::string& Name() const override { return _name; }
    bool ReadyForUse() const override { return _readyForUse; }
    bool TryRaiseGameEvent(const Events::AnalyticsEvent* analyticsEvent) override;

    // Initialises the analytics service kit, then reports ready.
    void Initialize() override;

private:
    std::string _name = "StatsSDK";
    Engine::IAnalyticsServiceKit& _analyticsKit;
    bool _readyForUse = false;
    // The last design event's name, kept for its room.
    std::string _eventName;
};

}  // namespace Kelvadon::Analytics::Providers
