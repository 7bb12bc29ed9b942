#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/Runtime.h"

namespace Engine {

// Readiness of an outside-kit stand-in: once started, the kit reports ready at the start of a later frame
// (a BeginFrame hook), never within the frame it was started in.
class KitReadiness {
public:
    // `delayFrames` (1 or more): how many frames after the start the kit reports ready.
    KitReadiness(Runtime& runtime, int delayFrames, std::function<void()> onReady);
    ~KitReadiness();
    KitReadiness(const KitReadiness&) = delete;
    KitReadiness& operator=(const KitReadiness&) = delete;

    // Starts the countdown; later calls do nothing.
    void Start();
    bool IsStarted() const { return _readyFrame.has_value(); }
    bool IsReady() const { return _ready; }

private:
    void BeginFrame();

    Runtime& _runtime;
    int _delayFrames;
    std::function<void()> _onReady;
    std::optional<std::int64_t> _readyFrame;
    bool _ready = false;
    HookToken _hook;
};

}  // namespace Engine
