/*
 * Checks the ways a DiContainer supplies an object: injection methods, listed fields, constructor
 * dependencies, explicit arguments and installers. Each test makes its own container, binds
 * instances it can recognise by address or number, and compares what arrived. Where order matters,
 * the constructors and methods write to a Journal. The middle part covers cycles, which work when
 * one side takes its dependencies through an injection method, because that call can wait until
 * the constructors in progress have finished.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/di/DiContainer.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Installer.h"
#include "tests/engine/di/Journal.h"

namespace DiTest::Injection {

using Engine::ContainerError;
using Engine::DiContainer;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Recognised by address in most tests; the value matters where two of them compete, such as a
// parent's 1 against a child's 2.
struct Settings {
    int Value = 0;
};
struct Joystick {};
struct Unbound {};
struct IProvider {
    virtual ~IProvider() = default;
    virtual int Id() const = 0;
};
// Each number gives a distinct type behind one interface, so a list of providers can be read back
// as numbers, showing both which were bound and in what order.
template <int N>
struct Provider : IProvider {
    int Id() const override { return N; }
};

// A scene component: an injection method that reads its own parameter types.
class Facade : public Engine::Injectable<Facade> {
public:
    // Shows four kinds of request: a required reference, a binding chosen by its id, an optional
    // one that becomes null, and the list of everything bound to an interface. The list is copied
    // into the member, and the pointers in it are not owned.
    void Construct(Settings& settings, Engine::Id<"Move", Joystick&> joystick,
                   Engine::Optional<Unbound> missing, const Engine::All<IProvider>& providers) {
        Settings_ = &settings;
        Joystick_ = &joystick.Get();
        Missing = missing;
        Providers = providers;
        ++Calls;
    }

    Settings* Settings_ = nullptr;
    Joystick* Joystick_ = nullptr;
    // Starts as a non-null marker that is never dereferenced, so a null found later proves that
    // the injection wrote it.
    Unbound* Missing = reinterpret_cast<Unbound*>(1);
    std::vector<IProvider*> Providers;
    int Calls = 0;
};

class Invoker {
public:
    // The class has no Injectable base and its method is called Constructor, not Construct; Inject
    // finds and calls it all the same.
    void Constructor(Settings& settings) { Settings_ = &settings; }
    Settings* Settings_ = nullptr;
};

class View {
public:
    // Owner and All are listed as required, Data and Optional as optional. A missing required
    // reference throws, while a missing optional one leaves the pointer as it was.
    Facade* Owner = nullptr;
    Settings* Data = nullptr;
    std::vector<IProvider*> All;
    Joystick* Optional = nullptr;
    using InjectFields = Engine::Fields<&View::Owner, &View::All>;
    using InjectOptionalFields = Engine::Fields<&View::Data, &View::Optional>;
};

TEST(InjectionTest, InjectionMethodsReadTheirParameterTypes) {
    Settings settings;
    Joystick joystick;
    Joystick other;
    auto container = DiContainer::Create();
    container->BindInstance(settings);
    // Bound without an id to compete with the "Move" joystick: the facade must receive the one
    // whose id it names. The two providers share a contract without conflict, since the facade
    // asks for all of them.
    container->BindInstance(other);
    container->BindInstance(joystick).WithId("Move");
    container->Bind<IProvider>().To<Provider<1>>().AsSingle();
    container->Bind<IProvider>().To<Provider<2>>().AsSingle();

    Facade facade;
    // Goes through the interface that the Injectable base implements, so the caller needs no
    // knowledge of Facade's type.
    Engine::IInjectable& injectable = facade;
    injectable.InjectDependencies(*container);
    EXPECT_EQ(facade.Calls, 1);
    EXPECT_EQ(facade.Settings_, &settings);
    EXPECT_EQ(facade.Joystick_, &joystick);
    ASSERT_EQ(facade.Providers.size(), 2u);
    EXPECT_EQ(facade.Providers[0]->Id(), 1);
    EXPECT_EQ(facade.Providers[1]->Id(), 2);

    Invoker invoker;
    container->Inject(invoker);
    EXPECT_EQ(invoker.Settings_, &settings);
}

TEST(InjectionTest, OptionalDependencyIsNoneWhenNothingIsBound) {
    Settings settings;
    Joystick joystick;
    auto container = DiContainer::Create();
    container->BindInstance(settings);
    container->BindInstance(joystick).WithId("Move");
    Facade facade;
    container->Inject(facade);
    EXPECT_EQ(facade.Missing, nullptr);
    // A request for all providers is met by an empty list when none is bound; it is not a missing
    // dependency.
    EXPECT_TRUE(facade.Providers.empty());
}

TEST(InjectionTest, FieldsAreSetRequiredOrKeptWhenOptionalAndUnbound) {
    Settings designerValue;
    Settings bound;
    Facade facade;
    auto container = DiContainer::Create();
    container->BindInstance(facade);
    container->Bind<IProvider>().To<Provider<7>>().AsSingle();

    View view;
    view.Data = &designerValue;
    container->Inject(view);
    EXPECT_EQ(view.Owner, &facade);
    EXPECT_EQ(view.Data, &designerValue) << "an optional field keeps its value when nothing is bound";
    EXPECT_EQ(view.Optional, nullptr);
    ASSERT_EQ(view.All.size(), 1u);
    EXPECT_EQ(view.All[0]->Id(), 7);

    auto child = container->CreateSubContainer();
    child->BindInstance(bound);
    // The child binds just the settings, so the required Owner is found in the parent, while Data,
    // kept by the first injection, is now overwritten.
    child->Inject(view);
    EXPECT_EQ(view.Data, &bound) << "an optional field takes the binding when there is one";

    auto empty = DiContainer::Create();
    View unbound;
    EXPECT_THAT([&] { empty->Inject(unbound); },
                ::testing::ThrowsMessage<ContainerError>(HasSubstr("DiTest::Injection::Facade")));
}

TEST(InjectionTest, AnObjectQueuedTwiceIsInjectedOnceWhenTheContainerStarts) {
    Settings settings;
    Joystick joystick;
    auto container = DiContainer::Create();
    container->BindInstance(settings);
    container->BindInstance(joystick).WithId("Move");
    Facade facade;
    container->QueueForInject(facade);
    // The cast queues the same object under its interface type, so the duplicate has to be
    // recognised by the object and not by its static type.
    container->QueueForInject(static_cast<Engine::IInjectable&>(facade));
    EXPECT_EQ(facade.Calls, 0);
    container->Start();
    EXPECT_EQ(facade.Calls, 1);
    // The rule of one injection covers the queue alone: a further request after the start calls
    // the method again, taking the count from 1 to 2.
    container->QueueForInject(facade);
    EXPECT_EQ(facade.Calls, 2) << "after the start an object is injected at once";
}

// The state machine pattern: the states take the machine in their constructors, the machine takes the
// states through its injection method. Method injection may meet an object under construction.
struct Machine;
struct IdleState {
    using Inject = Engine::Deps<Machine&>;
    explicit IdleState(Machine& machine) : Owner(machine) {}
    Machine& Owner;
};
struct AttackState {
    using Inject = Engine::Deps<Machine&>;
    explicit AttackState(Machine& machine) : Owner(machine) {}
    Machine& Owner;
};
struct Machine {
    // Keeps the owner each state was built with instead of the state, so a test can see that both
    // got this very machine and not a second one.
    void Construct(IdleState& idle, AttackState& attack) { States = {&idle.Owner, &attack.Owner}; }
    std::vector<Machine*> States;
};

TEST(InjectionTest, InjectionMethodsMayCloseACycleThatConstructorsOpen) {
    auto container = DiContainer::Create();
    container->Bind<Machine>().AsSingle();
    container->Bind<IdleState>().AsSingle();
    container->Bind<AttackState>().AsSingle();
    // The machine is constructed first, then its method asks for the states, whose constructors
    // need a machine. They are handed the one being injected; a container that made another
    // instead would recurse without end.
    Machine& machine = container->Resolve<Machine>();
    EXPECT_THAT(machine.States, ElementsAre(&machine, &machine));
    EXPECT_EQ(&container->Resolve<IdleState>().Owner, &machine);
}

// The same cycle needed from the states' end: a state asked for first, or a scene component that takes a
// state in its injection method while the machine is not made yet. The machine is made for the state's
// constructor and gets its states once that constructor has run.
struct Runner;
struct Chase {
    using Inject = Engine::Deps<Runner&, Journal&>;
    Chase(Runner& runner, Journal& journal) : Owner(runner) { journal.Add("chase constructed"); }
    Runner& Owner;
};
// Needs the chase as well as the runner, so making it while the chase's constructor is still
// pending would ask for an unfinished object.
struct Rest {
    using Inject = Engine::Deps<Runner&, Chase&>;
    Rest(Runner& runner, Chase& chase) : Owner(runner), Next(chase) {}
    Runner& Owner;
    Chase& Next;
};
struct Runner : Engine::IInitializable {
    using Inject = Engine::Deps<Journal&>;
    explicit Runner(Journal& journal) : Log(journal) { Log.Add("runner constructed"); }
    // Reads both states' owners, so both constructors must have run before this call.
    void Construct(Rest& rest, Chase& chase) {
        Log.Add("runner given its states");
        States = {&rest.Owner, &chase.Owner};
    }
    void Initialize() override {
        // Records whether the injection method came before the initialisation: two states mean
        // that it did.
        Log.Add(States.size() == 2 ? "initialised with its states" : "initialised bare");
    }
    Journal& Log;
    std::vector<Runner*> States;
};
class ChaseView : public Engine::Injectable<ChaseView> {
public:
    void Construct(Chase& chase) { Seen = &chase; }
    Chase* Seen = nullptr;
};

// The runner is bound to its interfaces so that the container initialises it, and to itself so
// that the states can ask for it. All three are singles; otherwise the cycle would not lead back
// to the same objects.
void BindRunnerAndStates(DiContainer& container, Journal& journal) {
    container.BindInstance(journal);
    container.BindInterfacesAndSelfTo<Runner>().AsSingle();
    container.Bind<Rest>().AsSingle();
    container.Bind<Chase>().AsSingle();
}

TEST(InjectionTest, ACycleClosedByAnInjectionMethodWorksFromTheConstructorsEndToo) {
    Journal journal;
    auto container = DiContainer::Create();
    BindRunnerAndStates(*container, journal);

    // The chase needs a runner, so the runner is constructed first, but its injection method is
    // held back. The chase's constructor then runs, and after it the runner receives its states,
    // with the rest made along the way. Initialize is not called here, so the journal ends after
    // three lines.
    Chase& chase = container->Resolve<Chase>();
    Runner& runner = container->Resolve<Runner>();
    EXPECT_EQ(&chase.Owner, &runner);
    EXPECT_THAT(runner.States, ElementsAre(&runner, &runner));
    EXPECT_EQ(&container->Resolve<Rest>().Next, &chase);
    EXPECT_THAT(journal.Lines,
                ElementsAre("runner constructed", "chase constructed", "runner given its states"));
}

TEST(InjectionTest, ASceneComponentMayNeedAStateBeforeItsMachineIsMade) {
    Journal journal;
    auto container = DiContainer::Create();
    BindRunnerAndStates(*container, journal);
    ChaseView view;
    container->QueueForInject(view);
    container->Start();
    // A step of its own after Start: the queued view has been injected by then, and the runner
    // made for it already has its states, so the last line is not "initialised bare".
    container->Initialize();

    ASSERT_EQ(view.Seen, &container->Resolve<Chase>());
    EXPECT_THAT(container->Resolve<Runner>().States, ElementsAre(&view.Seen->Owner, &view.Seen->Owner));
    EXPECT_THAT(journal.Lines, ElementsAre("runner constructed", "chase constructed",
                                           "runner given its states", "initialised with its states"));
}

// A missing binding met by an injection kept for after a constructor names who the object was made for.
struct NeedsUnbound {
    // The constructor needs nothing, so the failure comes from this method, which runs after the
    // object was made for someone else.
    void Construct(Unbound& /*unbound*/) {}
};
struct MadeWithIt {
    using Inject = Engine::Deps<NeedsUnbound&>;
    explicit MadeWithIt(NeedsUnbound& /*needs*/) {}
};

