#pragma once

#include <string>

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

    // The event's class name ("LevelStartedEvent").
    const std::string& ClassName() const { return _className; }

protected:
    explicit AnalyticsEvent(std::string className) : _className(std::move(className)) {}
    AnalyticsEvent(const AnalyticsEvent&) = default;
    AnalyticsEvent& operator=(const AnalyticsEvent&) = default;

private:
    std::string _className;
};

}  // namespace Kelvadon::Analytics::Events
