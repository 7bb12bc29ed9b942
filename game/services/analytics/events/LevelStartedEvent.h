#pragma once

#include <cstdint>

#include "game/services/analytics/events/AnalyticsEvent.h"

namespace Kelvadon::Analytics::Events {

// A level started; `LevelId` is the level number counted from 1. Logged in white.
class LevelStartedEvent final : public AnalyticsEvent {
public:
    LevelStartedEvent() : AnalyticsEvent("LevelStartedEvent") {}
    explicit LevelStartedEvent(std::int32_t levelId) : LevelStartedEvent() { LevelId = levelId; }

    std::int32_t LevelId = 0;

    Engine::Color LogColor() const override { return {1, 1, 1, 1}; }
    std::string GetContent() const override { return ContentOf(); }

private:
    void AppendContent(std::string& text) const override;
};

}  // namespace Kelvadon::Analytics::Events
