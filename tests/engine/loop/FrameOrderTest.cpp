/*
 * Pins down the order of work within one frame, the running of hooks by priority and registration,
 * the scaling of time, and the conditions that end a run. A recorder component and the runtime's
 * hooks write into one shared journal, so comparing that list checks how component callbacks and
 * hooks interleave. The last test drives whole runs instead of single frames and checks which
 * limit ended each of them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/RunLoop.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/RuntimeFixture.h"

namespace {

class FrameOrderTest : public TestSupport::RuntimeFixture {
protected:
    std::vector<std::string> journal;
};

TEST_F(FrameOrderTest, PhasesRunInTheirOrder) {
    auto& o = scene->CreateObject("B");
    o.AddComponent<TestSupport::Recorder>(&journal);
    // Drops whatever the recorder wrote while it was being added, so that the journal holds this
    // frame only.
    journal.clear();
    // Listed out of running order on purpose: hooks that simply ran in the order they were added
    // would fail the comparison.
    const std::pair<Engine::FramePhase, const char*> phases[] = {
        {Engine::FramePhase::EndOfFrame, "end-of-frame"},    {Engine::FramePhase::LateTick, "late-tick"},
        {Engine::FramePhase::RoutineResumption, "routines"}, {Engine::FramePhase::Tick, "tick"},
        {Engine::FramePhase::TaskContinuations, "tasks"},    {Engine::FramePhase::PhysicsStep, "physics"},
        {Engine::FramePhase::FixedTick, "fixed-tick"},       {Engine::FramePhase::BeginFrame, "begin"},
    };
    for (const auto& [phase, name] : phases) {
        runtime.AddHook(phase, [this, name = std::string(name)] { journal.push_back(name); });
    }
    // The delta equals the fixed step of 0.02, so exactly one fixed step, and one "B:fixed", is
    // expected in the frame.
    runtime.Frame(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"begin", "B:start", "B:fixed", "fixed-tick", "physics",
                                                 "tasks", "B:update", "tick", "routines", "B:late",
                                                 "late-tick", "end-of-frame"}));
}

TEST_F(FrameOrderTest, HookOrderAndRemoval) {
    std::vector<int> calls;
    runtime.AddHook(Engine::FramePhase::Tick, [&] { calls.push_back(2); });
    runtime.AddHook(
        Engine::FramePhase::Tick, [&] { calls.push_back(1); }, -5);
    // Added last at the default priority, so it runs after the hook that pushes 2, while -5 puts
    // the second hook ahead of both.
    auto token = runtime.AddHook(Engine::FramePhase::Tick, [&] { calls.push_back(3); });
    runtime.Frame(kFrame);
    runtime.RemoveHook(token);
    runtime.Frame(kFrame);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, 1, 2}));
}

TEST_F(FrameOrderTest, TimeIsScaledAndClamped) {
    auto& time = runtime.GetTime();
    time.SetTimeScale(2.0f);
    runtime.Frame(0.1f);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.2f);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 0.1f);
    runtime.Frame(5.0f);  // clamped to the maximum delta
    // The clamp comes before the scale: 5.0 is cut to 1/3, and a time scale of 2 makes that 2/3.
    EXPECT_FLOAT_EQ(time.DeltaTime(), 2.0f / 3.0f);
    EXPECT_EQ(time.FrameCount(), 2);
    EXPECT_FLOAT_EQ(time.FixedDeltaTime(), 0.02f);
}

TEST_F(FrameOrderTest, RunLoopStopsAtItsLimitOrWhenTheApplicationQuits) {
    scene->CreateObject("B").AddComponent<TestSupport::Recorder>(&journal);
    Engine::RunLoopOptions options;
    options.MaxFrames = 3;
    auto result = Engine::RunFrames(runtime, options);
    EXPECT_EQ(result.Frames, 3);
    EXPECT_FALSE(result.QuitByApplication);
    // Components are told of the quit even when the frame limit, not the application, ended the
    // run.
    EXPECT_EQ(journal.back(), "B:quit");

    Engine::Runtime second;
    int frames = 0;
    second.AddHook(Engine::FramePhase::Tick, [&] {
        // Quitting in the middle of frame 2 still lets that frame count, hence the result of 2
        // below.
        if (++frames == 2) {
            second.App().Quit();
        }
    });
    Engine::RunLoopOptions unlimited;
    result = Engine::RunFrames(second, unlimited);
    EXPECT_EQ(result.Frames, 2);
    EXPECT_TRUE(result.QuitByApplication);

    Engine::Runtime third;
    Engine::RunLoopOptions timed;
    timed.MaxSeconds = 1.0;
    // Without real-time pacing the limit is measured in simulated time: 1.0 second at 1/60 per
    // frame gives 60 frames.
    EXPECT_EQ(Engine::RunFrames(third, timed).Frames, 60);
}

}  // namespace
