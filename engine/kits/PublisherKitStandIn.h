#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/kits/IAnalyticsServiceKit.h"
#include "engine/kits/IPublisherKit.h"
#include "engine/kits/JsonLine.h"
#include "engine/kits/JsonLinesFile.h"
#include "engine/kits/KitReadiness.h"

namespace Engine {

// A local stand-in for the publisher's kit: it sends nothing anywhere. Every call is appended as one JSON
// line to RecordFileName in the application's persistent data folder, with the frame it was made in:
//   {"frame":1,"call":"AddReadyListener"}
//   {"frame":1,"call":"Initialize"}
//   {"frame":2,"event":"Ready"}
//   {"frame":9,"call":"LevelStarted","level":3}      (also "LevelCompleted", "LevelFailed")
// Initialize initialises the analytics service kit it was given; the kit reports ready `readyDelayFrames`
// frames after Initialize, at the start of that frame, and then calls its ready listeners in the order
// they were added.
class PublisherKitStandIn final : public IPublisherKit {
public:
    static constexpr const char* RecordFileName = "publisher-kit.jsonl";

    PublisherKitStandIn(Runtime& runtime, IAnalyticsServiceKit& analyticsKit, int readyDelayFrames = 1);

    void AddReadyListener(std::function<void()> listener) override;
    void Initialize() override;
    bool IsReady() const override { return _readiness.IsReady(); }
    void LevelStarted(std::int64_t level) override;
    void LevelCompleted(std::int64_t level) override;
    void LevelFailed(std::int64_t level) override;

    const std::filesystem::path& RecordPath() const { return _records.Path(); }

private:
    // The next record, its frame written.
    JsonLine& Line();
    void Record();
    void RecordCall(const char* call);
    void RecordLevel(const char* call, std::int64_t level);
    void OnReady();

    Runtime& _runtime;
    IAnalyticsServiceKit& _analyticsKit;
    JsonLinesFile _records;
    JsonLine _line;
    std::vector<std::function<void()>> _readyListeners;
    KitReadiness _readiness;
};

}  // namespace Engine
