/*
 * Tests signals sent through a tree of containers, each with a bus of its own that passes
 * subscriptions and firings up to the project's bus. Handlers write lines into one shared journal,
 * and Take empties it, so each expectation shows which handlers ran since the last look and in
 * what order. The fixture installs the bus, declares the signals and then starts and initializes
 * the container, in that order. The tests hold on to the Subscription objects, because a handler
 * is dropped as soon as its subscription is destroyed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/di/SignalBusInstaller.h"
#include "tests/engine/di/Journal.h"

namespace DiTest::Signals {

using Engine::ContainerError;
using Engine::DiContainer;
using Engine::SignalBus;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

struct LevelStarted {};
struct PlayerDied {};
// Left out of the fixture's declarations on purpose of the failure test, where its full name must
// show up in the error.
struct Undeclared {};
// Not declared as a signal itself. It serves as the parameter type of a handler subscribed to a
// derived signal.
struct AnalyticsEvent {
    virtual ~AnalyticsEvent() = default;
    virtual std::string Text() const = 0;
};
struct LevelStartedEvent : AnalyticsEvent {
    int LevelId = 0;
    std::string Text() const override { return "LevelStartedEvent " + std::to_string(LevelId); }
};

// Writes its name before each line, so two listeners of the same signal can be told apart. It
// holds the journal by reference and must not outlive it.
class Listener {
public:
    explicit Listener(Journal& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
    void OnLevelStarted() { _journal.Add(_name + " started"); }
    void SendEvent(const AnalyticsEvent& event) { _journal.Add(_name + " " + event.Text()); }

private:
    Journal& _journal;
    std::string _name;
};

class SignalBusTest : public ::testing::Test {
protected:
    SignalBusTest() {
        // The installer has to come first: declaring a signal in a container without a bus throws,
        // as SignalsNeedAnInstalledBus shows.
        project->Install<Engine::SignalBusInstaller>();
        project->DeclareSignal<LevelStarted>();
        project->DeclareSignal<PlayerDied>();
        project->DeclareSignal<LevelStartedEvent>();
        project->Start();
        project->Initialize();
    }

    // Swaps in an empty list while returning the old one, so lines from an earlier firing can't
    // satisfy a later expectation.
    std::vector<std::string> Take() { return std::exchange(journal.Lines, {}); }

    // Declared before the container so that it is destroyed after it, since handlers held by the
    // buses write into it.
    Journal journal;
    std::shared_ptr<DiContainer> project = DiContainer::Create();
};

TEST_F(SignalBusTest, EveryContextHasABusOfItsOwnThatForwardsToTheProjectsInSubscriptionOrder) {
    auto scene = project->CreateSubContainer();
    auto level = scene->CreateSubContainer();
    SignalBus& projectBus = project->Resolve<SignalBus>();
    SignalBus& sceneBus = scene->Resolve<SignalBus>();
    SignalBus& levelBus = level->Resolve<SignalBus>();
    EXPECT_NE(&sceneBus, &projectBus);
    EXPECT_NE(&levelBus, &sceneBus);
    EXPECT_EQ(&scene->Resolve<SignalBus>(), &sceneBus) << "one bus per container";

    // The subscriptions are made in the order level, project, scene, which follows neither the
    // tree upwards nor downwards. The expected order below can therefore come only from the order
    // of subscribing.
    Engine::Subscription fromLevel = levelBus.Subscribe<LevelStarted>([&] { journal.Add("level"); });
    Engine::Subscription fromProject = projectBus.Subscribe<LevelStarted>([&] { journal.Add("project"); });
    Engine::Subscription fromScene =
        sceneBus.Subscribe<LevelStarted>([&](const LevelStarted&) { journal.Add("scene"); });

    // Whichever bus fires, the handlers of all three run, including those of buses below the one
    // that fired.
    for (SignalBus* bus : {&projectBus, &sceneBus, &levelBus}) {
        bus->Fire<LevelStarted>();
        EXPECT_THAT(Take(), ElementsAre("level", "project", "scene"));
    }
    // The project's bus counts the handlers of the whole tree, 3 here, while SubscriptionCount on
    // the scene's bus gives its own 1 and leaves out the level below it.
    EXPECT_EQ(projectBus.HandlerCount<LevelStarted>(), 3u);
    EXPECT_EQ(sceneBus.SubscriptionCount(), 1u);
}

TEST_F(SignalBusTest, AContextsEndEndsItsSubscriptionsWhileTheProjectBusLivesOn) {
    Listener sceneListener(journal, "scene");
    Listener projectListener(journal, "project");
    auto scene = project->CreateSubContainer();
    scene->Start();
    scene->Initialize();
    Engine::Subscription fromScene =
        scene->Resolve<SignalBus>().Subscribe<LevelStarted>([&] { sceneListener.OnLevelStarted(); });
    Engine::Subscription fromProject =
        project->Resolve<SignalBus>().Subscribe<LevelStarted>([&] { projectListener.OnLevelStarted(); });

    // Dispose ends the context while the container object itself is still held, so the steps below
    // can go on using it.
    scene->Dispose();
    project->Resolve<SignalBus>().Fire<LevelStarted>();
    EXPECT_THAT(Take(), ElementsAre("project started"));

    // A component ending its subscription when it is destroyed, after its context ended, is harmless.
    fromScene.Reset();
    // The ended context refuses a new subscription with an error instead of accepting a handler
    // that would not be called.
    EXPECT_THROW((void)scene->Resolve<SignalBus>().Subscribe<LevelStarted>([] {}), ContainerError);

    // A new context after the old one gets a bus of its own.
    auto next = project->CreateSubContainer();
    // The handle was reset above and is reused for the new bus. The project's subscription is
    // older, so its line comes first in the journal.
    fromScene = next->Resolve<SignalBus>().Subscribe<LevelStarted>([&] { sceneListener.OnLevelStarted(); });
    next->Resolve<SignalBus>().Fire<LevelStarted>();
    EXPECT_THAT(Take(), ElementsAre("project started", "scene started"));
}

TEST_F(SignalBusTest, DestroyingALowerContainerEndsItsSubscriptions) {
    // Declared outside the block so that it survives the child container, whose last reference
    // goes at the closing brace.
    Engine::Subscription outliving;
    {
        auto child = project->CreateSubContainer();
        outliving = child->Resolve<SignalBus>().Subscribe<PlayerDied>([&] { journal.Add("child"); });
        // The child's handler is registered with the project's bus, which is why destroying the
        // child has to remove it there too.
        EXPECT_EQ(project->Resolve<SignalBus>().HandlerCount<PlayerDied>(), 1u);
    }
    project->Resolve<SignalBus>().Fire<PlayerDied>();
    EXPECT_THAT(Take(), IsEmpty());
    outliving.Reset();  // its bus is gone: nothing to end
}

TEST_F(SignalBusTest, ASubscriptionEndsWhenDestroyedOrResetAndOnlyItself) {
    Listener first(journal, "first");
    Listener second(journal, "second");
    SignalBus& bus = project->Resolve<SignalBus>();
    Engine::Subscription firstOnce = bus.Subscribe<LevelStarted>([&] { first.OnLevelStarted(); });
    Engine::Subscription secondOnce = bus.Subscribe<LevelStarted>([&] { second.OnLevelStarted(); });
    // Subscribing the same listener again makes a second, independent subscription rather than
    // being merged with the first.
    Engine::Subscription firstAgain =
        bus.Subscribe<LevelStarted>([&] { first.OnLevelStarted(); });  // twice: called twice
    {
        // Ends at the closing brace, so the lambda's line appears in the firing inside the block
        // and not in the one after it.
        Engine::Subscription scoped = bus.Subscribe<LevelStarted>([&] { journal.Add("lambda"); });
        bus.Fire<LevelStarted>();
        EXPECT_THAT(Take(), ElementsAre("first started", "second started", "first started", "lambda"));
    }

    firstOnce.Reset();
    firstOnce.Reset();  // already ended: ignored
    bus.Fire<LevelStarted>();
    // Resetting firstOnce leaves firstAgain alone, though both call the same listener. Of four
    // subscriptions two have ended, firstOnce and scoped, which leaves the 2 counted below.
    EXPECT_THAT(Take(), ElementsAre("second started", "first started"));
    EXPECT_EQ(bus.SubscriptionCount(), 2u);
}

TEST_F(SignalBusTest, HandlersCanTakeTheSignalByABaseType) {
    Listener manager(journal, "ANALYTIC:");
    SignalBus& bus = project->Resolve<SignalBus>();
    // The subscription is for the declared LevelStartedEvent, and the handler takes it as its
    // base. The event arrives by reference, so Text still runs the derived version and reports
    // level 3.
    Engine::Subscription subscription =
        bus.Subscribe<LevelStartedEvent>([&](const AnalyticsEvent& event) { manager.SendEvent(event); });
    LevelStartedEvent event;
    event.LevelId = 3;
    bus.Fire(event);
    EXPECT_THAT(Take(), ElementsAre("ANALYTIC: LevelStartedEvent 3"));
}

TEST_F(SignalBusTest, ChangesDuringAFiring) {
    SignalBus& bus = project->Resolve<SignalBus>();
    // Both handles exist before the handler that captures them by reference. Locals are destroyed
    // in reverse order, so the first subscription ends before the handles it uses.
    Engine::Subscription second;
    Engine::Subscription added;
    Engine::Subscription first = bus.Subscribe<LevelStarted>([&] {
        journal.Add("first");
        // Ends a subscription that is still waiting for its turn in the running firing.
        second.Reset();
        // The handler runs again in the second firing, where this check keeps it from replacing
        // the subscription it added before.
        if (!added) {
            added = bus.Subscribe<LevelStarted>([&] { journal.Add("added"); });
        }
    });
    second = bus.Subscribe<LevelStarted>([&] { journal.Add("second"); });
    bus.Fire<LevelStarted>();
    // In the first firing "second" is already ended when its turn comes, and "added" has to wait.
    // The next firing calls the new handler after the old one.
    EXPECT_THAT(Take(), ElementsAre("first")) << "ended at once, added from the next firing";
    bus.Fire<LevelStarted>();
    EXPECT_THAT(Take(), ElementsAre("first", "added"));
}

TEST_F(SignalBusTest, AnUndeclaredSignalFailsWithItsName) {
    auto child = project->CreateSubContainer();
    // The child's bus is used although the signals were declared in the project, so the checks
    // also cover asking the container above.
    SignalBus& bus = child->Resolve<SignalBus>();
    EXPECT_THAT(
        [&] { bus.Fire<Undeclared>(); },
        ::testing::ThrowsMessage<ContainerError>(HasSubstr("fire the signal DiTest::Signals::Undeclared")));
    // An undeclared signal is refused when subscribing, not just when firing, so a forgotten
    // declaration shows up early.
    EXPECT_THAT([&] { (void)bus.Subscribe<Undeclared>([] {}); },
                ::testing::ThrowsMessage<ContainerError>(
                    HasSubstr("DiTest::Signals::Undeclared: it is not declared")));
    EXPECT_FALSE(bus.IsDeclared<Undeclared>());
    EXPECT_TRUE(bus.IsDeclared<LevelStarted>());
}

// Uses a bare container, because the SignalBusTest fixture has already installed a bus.
TEST(SignalBusSetupTest, SignalsNeedAnInstalledBus) {
    auto container = DiContainer::Create();
    EXPECT_THAT([&] { container->DeclareSignal<LevelStarted>(); },
                ::testing::ThrowsMessage<ContainerError>(HasSubstr("no signal bus installed")));
    EXPECT_EQ(container->TryResolve<SignalBus>(), nullptr);
    auto child = container->CreateSubContainer();
    // A child container gets its own bus only if one is installed above it. TryResolve answers
    // with null where Resolve throws.
    EXPECT_THROW(child->Resolve<SignalBus>(), ContainerError);
}

}  // namespace DiTest::Signals
