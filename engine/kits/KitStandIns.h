#pragma once

#include "engine/core/Runtime.h"
#include "engine/kits/AnalyticsServiceKitStandIn.h"
#include "engine/kits/HapticsStandIn.h"
#include "engine/kits/PublisherKitStandIn.h"

namespace Engine {

// The outside kits of a run, reached through runtime.Services().Get<IPublisherKit>() and the like.
struct KitStandIns {
    AnalyticsServiceKitStandIn& AnalyticsKit;
    PublisherKitStandIn& PublisherKit;
    HapticsStandIn& Haptics;
};

// Puts the local stand-ins into the runtime's IAnalyticsServiceKit, IPublisherKit and IHaptics slots
// (replacing what they held); the publisher's kit initialises that analytics service kit. Throws
// std::runtime_error naming the file when a record file in the persistent data folder cannot be opened.
KitStandIns InstallKitStandIns(Runtime& runtime);

}  // namespace Engine
