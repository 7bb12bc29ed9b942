#pragma once

#include <filesystem>

#include "engine/core/Runtime.h"
#include "engine/kits/IAnalyticsServiceKit.h"
#include "engine/kits/JsonLine.h"
#include "engine/kits/JsonLinesFile.h"
#include "engine/kits/KitReadiness.h"

namespace Engine {

// A local stand-in for the analytics service kit: it sends nothing anywhere. Every call is appended as one
// JSON line to RecordFileName in the application's persistent data folder, with the frame it was made in:
//   {"frame":1,"call":"Initialize"}
//   {"frame":2,"event":"Ready"}
//   {"frame":9,"call":"ProgressionEvent","status":"Start","progression":"3"}
//   {"frame":40,"call":"DesignEvent","name":"FTUE:TimeInGame:10"}
// The kit reports ready `readyDelayFrames` frames after its first Initialize, at the start of that frame.
// Once a record as long has been written, recording one allocates nothing.
class AnalyticsServiceKitStandIn final : public IAnalyticsServiceKit {
public:
    static constexpr const char* RecordFileName = "analytics-service-kit.jsonl";

    explicit AnalyticsServiceKitStandIn(Runtime& runtime, int readyDelayFrames = 1);

    void Initialize() override;
    bool IsReady() const override { return _readiness.IsReady(); }
    void ProgressionEvent(ProgressionStatus status, const std::string& progression) override;
    void DesignEvent(const std::string& eventName) override;

    const std::filesystem::path& RecordPath() const { return _records.Path(); }

private:
    // The next record, its frame written.
    JsonLine& Line();
    void Record();

    Runtime& _runtime;
    JsonLinesFile _records;
    JsonLine _line;
    KitReadiness _readiness;
};

}  // namespace Engine
