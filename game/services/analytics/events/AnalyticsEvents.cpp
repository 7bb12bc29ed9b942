/*
 * Turns analytics events into text and picks the log colour of an ended level. ToString and
 * ContentOf each start an empty string and pass it down through AppendText or AppendContent, which
 * only append. The final event classes supply the content part, so the class name prefix is
 * written in one place.
 */
#include <charconv>
#include <cstdint>
#include <iterator>
#include <string>

#include "game/services/analytics/ResultStatus.h"
#include "game/services/analytics/events/AnalyticsEvent.h"
#include "game/services/analytics/events/LevelEndedEvent.h"
#include "game/services/analytics/events/LevelStartedEvent.h"
#include "game/services/analytics/events/TimeInGameEvent.h"

namespace Kelvadon::Analytics {

namespace {

void AppendDecimal(std::int32_t value, std::string& text) {
    // The longest value, -2147483648, takes 11 characters. to_chars writes no terminating zero, so
    // the text is appended by its end pointer.
    char digits[12];
    const auto [end, error] = std::to_chars(std::begin(digits), std::end(digits), value);
    static_cast<void>(error);  // every 32-bit integer fits
    text.append(digits, end);
}

}  // namespace

std::string ResultStatusName(ResultStatus status) {
    if (const std::string* name = Engine::EnumSchemaOf<ResultStatus>().FindName(status)) {
        return *name;
    }
    // A value the schema does not name still gives text: its number.
    // LevelEndedEvent::AppendContent follows the same rule.
    return std::to_string(static_cast<int>(status));
}

namespace Events {

std::string AnalyticsEvent::ToString() const {
    std::string text;
    AppendText(text);
    return text;
}

void AnalyticsEvent::AppendText(std::string& text) const {
    text.append(_className);
    text.push_back(' ');
    AppendContent(text);
}

std::string AnalyticsEvent::ContentOf() const {
    std::string text;
    AppendContent(text);
    return text;
}

void LevelStartedEvent::AppendContent(std::string& text) const {
    AppendDecimal(LevelId, text);
}

Engine::Color LevelEndedEvent::LogColor() const {
    // Red also covers None, the status of a default-constructed event.
    return Status == ResultStatus::Success ? Engine::Color(0, 1, 0, 1) : Engine::Color(1, 0, 0, 1);
}

void LevelEndedEvent::AppendContent(std::string& text) const {
    AppendDecimal(LevelId, text);
    text.append(": ");
    if (const std::string* name = Engine::EnumSchemaOf<ResultStatus>().FindName(Status)) {
        text.append(*name);
    } else {
        AppendDecimal(static_cast<std::int32_t>(Status), text);
    }
}

void TimeInGameEvent::AppendContent(std::string& text) const {
    AppendDecimal(TimeSeconds, text);
}

}  // namespace Events
}  // namespace Kelvadon::Analytics
