/*
 * Builds the texts and colours with which analytics events appear in the log. ToString joins the
 * stored class name to the content that each event class supplies.
 */
#include <string>

#include "game/services/analytics/ResultStatus.h"
#include "game/services/analytics/events/AnalyticsEvent.h"
#include "game/services/analytics/events/LevelEndedEvent.h"
#include "game/services/analytics/events/LevelStartedEvent.h"
#include "game/services/analytics/events/TimeInGameEvent.h"

namespace Kelvadon::Analytics {

std::string ResultStatusName(ResultStatus status) {
    // FindName gives a null pointer for a value the schema does not list, so a status of 7 becomes
    // "7".
    if (const std::string* name = Engine::EnumSchemaOf<ResultStatus>().FindName(status)) {
        return *name;
    }
    return std::to_string(static_cast<int>(status));
}

namespace Events {

std::string AnalyticsEvent::ToString() const {
    // GetContent is virtual: a LevelStartedEvent for level 3 reads "LevelStartedEvent 3".
    return _className + " " + GetContent();
}

std::string LevelStartedEvent::GetContent() const {
    return std::to_string(LevelId);
}

Engine::Color LevelEndedEvent::LogColor() const {
    return Status == ResultStatus::Success ? Engine::Color(0, 1, 0, 1) : Engine::Color(1, 0, 0, 1);
}

std::string LevelEndedEvent::GetContent() const {
    return std::to_string(LevelId) + ": " + ResultStatusName(Status);
}

std::string TimeInGameEvent::GetContent() const {
    return std::to_string(TimeSeconds);
}

}  // namespace Events
}  // namespace Kelvadon::Analytics
