// The run loop's own measurements: which frame's work took longest, however the frames are paced; and when a
// reported failure ends a run.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Behaviour.h"
#include "engine/loop/RunLoop.h"
#include "tests/support/RuntimeFixture.h"

namespace {

// Works for a while in one chosen frame of the run.
class SlowFrame : public Engine::Behaviour {
public:
    explicit SlowFrame(int frame) : _frame(frame) {}

protected:
    void OnUpdate() override {
        // Counting before the comparison numbers the updates from 1: with `_frame` at 4, the first
        // three calls pass and the fourth sleeps. A frame of 0 would not match.
        if (++_seen == _frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        }
    }

private:
    int _frame;
    int _seen = 0;
};

// Reports a failure the application cannot go on from in one chosen frame.
class FailingFrame : public Engine::Behaviour {
public:
    explicit FailingFrame(int frame) : _frame(frame) {}

protected:
    void OnUpdate() override {
        // The count moves past `_frame` after the match, so the failure is reported in a single
        // update even when the run goes on.
        if (++_seen == _frame) {
            GetRuntime().App().ReportFailure("the loading broke off");
        }
    }

private:
    int _frame;
    int _seen = 0;
};

class RunLoopTest : public TestSupport::RuntimeFixture {};

TEST_F(RunLoopTest, AReportedFailureEndsARunThatAsksForItAfterThatFrame) {
    scene->CreateObject("Failing").AddComponent<FailingFrame>(3);
    Engine::RunLoopOptions options;
    options.MaxFrames = 10;
    options.EndOnFailure = true;
    const Engine::RunLoopResult result = Engine::RunFrames(runtime, options);
    // The failing frame counts as run: the report comes in the third update, so the result is 3 of
    // the 10 allowed, not 2.
    EXPECT_EQ(result.Frames, 3);
    EXPECT_TRUE(result.EndedByFailure);
    EXPECT_EQ(runtime.App().Failure(), "the loading broke off");
    EXPECT_TRUE(runtime.App().HasQuit()) << "the quit calls are delivered, so progress is saved";
}

TEST_F(RunLoopTest, AReportedFailureLeavesARunOnScreenGoing) {
    scene->CreateObject("Failing").AddComponent<FailingFrame>(3);
    Engine::RunLoopOptions options;
    // EndOnFailure keeps its default here, so the same failure in frame 3 leaves the frame limit
    // to end the run.
    options.MaxFrames = 10;
    const Engine::RunLoopResult result = Engine::RunFrames(runtime, options);
    EXPECT_EQ(result.Frames, 10);
    EXPECT_FALSE(result.EndedByFailure);
}

TEST_F(RunLoopTest, TheSlowestFrameIsTheOneWhoseWorkTookLongest) {
    scene->CreateObject("Slow").AddComponent<SlowFrame>(4);
    Engine::RunLoopOptions options;
    options.MaxFrames = 8;
    const Engine::RunLoopResult result = Engine::RunFrames(runtime, options);
    EXPECT_EQ(result.Frames, 8);
    EXPECT_EQ(result.SlowestFrame, 4);
    // The sleep lasts at least 40 ms, which makes 0.04 a firm lower bound; an upper bound would
    // depend on the machine's load.
    EXPECT_GE(result.SlowestFrameSeconds, 0.04);
}

TEST_F(RunLoopTest, PacingSleepsAreNotCountedAsWork) {
    Engine::RunLoopOptions options;
    options.MaxFrames = 3;
    options.RealTime = true;
    const Engine::RunLoopResult result = Engine::RunFrames(runtime, options);
    EXPECT_EQ(result.Frames, 3);
    // Three frames at 60 per second take 3/60 = 0.05 s; asking for 2.5/60, about 0.042 s, leaves
    // half a frame of slack.
    EXPECT_GE(result.Seconds, 2.5 / 60.0) << "the frames were paced";
    EXPECT_LT(result.SlowestFrameSeconds, 1.0 / 60.0) << "an empty frame's work is far below its pacing";
}

TEST_F(RunLoopTest, NoFrameNoSlowestFrame) {
    Engine::RunLoopOptions options;
    options.MaxFrames = 0;
    const Engine::RunLoopResult result = Engine::RunFrames(runtime, options);
    // Frames are numbered from 1, so 0 cannot be mistaken for a frame that ran.
    EXPECT_EQ(result.SlowestFrame, 0);
    EXPECT_EQ(result.SlowestFrameSeconds, 0.0);
}

}  // namespace
