#pragma once

#include <cstdint>

namespace Engine {

// Frame time of one runtime. Inside a fixed step, DeltaTime() is the fixed delta.
class Time {
public:
    float DeltaTime() const { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    // Scaled seconds since the runtime started (the fixed-step clock inside a fixed step).
    double TimeSinceStart() const { return _inFixedStep ? _fixedTime : _time; }
    double UnscaledTime() const { return _unscaledTime; }
    double FixedTime() const { return _fixedTime; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale);
    std::int64_t FrameCount() const { return _frameCount; }
    float FixedDeltaTime() const { return _fixedDeltaTime; }
    void SetFixedDeltaTime(float seconds);
    // The largest scaled step one frame may take; longer frames are clamped to it.
    float MaximumDeltaTime() const { return _maximumDeltaTime; }
    void SetMaximumDeltaTime(float seconds);
    bool InFixedStep() const { return _inFixedStep; }

    // Called by the runtime.
    void BeginFrame(float unscaledDelta);
    bool TryBeginFixedStep();
    void EndFixedStep() { _inFixedStep = false; }

private:
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    double _time = 0.0;
    double _unscaledTime = 0.0;
    double _fixedTime = 0.0;
    float _timeScale = 1.0f;
    float _fixedDeltaTime = 0.02f;
    float _maximumDeltaTime = 1.0f / 3.0f;
    std::int64_t _frameCount = 0;
    bool _inFixedStep = false;
};

}  // namespace Engine
