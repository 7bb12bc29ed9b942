#include "engine/kits/AnalyticsServiceKitStandIn.h"

namespace Engine {

AnalyticsServiceKitStandIn::AnalyticsServiceKitStandIn(Runtime& runtime, int readyDelayFrames)
    : _runtime(runtime),
      _records(runtime.App().PersistentDataPath() / RecordFileName, runtime.GetLog()),
      _readiness(runtime, readyDelayFrames, [this] {
          Line().Field("event", "Ready");
          Record();
      }) {}

JsonLine& AnalyticsServiceKitStandIn::Line() {
    return _line.Start().Field("frame", _runtime.GetTime().FrameCount());
}

void AnalyticsServiceKitStandIn::Record() {
    _records.AppendLine(_line.Finish());
}

void AnalyticsServiceKitStandIn::Initialize() {
    Line().Field("call", "Initialize");
    Record();
    _readiness.Start();
}

void AnalyticsServiceKitStandIn::ProgressionEvent(ProgressionStatus status, const std::string& progression) {
    Line()
        .Field("call", "ProgressionEvent")
        .Field("status", ProgressionStatusName(status))
        .Field("progression", progression);
    Record();
}

void AnalyticsServiceKitStandIn::DesignEvent(const std::string& eventName) {
    Line().Field("call", "DesignEvent").Field("name", eventName);
    Record();
}

}  // namespace Engine