TEST(InjectionTest, AnInjectionKeptForAfterAConstructorReportsTheWholeChain) {
    auto container = DiContainer::Create();
    container->Bind<NeedsUnbound>().AsSingle();
    container->Bind<MadeWithIt>().AsSingle();
    // The chain reads from the object that lacks the binding outwards to the one that was asked
    // for.
    EXPECT_THAT([&] { container->Resolve<MadeWithIt>(); },
                ::testing::ThrowsMessage<ContainerError>(
                    HasSubstr("DiTest::Injection::Unbound is visible to the container, required by "
                              "DiTest::Injection::NeedsUnbound <- DiTest::Injection::MadeWithIt")));
}

// A single is made by the container that holds its binding, from what that container sees.
struct UsesSettings {
    using Inject = Engine::Deps<Settings&, DiContainer&>;
    // Asking for the container itself yields the one doing the building, which shows who made the
    // object.
    UsesSettings(Settings& settings, DiContainer& container) : Seen(settings), Maker(container) {}
    Settings& Seen;
    DiContainer& Maker;
};

TEST(InjectionTest, ASingleIsBuiltByTheContainerThatHoldsItsBinding) {
    Settings parentSettings{1};
    Settings childSettings{2};
    auto parent = DiContainer::Create();
    parent->BindInstance(parentSettings);
    parent->Bind<UsesSettings>().AsSingle();
    auto child = parent->CreateSubContainer();
    child->BindInstance(childSettings);

    // Asked through the child, yet built by the parent: the value is 1 and not the child's 2. The
    // single is shared by whoever resolves it from below, so it cannot depend on one child's
    // bindings.
    UsesSettings& made = child->Resolve<UsesSettings>();
    EXPECT_EQ(made.Seen.Value, 1);
    EXPECT_EQ(&made.Maker, parent.get());
    EXPECT_EQ(&child->Resolve<DiContainer>(), child.get());
}

