/*
 * Translates game events into calls on the outside kits, with one provider for the publisher's kit
 * and one for the analytics service kit alone. Each TryRaiseGameEvent tests the event's concrete
 * type in turn and returns true once it has made a kit call. The outcome mapping and the milestone
 * name are shared helpers, so both providers treat those alike. Neither provider checks its own
 * ready flag before sending.
 */
#include <charconv>
#include <iterator>
#include <string>

#include "engine/core/Runtime.h"
#include "game/services/analytics/events/LevelEndedEvent.h"
#include "game/services/analytics/events/LevelStartedEvent.h"
#include "game/services/analytics/events/TimeInGameEvent.h"
#include "game/services/analytics/providers/OmbrelinSDKProvider.h"
#include "game/services/analytics/providers/StatsSDKProvider.h"

namespace Kelvadon::Analytics::Providers {

namespace {

// The milestone's design event name ("FTUE:TimeInGame:{TimeSeconds}"), written into `name` in place.
const std::string& MilestoneEventName(const Events::TimeInGameEvent& event, std::string& name) {
    char digits[12];
    const auto [end, error] = std::to_chars(std::begin(digits), std::end(digits), event.TimeSeconds);
    static_cast<void>(error);  // every 32-bit integer fits
    // assign replaces the previous name but can reuse its storage. A TimeSeconds of 120 gives
    // "FTUE:TimeInGame:120". The returned reference is to the caller's string and holds this text
    // until the next milestone overwrites it.
    name.assign("FTUE:TimeInGame:");
    name.append(digits, end);
    return name;
}

// Hands an ended level's outcome to `send` (Complete or Fail); an outcome of None sends nothing (false).
template <class Send>
bool SendLevelEnded(const Events::LevelEndedEvent& ended, Send send) {
    switch (ended.Status) {
        case ResultStatus::Failure:
            send(Engine::ProgressionStatus::Fail);
            return true;
        case ResultStatus::Success:
            send(Engine::ProgressionStatus::Complete);
            return true;
        // None, or a number outside the enumeration, ends here without calling `send`.
        default:
            return false;
    }
}

}  // namespace

OmbrelinSDKProvider::OmbrelinSDKProvider()
    : OmbrelinSDKProvider(Engine::Runtime::RequireCurrent().Services().Get<Engine::IPublisherKit>(),
                          Engine::Runtime::RequireCurrent().Services().Get<Engine::IAnalyticsServiceKit>()) {}

// The shared cell holds a plain pointer back to this object and does not own it. Listeners reach
// the provider through the cell, never through a captured `this`.
OmbrelinSDKProvider::OmbrelinSDKProvider(Engine::IPublisherKit& publisherKit,
                                         Engine::IAnalyticsServiceKit& analyticsKit)
    : _publisherKit(publisherKit),
      _analyticsKit(analyticsKit),
      _self(std::make_shared<OmbrelinSDKProvider*>(this)) {}

// Clearing the cell covers a listener that still holds a locked share of it: the cell then
// outlives this object, but reads as null.
OmbrelinSDKProvider::~OmbrelinSDKProvider() {
    *_self = nullptr;
}

void OmbrelinSDKProvider::Initialize() {
    // The kit may call its listener after this provider is gone (it outlives the project context).
    std::weak_ptr<OmbrelinSDKProvider*> self = _self;
    // The listener holds the cell weakly, so a kit that keeps its listeners does not keep the cell
    // alive.
    _publisherKit.AddReadyListener([self] {
        if (auto alive = self.lock(); alive && *alive != nullptr) {
            (*alive)->OnOmbrelinReady();
        }
    });
    // Comes after the registration so that a kit which becomes ready during this call still finds
    // the listener.
    _publisherKit.Initialize();
}

bool OmbrelinSDKProvider::TryRaiseGameEvent(const Events::AnalyticsEvent* analyticsEvent) {
    // A null event fails each dynamic_cast and falls through to the final false.
    if (const auto* started = dynamic_cast<const Events::LevelStartedEvent*>(analyticsEvent)) {
        _publisherKit.LevelStarted(started->LevelId);
        return true;
    }
    if (const auto* ended = dynamic_cast<const Events::LevelEndedEvent*>(analyticsEvent)) {
        return SendLevelEnded(*ended, [&](Engine::ProgressionStatus status) {
            // SendLevelEnded passes only Fail or Complete, so the else branch always means a
            // completed level.
            if (status == Engine::ProgressionStatus::Fail) {
                _publisherKit.LevelFailed(ended->LevelId);
            } else {
                _publisherKit.LevelCompleted(ended->LevelId);
            }
        });
    }
    if (const auto* milestone = dynamic_cast<const Events::TimeInGameEvent*>(analyticsEvent)) {
        // The name is built in the member string, so each milestone overwrites the one before.
        _analyticsKit.DesignEvent(MilestoneEventName(*milestone, _eventName));
        return true;
    }
    return false;
}

StatsSDKProvider::StatsSDKProvider()
    : StatsSDKProvider(Engine::Runtime::RequireCurrent().Services().Get<Engine::IAnalyticsServiceKit>()) {}

StatsSDKProvider::StatsSDKProvider(Engine::IAnalyticsServiceKit& analyticsKit)
    : _analyticsKit(analyticsKit) {}

void StatsSDKProvider::Initialize() {
    _analyticsKit.Initialize();
    // Set only after the kit's Initialize has returned; if that call throws, the provider stays
    // not ready.
    _readyForUse = true;
}

bool StatsSDKProvider::TryRaiseGameEvent(const Events::AnalyticsEvent* analyticsEvent) {
    if (const auto* started = dynamic_cast<const Events::LevelStartedEvent*>(analyticsEvent)) {
        // The level number is passed as decimal text, so level 3 becomes "3".
        _analyticsKit.ProgressionEvent(Engine::ProgressionStatus::Start, std::to_string(started->LevelId));
        return true;
    }
    if (const auto* ended = dynamic_cast<const Events::LevelEndedEvent*>(analyticsEvent)) {
        return SendLevelEnded(*ended, [&](Engine::ProgressionStatus status) {
            _analyticsKit.ProgressionEvent(status, std::to_string(ended->LevelId));
        });
    }
    if (const auto* milestone = dynamic_cast<const Events::TimeInGameEvent*>(analyticsEvent)) {
        _analyticsKit.DesignEvent(MilestoneEventName(*milestone, _eventName));
        return true;
    }
    return false;
}

}  // namespace Kelvadon::Analytics::Providers
