// Lifespans: a task that took its owner's lifespan stops where it waits once the owner is gone, and never
// runs on; guarded callbacks run nothing; lifespans tied to another end with it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/CountingAllocator.h"
#include "engine/async/BlockPool.h"
#include "engine/async/Task.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using LifespanTaskTest = TestSupport::RuntimeFixture;

class Owner : public Engine::Behaviour {};

// A local that notes its destruction: the stopped task's frame is released, not kept.
struct Witness {
    std::vector<std::string>* Steps;
    ~Witness() { Steps->push_back("frame released"); }
};

Engine::Task<> Waits(Engine::LifespanRef owner, Engine::WaitRequest (*wait)(),
                     std::vector<std::string>* steps) {
    co_await Engine::OwnedBy(owner);
    Witness witness{steps};
    steps->push_back("begin");
    co_await wait();
    steps->push_back("resumed");
}

struct WaitCase {
    const char* Name;
    Engine::WaitRequest (*Wait)();
};

class LifespanWaitTest : public TestSupport::RuntimeFixture,
                         public ::testing::WithParamInterface<WaitCase> {};

// A behaviour destroyed while its task waits (a delay, a real-time delay, a condition) takes the wait back.
TEST_P(LifespanWaitTest, ATaskWhoseBehaviourIsDestroyedNeverResumes) {
    auto& object = scene->CreateObject("O");
    auto& owner = object.AddComponent<Owner>();
    std::vector<std::string> steps;
    Engine::Task<> task = Waits(owner.GetLifespan().Ref(), GetParam().Wait, &steps);
    auto& scheduler = Engine::TaskScheduler::Of(runtime);
    EXPECT_EQ(scheduler.PendingCount(), 1u);

    Engine::Destroy(object);
    Frames(1);  // destruction takes effect at the end of the frame
    EXPECT_EQ(steps, (std::vector<std::string>{"begin", "frame released"}));
    EXPECT_EQ(scheduler.PendingCount(), 0u);
    EXPECT_EQ(Engine::BlockPool::Of(runtime).Outstanding(), 1u) << "only the task state its handle keeps";
    Frames(30);
    EXPECT_EQ(steps.size(), 2u);
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 0u);
}

Engine::WaitRequest LongDelay() {
    return Engine::Delay(100000);
}
Engine::WaitRequest Realtime() {
    return Engine::DelayRealtime(100000);
}
Engine::WaitRequest Never() {
    return Engine::WaitUntil([] { return false; });
}

