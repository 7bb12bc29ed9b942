#pragma once

#include <string>

namespace Engine {

// The status of a progression event.
enum class ProgressionStatus { Start, Complete, Fail };

// The status's name as records write it ("Start", "Complete", "Fail").
const char* ProgressionStatusName(ProgressionStatus status);

// The analytics service kit, as the game calls it. Tests put a mock in its place; runs use
// AnalyticsServiceKitStandIn.
class IAnalyticsServiceKit {
public:
    virtual ~IAnalyticsServiceKit() = default;

    // Starts the kit. Calling it again does nothing more than record the call.
    virtual void Initialize() = 0;
    // Whether the kit has reported ready.
    virtual bool IsReady() const = 0;

    // A progression event: a status and one progression name (the game passes the level number as text).
    virtual void ProgressionEvent(ProgressionStatus status, const std::string& progression) = 0;
    // A design event with a name only, no value.
    virtual void DesignEvent(const std::string& eventName) = 0;
};

}  // namespace Engine
