/*
 * Turns each call on the kit into one appended JSON line and holds back ready listeners until the
 * readiness countdown calls OnReady. All records are built in the one shared _line, so each Line()
 * must be closed by Record() before another begins.
 */
#include "engine/kits/PublisherKitStandIn.h"

#include <utility>

namespace Engine {

PublisherKitStandIn::PublisherKitStandIn(Runtime& runtime, IAnalyticsServiceKit& analyticsKit,
                                         int readyDelayFrames)
    : _runtime(runtime),
      _analyticsKit(analyticsKit),
      _records(runtime.App().PersistentDataPath() / RecordFileName, runtime.GetLog()),
      _readiness(runtime, readyDelayFrames, [this] { OnReady(); }) {}

JsonLine& PublisherKitStandIn::Line() {
    return _line.Start().Field("frame", _runtime.GetTime().FrameCount());
}

void PublisherKitStandIn::Record() {
    _records.AppendLine(_line.Finish());
}

void PublisherKitStandIn::RecordCall(const char* call) {
    Line().Field("call", call);
    Record();
}

void PublisherKitStandIn::RecordLevel(const char* call, std::int64_t level) {
    Line().Field("call", call).Field("level", level);
    Record();
}

void PublisherKitStandIn::AddReadyListener(std::function<void()> listener) {
    RecordCall("AddReadyListener");
    if (_readiness.IsReady()) {
        // Once ready, the listener runs inside this call and is not stored.
        listener();
        return;
    }
    _readyListeners.push_back(std::move(listener));
}

void PublisherKitStandIn::Initialize() {
    RecordCall("Initialize");
    // A repeated call is still recorded, but neither initialises analytics again nor restarts the
    // countdown.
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
    // Written before the listeners run, so calls they make are recorded after the Ready line.
    Line().Field("event", "Ready");
    Record();
    // Iterating a local list keeps the loop valid if a listener calls AddReadyListener.
    const std::vector<std::function<void()>> listeners = std::move(_readyListeners);
    _readyListeners.clear();
    for (const auto& listener : listeners) {
        listener();
    }
}

}  // namespace Engine
