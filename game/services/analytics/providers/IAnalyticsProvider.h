#pragma once

#include <string>

namespace Kelvadon::Analytics::Events {
class AnalyticsEvent;
}

namespace Kelvadon::Analytics::Providers {

// One outside analytics kit as the manager sees it.
class IAnalyticsProvider {
public:
    virtual ~IAnalyticsProvider() = default;

    virtual const std::string& Name() const = 0;
    virtual bool ReadyForUse() const = 0;
    // Passes the event on to the kit; false when this provider does not send it (nothing is sent then).
    virtual bool TryRaiseGameEvent(const Events::AnalyticsEvent* analyticsEvent) = 0;
};

}  // namespace Kelvadon::Analytics::Providers