INSTANTIATE_TEST_SUITE_P(Waits, LifespanWaitTest,
                         ::testing::Values(WaitCase{"Delay", &LongDelay}, WaitCase{"Realtime", &Realtime},
                                           WaitCase{"Until", &Never}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The condition of a stopped task's wait refers to its owner: it is never tested again.
TEST_F(LifespanTaskTest, AStoppedWaitNeverTestsItsConditionAgain) {
    auto holder = std::make_unique<Engine::Lifespan>();
    int tests = 0;
    const int* counter = &tests;
    auto body = [&]() -> Engine::Task<> {
        co_await Engine::OwnedBy(*holder);
        auto ready = [&tests] {
            ++tests;
            return false;
        };
        co_await Engine::WaitUntil(ready);
        ADD_FAILURE() << "resumed";
    };
    Engine::Task<> task = body();
    Frames(3);
    EXPECT_EQ(*counter, 3);
    holder.reset();
    Frames(3);
    EXPECT_EQ(*counter, 3);
}

// A task awaiting another task or an engine operation: both are let go, the other runs on by itself.
TEST_F(LifespanTaskTest, ATaskAwaitingATaskOrAnOperationLetsGoOfIt) {
    Engine::Lifespan lifespan;
    std::vector<std::string> steps;
    auto inner = [&]() -> Engine::Task<int> {
        co_await Engine::Delay(50);
        steps.push_back("inner done");
        co_return 3;
    };
    auto outer = [&]() -> Engine::Task<> {
        co_await Engine::OwnedBy(lifespan);
        int value = co_await inner();
        steps.push_back("outer got " + std::to_string(value));
    };
    auto operation = std::make_shared<Engine::AsyncOperation>();
    auto awaitsOperation = [&]() -> Engine::Task<> {
        co_await Engine::OwnedBy(lifespan);
        co_await operation;
        steps.push_back("operation seen");
    };
    Engine::Task<> first = outer();
    Engine::Task<> second = awaitsOperation();
    Frames(1);
    lifespan.End();
    Frames(10, 0.02f);
    operation->Complete();
    Frames(2);
    EXPECT_EQ(steps, std::vector<std::string>{"inner done"});
    EXPECT_EQ(Engine::TaskScheduler::Of(runtime).PendingCount(), 0u);
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 0u);
}

// Ended from inside its own step, a task runs that step to its next wait and stops there; one that takes an
// ended lifespan stops before its first step.
TEST_F(LifespanTaskTest, ATaskEndedWhileRunningStopsAtItsNextWait) {
    Engine::Lifespan lifespan;
    std::vector<std::string> steps;
    auto body = [&]() -> Engine::Task<> {
        co_await Engine::OwnedBy(lifespan);
        co_await Engine::NextFrame();
        lifespan.End();
        steps.push_back("rest of the step");
        co_await Engine::NextFrame();
        steps.push_back("next step");
    };
    Engine::Task<> task = body();
    Frames(5);
    EXPECT_EQ(steps, std::vector<std::string>{"rest of the step"});
    EXPECT_EQ(Engine::TaskScheduler::Of(runtime).PendingCount(), 0u);

    auto late = [&]() -> Engine::Task<> {
        co_await Engine::OwnedBy(lifespan);
        steps.push_back("late step");
    };
    Engine::Task<> never = late();
    EXPECT_FALSE(never.IsCompleted());
    EXPECT_EQ(steps.size(), 1u);
}

// Two tasks of one owner, one awaiting the other: either order of stopping releases both.
TEST_F(LifespanTaskTest, TasksOfOneOwnerAwaitingEachOtherStopTogether) {
    for (bool innerFirst : {false, true}) {
        Engine::Lifespan lifespan;
        std::vector<std::string> steps;
        auto inner = [&]() -> Engine::Task<> {
            co_await Engine::OwnedBy(lifespan);
            Witness witness{&steps};
            co_await Engine::Delay(1000);
            steps.push_back("inner resumed");
        };
        auto outer = [&]() -> Engine::Task<> {
            Engine::Task<> started = inner();
            co_await Engine::OwnedBy(lifespan);
            Witness witness{&steps};
            co_await started;
            steps.push_back("outer resumed");
        };
        auto innerLast = [&]() -> Engine::Task<> {
            co_await Engine::OwnedBy(lifespan);
            Witness witness{&steps};
            Engine::Task<> started = inner();
            co_await started;
            steps.push_back("outer resumed");
        };
        Engine::Task<> task = innerFirst ? outer() : innerLast();
        lifespan.End();
        Frames(70, 0.02f);
        EXPECT_EQ(steps, (std::vector<std::string>{"frame released", "frame released"})) << innerFirst;
        EXPECT_EQ(Engine::BlockPool::Of(runtime).Outstanding(), 1u) << "the outer task's state";
    }
}

TEST(LifespanTest, GuardedCallbacksAndTiedLifespansEndWithTheirOwner) {
    std::vector<std::string> calls;
    auto parent = std::make_unique<Engine::Lifespan>();
    Engine::Lifespan child;
    child.EndWith(*parent);
    std::function<void(int)> guarded =
        child.Guard([&calls](int value) { calls.push_back("called " + std::to_string(value)); });
    const Engine::LifespanRef view = child.Ref();
    guarded(1);
    EXPECT_TRUE(view.IsAlive());

    // A copy is a lifespan of its own.
    Engine::Lifespan copy(child);
    parent.reset();
    EXPECT_TRUE(child.IsEnded());
    EXPECT_FALSE(view.IsAlive());
    EXPECT_FALSE(copy.IsEnded());
    guarded(2);
    EXPECT_EQ(calls, std::vector<std::string>{"called 1"});

    // The slot goes to the next lifespan; the old view stays ended.
    Engine::Lifespan next;
    EXPECT_TRUE(next.Ref().IsAlive());
    EXPECT_FALSE(view.IsAlive());
    EXPECT_FALSE(Engine::LifespanRef().IsAlive());
    EXPECT_FALSE(child.Ref().IsAlive());
}

// Owners made and ended again and again, with tasks that took their lifespans: nothing allocated once warm.
TEST_F(LifespanTaskTest, OwnedTasksAndLifespansAllocateNothingOnceWarm) {
    BenchSupport::InstallLibraryCounting();
    int resumed = 0;
    auto cycle = [&](int rounds) {
        for (int round = 0; round < rounds; ++round) {
            std::optional<Engine::Lifespan> owner;
            owner.emplace();
            auto step = [&resumed](Engine::LifespanRef lifespan) -> Engine::Task<> {
                co_await Engine::OwnedBy(lifespan);
                co_await Engine::Delay(20);
                ++resumed;
                co_await Engine::Delay(1000);
                ++resumed;
            };
            step(owner->Ref()).Forget();
            const std::function<void()> guard = owner->Guard([&resumed] { ++resumed; });
            Frames(2, 0.02f);
            guard();
            owner.reset();
            guard();
            Frames(2, 0.02f);
        }
    };
    cycle(5);
    resumed = 0;
    BenchSupport::AllocationScope scope;
    cycle(50);
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_EQ(resumed, 100);
}

}  // namespace
