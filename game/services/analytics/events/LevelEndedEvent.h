#pragma once

#include <cstdint>

#include "game/services/analytics/ResultStatus.h"
#include "game/services/analytics/events/AnalyticsEvent.h"

namespace Kelvadon::Analytics::Events {

// A level was cleared (`Success`) or lost (`Failure`). Logged in green for a success, red otherwise.
class LevelEndedEvent final : public AnalyticsEvent {
public:
    LevelEndedEvent() : AnalyticsEvent("LevelEndedEvent") {}
    LevelEndedEvent(std::int32_t levelId, ResultStatus status) : LevelEndedEvent() {
        LevelId = levelId;
        Status = status;
    }

    std::int32_t LevelId = 0;
    ResultStatus Status = ResultStatus::None;

    Engine::Color LogColor() const override;
    // "{LevelId}: {Status}", e.g. "3: Failure".
    std::string GetContent() const override { return ContentOf(); }

private:
    void AppendContent(std::string& text) const override;
};

}  // namespace Kelvadon::Analytics::Events
