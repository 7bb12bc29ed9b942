#include "engine/kits/PublisherKitStandIn.h"

#include <utility>

namespace Engine {

PublisherKitStandIn::PublisherKitStandIn(Runtime& runtime, IAnalyticsServiceKit& analyticsKit,
                                         int readyDelayFrames)
    : _runtime(runtime),
      _analyticsKit(analyticsKit),
      _records(runtime.App().PersistentDataPath() / RecordFileName, runtime.GetLog()),
      _readiness(runtime, readyDelayFrames, [this] { OnReady(); }) {}

void PublisherKitStandIn::Record(nlohmann::ordered_json line) {
    nlohmann::ordered_json record = {{"frame", _runtime.GetTime().FrameCount()}};
    record.update(line);
    _records.Append(record);
}

void PublisherKitStandIn::RecordLevel(const char* call, std::int64_t level) {
    Record({{"call", call}, {"level", level}});
}

void PublisherKitStandIn::AddReadyListener(std::function<void()> listener) {
    Record({{"call", "AddReadyListener"}});
    if (_readiness.IsReady()) {
        listener();
        return;
    }
    _readyListeners.push_back(std::move(listener));
}

void PublisherKitStandIn::Initialize() {
    Record({{"call", "Initialize"}});
    if (_readiness.IsStarted()) {
        return;
    }
    _analyticsKit.Initialize();
    _readiness.Start();
}

void PublisherKitStandIn::LevelStarted(std::int64_t level) {
    RecordLevel("LevelStarted", level);
}

void PublisherKitStandIn::LevelCompleted(std::int64_t level) {
    RecordLevel("LevelCompleted", level);
}

void PublisherKitStandIn::LevelFailed(std::int64_t level) {
    RecordLevel("LevelFailed", level);
}

void PublisherKitStandIn::OnReady() {
    Record({{"event", "Ready"}});
    const std::vector<std::function<void()>> listeners = std::move(_readyListeners);
    _readyListeners.clear();
    for (const auto& listener : listeners) {
        listener();
    }
}

}  // namespace Engine
