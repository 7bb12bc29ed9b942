// Tasks started again and again (a volley after every reload) allocate nothing once warm: coroutine frames,
// task states and cancellation states come from the runtime's block pool.

#include <gtest/gtest.h>

#include <optional>

#include "bench/support/CountingAllocator.h"
#include "engine/async/BlockPool.h"
#include "engine/async/Task.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using TaskAllocationTest = TestSupport::RuntimeFixture;

// A volley: an aiming wait, then shots with a wait after each, all cancelled through the token.
Engine::Task<> Volley(Engine::CancellationToken token, int shots, int& fired) {
    co_await Engine::Delay(20, token);
    for (int shot = 0; shot < shots; ++shot) {
        ++fired;
        co_await Engine::Delay(20, token);
    }
}

// Runs `cycles` volleys one after another; every third is cancelled after its first shot, as a shooter
// that stops attacking does.
void Shoot(Engine::Runtime& runtime, int cycles, int& fired, int& canceled) {
    for (int cycle = 0; cycle < cycles; ++cycle) {
        std::optional<Engine::CancellationSource> source;
        source.emplace();
        Engine::Task<> volley = Volley(source->Token(), 3, fired);
        const bool cancel = cycle % 3 == 0;
        for (int frame = 0; frame < 6 && !volley.IsCompleted(); ++frame) {
            runtime.Frame(0.02f);
            if (cancel && frame == 0) {
                source->Cancel();
                source.reset();
            }
        }
        while (!volley.IsCompleted()) {
            runtime.Frame(0.02f);
        }
        canceled += volley.IsCanceled() ? 1 : 0;
    }
}

TEST_F(TaskAllocationTest, VolleysAfterTheFirstFewAllocateNothing) {
    BenchSupport::InstallLibraryCounting();
    int fired = 0;
    int canceled = 0;
    Shoot(runtime, 10, fired, canceled);
    fired = 0;
    canceled = 0;

    BenchSupport::AllocationScope scope;
    Shoot(runtime, 60, fired, canceled);
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_EQ(canceled, 20);
    EXPECT_EQ(fired, 40 * 3 + 20);
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 0u) << "cancelled volleys end quietly";
}

TEST_F(TaskAllocationTest, FinishedTasksGiveTheirBlocksBackToThePool) {
    int fired = 0;
    int canceled = 0;
    Shoot(runtime, 3, fired, canceled);
    const Engine::BlockPool& pool = Engine::BlockPool::Of(runtime);
    EXPECT_EQ(pool.Outstanding(), 0u);
    EXPECT_GE(pool.Idle(), 3u) << "a frame, a task state and a cancellation state";
}

// A task still waiting when its runtime ends is destroyed with it; its blocks are released, not kept.
TEST(TaskBlocksTest, ATaskOutlivingItsRuntimeGivesItsBlocksBackSafely) {
    Engine::Task<> survivor;
    int fired = 0;
    {
        Engine::Runtime runtime;
        Engine::CancellationSource source;
        survivor = Volley(source.Token(), 5, fired);
        runtime.Frame(0.05f);
        EXPECT_EQ(fired, 1);
        runtime.Shutdown();
    }
    EXPECT_FALSE(survivor.IsCompleted());
    survivor = Engine::Task<>();
    EXPECT_FALSE(survivor.IsValid());
}

}  // namespace
