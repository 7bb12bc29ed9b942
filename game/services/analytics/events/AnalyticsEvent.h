#pragma once

#include <string>
#include <string_view>

#include "engine/core/Color.h"

namespace Kelvadon::Analytics::Events {

// An analytics event: created by its sender, filled, and fired once as a signal. Its text is its class name,
// a blank and its content ("LevelEndedEvent 3: Failure"); the log line of a delivered event has its colour.
class AnalyticsEvent {
public:
    virtual ~AnalyticsEvent() = default;

    virtual std::string ToString() const;
    virtual Engine::Color LogColor() const = 0;
    virtual std::string GetContent() const = 0;

    // The event's text appended to `text`: what ToString gives, without a string of its own, so an event
    // sent every so often in play allocates nothing once `text` has the room.
    void AppendText(std::string& text) const;

    // The event's class name ("LevelStartedEvent").
    std::string_view ClassName() const { return _className; }

protected:
    // `className` is a name that lives as long as the program (a literal).
    explicit AnalyticsEvent(std::string_view className) : _className(className) {}
    AnalyticsEvent(const AnalyticsEvent&) = default;
    AnalyticsEvent& operator=(const AnalyticsEvent&) = default;

    // GetContent appended to `text`; an event whose content is written often writes it here in place.
    virtual void AppendContent(std::string& text) const { text += GetContent(); }
    // GetContent through AppendContent, for an event that writes its content there.
    std::string ContentOf() const;

private:
    std::string_view _className;
};

}  // namespace Kelvadon::Analytics::Events