struct WithArgument {
    using Inject = Engine::Deps<Settings&, const std::string&>;
    // The name is copied because the test passes a temporary string, which a stored reference
    // would outlive.
    WithArgument(Settings& settings, const std::string& name) : Value(settings.Value), Name(name) {}
    int Value;
    std::string Name;
};

TEST(InjectionTest, InstantiateTakesArgumentsByTypeAndRejectsUnusedOnes) {
    Settings bound{1};
    Settings given{5};
    auto container = DiContainer::Create();
    container->BindInstance(bound);
    // Arguments are matched by type and not by position: the string comes first although it is the
    // second dependency. The settings passed through std::ref win over the bound ones, giving 5
    // instead of 1.
    WithArgument& made = container->Instantiate<WithArgument>(std::string("name"), std::ref(given));
    EXPECT_EQ(made.Value, 5);
    EXPECT_EQ(made.Name, "name");
    // No dependency takes a double, so the call fails instead of silently dropping the value.
    EXPECT_THAT([&] { container->Instantiate<WithArgument>(std::string("name"), 3.5); },
                ::testing::ThrowsMessage<ContainerError>(HasSubstr("the argument of type double")));
}

class NestedInstaller : public Engine::Installer {
public:
    using Inject = Engine::Deps<Journal&>;
    explicit NestedInstaller(Journal& journal) : _journal(journal) {}
    void InstallBindings() override {
        _journal.Add("nested");
        Container().Bind<IProvider>().To<Provider<2>>().AsSingle();
    }

private:
    Journal& _journal;
};

