#pragma once

#include <cstdint>

#include "engine/core/Runtime.h"

namespace Engine {

struct RunLoopOptions {
    // Stop after this many frames (negative: no limit).
    std::int64_t MaxFrames = -1;
    // Stop once this much unscaled time has run (negative: no limit).
    double MaxSeconds = -1.0;
    // Without real-time pacing every frame lasts exactly this long, so headless runs repeat exactly.
    float FixedFrameTime = 1.0f / 60.0f;
    // Measure real frame times and sleep to the application's target frame rate (60 when it has none).
    bool RealTime = false;
    // End after the frame in which the application reported a failure (Application::ReportFailure): a run
    // without a screen has nobody to see the game stand still.
    bool EndOnFailure = false;
};

struct RunLoopResult {
    std::int64_t Frames = 0;
    double Seconds = 0.0;
    bool QuitByApplication = false;
    bool EndedByFailure = false;
    // The longest real time one frame's work took (the pacing sleep not counted), and which frame that was
    // (counted from 1; 0 when no frame ran).
    double SlowestFrameSeconds = 0.0;
    std::int64_t SlowestFrame = 0;
};

// Runs frames until a limit is reached or the application quits, then delivers the quit calls.
RunLoopResult RunFrames(Runtime& runtime, const RunLoopOptions& options);

}  // namespace Engine
