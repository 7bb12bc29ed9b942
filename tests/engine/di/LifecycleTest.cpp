/*
 * Drives containers through Start, Initialize, the three kinds of tick and Dispose, and checks
 * which objects are called and in what order. The test types write a line to a shared journal for
 * each call, and Take empties it so that every check sees only the lines since the last one.
 * Objects take part when bound through their interfaces, in binding order unless an execution
 * order moves them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/di/DiContainer.h"
#include "tests/engine/di/Journal.h"

namespace DiTest::Lifecycle {

using Engine::ContainerError;
using Engine::DiContainer;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The letter makes each instance a type of its own, so each can have its own binding and execution
// order and can be recognised in the journal.
template <char Name>
class Unit : public Engine::IInitializable,
             public Engine::ITickable,
             public Engine::IFixedTickable,
             public Engine::ILateTickable,
             public Engine::IDisposable {
public:
    using Inject = Engine::Deps<Journal&>;
    explicit Unit(Journal& journal) : _journal(journal) { _journal.Add(std::string("new ") + Name); }

    void Initialize() override { _journal.Add(std::string("init ") + Name); }
    void Tick() override { _journal.Add(std::string("tick ") + Name); }
    void FixedTick() override { _journal.Add(std::string("fixed ") + Name); }
    void LateTick() override { _journal.Add(std::string("late ") + Name); }
    void Dispose() override { _journal.Add(std::string("dispose ") + Name); }

private:
    Journal& _journal;
};

// Ticks only.
class Ticker : public Engine::ITickable {
public:
    using Inject = Engine::Deps<Journal&>;
    explicit Ticker(Journal& journal) : _journal(journal) {}
    void Tick() override { _journal.Add("tick T"); }

private:
    Journal& _journal;
};

class LifecycleTest : public ::testing::Test {
protected:
    // Hands over the lines and leaves the journal empty for the next step.
    std::vector<std::string> Take() { return std::exchange(journal.Lines, {}); }

    // Belongs to the fixture, so it outlives the containers local to a test and can still record
    // what their destruction does.
    Journal journal;
};

TEST_F(LifecycleTest, CallsRunInBindingOrderWithExecutionOrderOverrides) {
    auto parent = DiContainer::Create();
    // Set in the parent for a type that is bound only in the child. It still applies there, so D
    // comes first.
    parent->BindExecutionOrder<Unit<'D'>>(-2);
    auto container = parent->CreateSubContainer();
    container->BindInstance(journal);
    container->BindInterfacesTo<Unit<'A'>>().AsSingle();
    container->BindInterfacesTo<Unit<'B'>>().AsSingle();
    container->BindInterfacesTo<Ticker>().AsSingle();
    container->BindInterfacesTo<Unit<'C'>>().AsSingle();
    container->BindInterfacesTo<Unit<'D'>>().AsSingle();
    container->Bind<Unit<'E'>>().AsSingle().Eager();  // bound as itself only: no lifecycle calls
    container->BindExecutionOrder<Unit<'B'>>(-1);
    container->BindExecutionOrder<Unit<'A'>>(1);

    container->Start();
    // Creation ignores the execution order: D is made last although it is initialised first.
    EXPECT_THAT(Take(), ElementsAre("new E", "new A", "new B", "new C", "new D"))
        << "eager first, then the lifecycle objects in binding order";

    container->Tick();
    EXPECT_THAT(Take(), IsEmpty()) << "nothing ticks before it is initialised";

    container->Initialize();
    // The orders are D -2, B -1 and A 1. C has none and falls between B and A, so it counts as 0.
    EXPECT_THAT(Take(), ElementsAre("init D", "init B", "init C", "init A"));
    container->Tick();
    // T and C have no order of their own, so binding order decides and T goes first. T is missing
    // from the other lists because it only ticks.
    EXPECT_THAT(Take(), ElementsAre("tick D", "tick B", "tick T", "tick C", "tick A"));
    container->FixedTick();
    EXPECT_THAT(Take(), ElementsAre("fixed D", "fixed B", "fixed C", "fixed A"));
    container->LateTick();
    EXPECT_THAT(Take(), ElementsAre("late D", "late B", "late C", "late A"));
    container->Dispose();
    EXPECT_THAT(Take(), ElementsAre("dispose D", "dispose B", "dispose C", "dispose A"));

    container->Tick();
    container->Dispose();
    EXPECT_THAT(Take(), IsEmpty()) << "an ended container neither ticks nor disposes again";
}

TEST_F(LifecycleTest, InitialiseOnceAndOnlyAfterStart) {
    auto container = DiContainer::Create();
    container->BindInstance(journal);
    container->BindInterfacesTo<Unit<'A'>>().AsSingle();
    // Start has to come first. The failed call does no harm, as the normal sequence below still
    // works.
    EXPECT_THROW(container->Initialize(), ContainerError);
    container->Start();
    container->Initialize();
    EXPECT_THROW(container->Initialize(), ContainerError);
    EXPECT_THROW(container->Start(), ContainerError);
}

TEST_F(LifecycleTest, DestroyingAStartedContainerDisposesAndThenDeletesItsObjects) {
    {
        auto container = DiContainer::Create();
        container->BindInstance(journal);
        container->BindInterfacesTo<Unit<'A'>>().AsSingle();
        container->Start();
        container->Initialize();
        // Drops the "new A" and "init A" lines, so only what the end of the scope causes is left
        // to check.
        Take();
    }
    // Dispose was not called by hand. The destructor did it while A still existed, as A wrote the
    // line itself.
    EXPECT_THAT(Take(), ElementsAre("dispose A"));
}

}  // namespace DiTest::Lifecycle
