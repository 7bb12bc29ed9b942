#include "engine/kits/AnalyticsServiceKitStandIn.h"

namespace Engine {

AnalyticsServiceKitStandIn::AnalyticsServiceKitStandIn(Runtime& runtime, int readyDelayFrames)
    : _runtime(runtime),
      _records(runtime.App().PersistentDataPath() / RecordFileName, runtime.GetLog()),
      _readiness(runtime, readyDelayFrames, [this] {
          Record({{"event", "Ready"}});
      }) {}

void AnalyticsServiceKitStandIn::Record(const nlohmann::ordered_json& line) {
    nlohmann::ordered_json record = {{"frame", _runtime.GetTime().FrameCount()}};
    record.update(line);
    _records.Append(record);
}

void AnalyticsServiceKitStandIn::Initialize() {
    Record({{"call", "Initialize"}});
    _readiness.Start();
}

void AnalyticsServiceKitStandIn::ProgressionEvent(ProgressionStatus status, const std::string& progression) {
    Record({{"call", "ProgressionEvent"},
            {"status", ProgressionStatusName(status)},
            {"progression", progression}});
}

void AnalyticsServiceKitStandIn::DesignEvent(const std::string& eventName) {
    Record({{"call", "DesignEvent"}, {"name", eventName}});
}

}  // namespace Engine
