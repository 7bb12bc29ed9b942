/*
 * Checks how tasks start, wait, fail and get cancelled when frames drive them. A task runs at once
 * up to its first wait, then resumes in the update phase of a later frame, and its outcome stays
 * in the handle. An awaiter receives a failure as an exception; a failure that nobody takes is
 * logged once the handle is gone. Cancellation counts as a quiet end, so the tests also look at
 * the error log.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using TaskTest = TestSupport::RuntimeFixture;

Engine::Task<int> DelayedValue(int ms, int value, std::vector<std::string>* steps) {
    steps->push_back("begin");
    co_await Engine::Delay(ms);
    steps->push_back("after delay");
    co_return value;
}

TEST_F(TaskTest, RunsEagerlyUntilTheFirstWaitAndResumesInTheUpdatePhase) {
    std::vector<std::string> steps;
    // Even a delay of 0 suspends, so the caller gets the handle back before the value exists.
    auto task = DelayedValue(0, 7, &steps);
    EXPECT_EQ(steps, std::vector<std::string>{"begin"});
    EXPECT_FALSE(task.IsCompleted());
    Frames(1);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), 7);
}

TEST_F(TaskTest, DelayCountsScaledTime) {
    std::vector<std::string> steps;
    runtime.GetTime().SetTimeScale(0.5f);
    auto task = DelayedValue(100, 1, &steps);
    // At half speed each 0.02 s frame counts for 0.01 s, so nine frames fall short of the 100 ms
    // and the tenth reaches it.
    Frames(9, 0.02f);  // 0.09 s scaled
    EXPECT_FALSE(task.IsCompleted());
    Frames(1, 0.02f);
    EXPECT_TRUE(task.IsCompleted());
}

// The exception from the negative delay is kept in the task instead of leaving this call, and is
// thrown again where the task is awaited.
Engine::Task<> Fails() {
    co_await Engine::Delay(-1);
}

TEST_F(TaskTest, NegativeDelayFailsTheTaskAndTheAwaiterGetsTheFailure) {
    std::string caught;
    auto outer = [&]() -> Engine::Task<> {
        try {
            co_await Fails();
        } catch (const std::invalid_argument& e) {
            caught = e.what();
        }
    };
    auto task = outer();
    // No frame has run: the failure needs no waiting, so the outer task finishes within its own
    // first call.
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_NE(caught.find("must not be negative"), std::string::npos);
    // The awaiter took the failure, so nothing is left to report as unhandled.
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 0u);
}

TEST_F(TaskTest, WaitUntilThatIsAlreadyTrueCompletesAtTheNextUpdatePhase) {
    int tests = 0;
    auto waitForTrue = [&]() -> Engine::Task<> {
        co_await Engine::WaitUntil([&] {
            ++tests;
            return true;
        });
    };
    auto task = waitForTrue();
    EXPECT_FALSE(task.IsCompleted());
    // The condition is not tried at the call, even though it would be true; its first and only
    // test comes in the update phase.
    EXPECT_EQ(tests, 0);
    Frames(1);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(tests, 1);
}

TEST_F(TaskTest, CancellationDuringADelayEndsTheTaskQuietly) {
    Engine::CancellationSource source;
    bool after = false;
    {
        auto longDelay = [&]() -> Engine::Task<> {
            // One second is far longer than the three frames run here, so the task can end only
            // through the token.
            co_await Engine::Delay(1000, source.Token());
            after = true;
        };
        auto task = longDelay();
        Frames(2);
        source.Cancel();
        // One frame after the request lets the waiting task notice it and end as cancelled,
        // skipping the line behind the wait.
        Frames(1);
        EXPECT_TRUE(task.IsCanceled());
    }
    // A forgotten cancelled task writes nothing either.
    Engine::CancellationSource second;
    // The token is cancelled before any frame runs, while the task is suspended and its handle
    // already given up.
    auto nextFrame = [&]() -> Engine::Task<> { co_await Engine::NextFrame(second.Token()); };
    nextFrame().Forget();
    second.Cancel();
    Frames(2);
    EXPECT_FALSE(after);
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 0u);
}

TEST_F(TaskTest, AForgottenFailedTaskLogsOnce) {
    auto failing = []() -> Engine::Task<> {
        co_await Engine::NextFrame();
        throw std::runtime_error("boom");
    };
    failing().Forget();  // fails after its handle is gone
    {
        auto kept = failing();
        // Both tasks fail in the first of these frames. The second frame would show a repeated
        // report, yet the log holds one line for each task.
        Frames(2);
    }  // fails while its handle lives, reported when the handle goes
    EXPECT_EQ(
        log->Texts(Engine::LogLevel::Error),
        (std::vector<std::string>{"Unhandled exception in task: boom", "Unhandled exception in task: boom"}));
}

TEST_F(TaskTest, RealtimeDelayIgnoresTheTimeScaleAndNextFrameWaitsOneFrame) {
    // With a scale of 0 scaled time stands still, so a wait that finishes must count frames or
    // real time.
    runtime.GetTime().SetTimeScale(0.0f);
    std::int64_t resumedAt = -1;
    // Coroutine lambdas are kept in variables: the coroutine refers to the closure while it is suspended.
    auto waitRealtime = []() -> Engine::Task<> { co_await Engine::DelayRealtime(50); };
    auto waitNextFrame = [&]() -> Engine::Task<> {
        co_await Engine::NextFrame();
        resumedAt = runtime.GetTime().FrameCount();
    };
    auto realtime = waitRealtime();
    auto next = waitNextFrame();
    Frames(1, 0.03f);
    EXPECT_EQ(resumedAt, 1);
    EXPECT_FALSE(realtime.IsCompleted());
    // The first frame brought 30 ms of the 50, and this one takes the total to 60.
    Frames(1, 0.03f);
    EXPECT_TRUE(realtime.IsCompleted());
}

TEST_F(TaskTest, PendingTasksAreAbandonedWhenTheRuntimeEnds) {
    // Allocated on the heap so the test can end this runtime itself, while the fixture's own is
    // still there.
    auto* local = new Engine::Runtime();
    bool finished = false;
    auto inner = []() -> Engine::Task<> { co_await Engine::Delay(10000); };
    auto outer = [&]() -> Engine::Task<> {
        co_await inner();
        finished = true;
    };
    // The outer task waits on the inner one, which waits ten seconds; no frame is run, so both are
    // still suspended when the runtime goes.
    auto task = outer();
    delete local;
    EXPECT_FALSE(finished);
    // An abandoned task is neither resumed nor marked as finished, and its handle can still be
    // asked.
    EXPECT_FALSE(task.IsCompleted());
}

}  // namespace
