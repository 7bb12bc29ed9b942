/*
 * Drives the runtime one frame at a time: check the limits, choose the delta, run the frame, then
 * look for a failure or quit. Every break leads to DeliverQuit, even when a limit of 0 lets no
 * frame run.
 */
#include "engine/loop/RunLoop.h"

#include <chrono>
#include <thread>

namespace Engine {

RunLoopResult RunFrames(Runtime& runtime, const RunLoopOptions& options) {
    using Clock = std::chrono::steady_clock;
    RunLoopResult result;
    Application& app = runtime.App();
    auto last = Clock::now();
    while (true) {
        if (options.MaxFrames >= 0 && result.Frames >= options.MaxFrames) {
            break;
        }
        // The tolerance stops rounding in the summed deltas from adding a frame; at 1/60 s, a
        // limit of 1 ends after 60 frames.
        if (options.MaxSeconds >= 0.0 && result.Seconds >= options.MaxSeconds - 1e-9) {
            break;
        }
        float delta = options.FixedFrameTime;
        if (options.RealTime) {
            const int fps = app.TargetFrameRate() > 0 ? app.TargetFrameRate() : 60;
            const auto frameLength = std::chrono::duration<double>(1.0 / fps);
            const auto next = last + std::chrono::duration_cast<Clock::duration>(frameLength);
            std::this_thread::sleep_until(next);
            const auto now = Clock::now();
            // Measured from the previous wake-up, so delta includes the last frame's work and any
            // oversleep.
            delta = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        const auto start = Clock::now();
        runtime.Frame(delta);
        const double work = std::chrono::duration<double>(Clock::now() - start).count();
        ++result.Frames;
        if (work > result.SlowestFrameSeconds) {
            result.SlowestFrameSeconds = work;
            result.SlowestFrame = result.Frames;
        }
        result.Seconds += delta;
        // Checked before quit, so a frame with both sets only EndedByFailure.
        if (options.EndOnFailure && app.Failure()) {
            result.EndedByFailure = true;
            break;
        }
        if (app.IsQuitRequested()) {
            result.QuitByApplication = true;
            break;
        }
    }
    app.DeliverQuit();
    return result;
}

}  // namespace Engine
