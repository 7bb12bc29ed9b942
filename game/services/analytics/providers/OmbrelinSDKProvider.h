#pragma once

#include <memory>
#include <string>

#include "engine/di/Deps.h"
#include "engine/di/IInitializable.h"
#include "engine/kits/IAnalyticsServiceKit.h"
#include "engine/kits/IPublisherKit.h"
#include "game/services/analytics/providers/IAnalyticsProvider.h"

namespace Kelvadon::Analytics::Providers {

// The provider of the publisher's kit: levels started, completed and failed go to the publisher's kit,
// play-time milestones to the analytics service kit as design events (the publisher's kit initialises that
// kit itself). Ready once the publisher's kit calls its ready listener; events are passed on before that too.
class OmbrelinSDKProvider final : public IAnalyticsProvider, public Engine::IInitializable {
public:
    using Implements = Engine::Interfaces<IAnalyticsProvider>;
    using Inject = Engine::Deps<>;

    // The kits installed in the current runtime's service slots.
    OmbrelinSDKProvider();
    OmbrelinSDKProvider(Engine::IPublisherKit& publisherKit, Engine::IAnalyticsServiceKit& analyticsKit);
    ~OmbrelinSDKProvider() override;

    const std::string& Name() const override { return _name; }
    bool ReadyForUse() const override { return _readyForUse; }
    bool TryRaiseGameEvent(const Events::AnalyticsEvent* analyticsEvent) override;

    // Registers the ready listener, then initialises the publisher's kit.
    void Initialize() override;

private:
    void OnOmbrelinReady() { _readyForUse = true; }

    std::string _name = "Ombrelin";
    Engine::IPublisherKit& _publisherKit;
    Engine::IAnalyticsServiceKit& _analyticsKit;
    bool _readyForUse = false;
    // The last design event's name, kept for its room.
    std::string _eventName;
    std::shared_ptr<OmbrelinSDKProvider*> _self;
};

}  // namespace Kelvadon::Analytics::Providers