class OuterInstaller : public Engine::Installer {
public:
    Settings* _settings = nullptr;
    using InjectFields = Engine::Fields<&OuterInstaller::_settings>;

    void InstallBindings() override {
        Container().Bind<IProvider>().To<Provider<1>>().AsSingle();
        // The nested installer runs to its end at this point, so its provider lands between the
        // two bound here, giving 1, 2, 3.
        Container().Install<NestedInstaller>();
        Container().Bind<IProvider>().To<Provider<3>>().AsSingle();
    }
};

TEST(InjectionTest, InstallersAreInjectedAndInstallIntoTheSameContainerInOrder) {
    Journal journal;
    Settings settings;
    auto container = DiContainer::Create();
    container->BindInstance(journal);
    container->BindInstance(settings);
    // Installing takes effect at once, without Start: the field is set and the nested line is in
    // the journal when the call returns. The journal and settings therefore have to be bound
    // beforehand.
    OuterInstaller& installer = container->Install<OuterInstaller>();
    EXPECT_EQ(installer._settings, &settings);
    EXPECT_THAT(journal.Lines, ElementsAre("nested"));
    std::vector<int> ids;
    for (IProvider* provider : container->ResolveAll<IProvider>()) {
        ids.push_back(provider->Id());
    }
    EXPECT_THAT(ids, ElementsAre(1, 2, 3));
}

}  // namespace DiTest::Injection
