#pragma once

#include <cstdint>

#include "game/services/analytics/events/AnalyticsEvent.h"

namespace Kelvadon::Analytics::Events {

// A play-time milestone: the play time in whole seconds at which it fired. Logged in blue.
class TimeInGameEvent final : public AnalyticsEvent {
public:
    TimeInGameEvent() : AnalyticsEvent("TimeInGameEvent") {}
    explicit TimeInGameEvent(std::int32_t timeSeconds) : TimeInGameEvent() { TimeSeconds = timeSeconds; }

    std::int32_t TimeSeconds = 0;

    Engine::Color LogColor() const override { return {0, 0, 1, 1}; }
    std::string GetContent() const override { return ContentOf(); }

private:
    void AppendContent(std::string& text) const override;
};

}  // namespace Kelvadon::Analytics::Events
