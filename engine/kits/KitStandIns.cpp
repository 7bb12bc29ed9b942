#include "engine/kits/KitStandIns.h"

#include <memory>

namespace Engine {

KitStandIns InstallKitStandIns(Runtime& runtime) {
    ServiceSlots& services = runtime.Services();
    auto analytics = std::make_unique<AnalyticsServiceKitStandIn>(runtime);
    auto publisher = std::make_unique<PublisherKitStandIn>(runtime, *analytics);
    auto haptics = std::make_unique<HapticsStandIn>(runtime);
    AnalyticsServiceKitStandIn& analyticsRef = *analytics;
    PublisherKitStandIn& publisherRef = *publisher;
    HapticsStandIn& hapticsRef = *haptics;
    // The publisher's kit holds the analytics kit, so it goes in its slot after it (and is dropped before
    // it).
    services.Set<IAnalyticsServiceKit>(std::move(analytics));
    services.Set<IPublisherKit>(std::move(publisher));
    services.Set<IHaptics>(std::move(haptics));
    return {analyticsRef, publisherRef, hapticsRef};
}

}  // namespace Engine
