/*
 * Checks how the container binds, creates, shares, finds and destroys objects, and how it reports
 * wrong use. The tests bind contracts to small local types, resolve them, then compare addresses,
 * names or the lines that constructors and destructors write to a Journal. Lifetimes and
 * if-not-bound rules run as tables, one row per case, and the rest are single tests. Bound
 * instances and journals are declared before the containers that refer to them, so they outlive
 * them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/di/DiContainer.h"
#include "tests/engine/di/Journal.h"

namespace DiTest::Binding {

using Engine::ContainerError;
using Engine::DiContainer;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

struct IService {
    virtual ~IService() = default;
    virtual std::string Name() const = 0;
};

struct IOther {
    virtual ~IOther() = default;
};

// Has several bases, so a pointer to one interface can differ in address from a pointer to
// another. The tests therefore cast to the requested interface before comparing addresses.
// IInitializable is absent from Implements, yet the interface bindings are expected to cover it as
// well.
class Service : public IService, public IOther, public Engine::IInitializable {
public:
    using Implements = Engine::Interfaces<IService, IOther>;
    using Inject = Engine::Deps<Journal&>;

    // The journal is held by reference and written to again in the destructor, so it must outlive
    // the service.
    explicit Service(Journal& journal) : _journal(journal) { _journal.Add("Service"); }
    ~Service() override { _journal.Add("~Service"); }

    std::string Name() const override { return "Service"; }
    void Initialize() override {}

private:
    Journal& _journal;
};

class ServiceFactory {
public:
    using Inject = Engine::Deps<Journal&>;
    explicit ServiceFactory(Journal& journal) : _journal(journal) {}
    // Passes on the factory's own journal, so a service built here is counted like one the
    // container builds directly.
    std::unique_ptr<Service> Create() { return std::make_unique<Service>(_journal); }

private:
    Journal& _journal;
};

class Named : public IService {
public:
    using Inject = Engine::Deps<const std::string&>;
    // Copies the text, so the object does not depend on how long the argument lives.
    explicit Named(const std::string& name) : _name(name) {}
    std::string Name() const override { return _name; }

private:
    std::string _name;
};

struct Settings {
    std::string Source;
};

// Compares whole lines, so "~Service" is not counted as "Service".
long Count(const Journal& journal, const std::string& line) {
    return std::count(journal.Lines.begin(), journal.Lines.end(), line);
}

// --- Lifetimes and sources ------------------------------------------------------------------------

struct LifetimeCase {
    const char* Name;
    // Receives the test's container and an object made outside it; rows that build their own
    // service ignore the second.
    std::function<void(DiContainer&, Service& existing)> Bind;
    // Whether two requests in a row give the same address.
    bool SameObject;
    // How many services the container has built after two requests: 1 when shared, 2 when each
    // request builds one, 0 when an existing object is handed out.
    long Constructions;
    // Whether the services counted in Constructions are destroyed together with the container.
    bool Owned;
};

class LifetimeTest : public ::testing::TestWithParam<LifetimeCase> {};

// Uses two journals to tell the objects apart: services made through the container write to
// journal, and the existing one writes to outside. The counts then show who built and who
// destroyed what.
TEST_P(LifetimeTest, ResolvesAndOwnsAsBound) {
    const LifetimeCase& row = GetParam();
    Journal journal;
    Journal outside;
    Service existing(outside);
    {
        auto container = DiContainer::Create();
        container->BindInstance(journal);
        row.Bind(*container, existing);
        EXPECT_EQ(Count(journal, "Service"), 0) << "binding alone creates nothing";

        IService& first = container->Resolve<IService>();
        IService& second = container->Resolve<IService>();
        EXPECT_EQ(&first == &second, row.SameObject);
        EXPECT_EQ(Count(journal, "Service"), row.Constructions);
        // With nothing built, the requests must have returned the very object made above, not some
        // other one.
        if (row.Constructions == 0) {
            EXPECT_EQ(&first, static_cast<IService*>(&existing));
        }
    }
    // For a transient row, Constructions is 2 and both objects must be gone, so the container also
    // owns what it hands out per request. For an instance row the expected count is 0.
    EXPECT_EQ(Count(journal, "~Service"), row.Owned ? row.Constructions : 0);
    // existing is still alive at this point, so one "~Service" line in outside would mean the
    // container had destroyed it.
    EXPECT_EQ(Count(outside, "~Service"), 0) << "an instance binding never destroys its object";
}

INSTANTIATE_TEST_SUITE_P(
    Bindings, LifetimeTest,
    ::testing::Values(
        LifetimeCase{"Single", [](DiContainer& c, Service&) { c.Bind<IService>().To<Service>().AsSingle(); },
                     true, 1, true},
        LifetimeCase{"Transient",
                     [](DiContainer& c, Service&) { c.Bind<IService>().To<Service>().AsTransient(); }, false,
                     2, true},
        LifetimeCase{"TransientByDefault", [](DiContainer& c, Service&) { c.Bind<IService>().To<Service>(); },
                     false, 2, true},
        LifetimeCase{"Instance", [](DiContainer& c, Service& e) { c.Bind<IService>().FromInstance(e); }, true,
                     0, false},
        LifetimeCase{"InstanceMarkedSingle",
                     [](DiContainer& c, Service& e) { c.Bind<IService>().FromInstance(e).AsSingle(); }, true,
                     0, false},
        LifetimeCase{"CreationMethodSingle",
                     [](DiContainer& c, Service&) {
                         // Returning a unique_ptr hands the object to the container, and AsSingle
                         // makes it run the method once for both requests.
                         c.Bind<IService>()
                             .FromMethod([](DiContainer& inner) {
                                 // The journal comes from the container passed in, which is the
                                 // bound one, so the construction is counted.
                                 return std::make_unique<Service>(inner.Resolve<Journal>());
                             })
                             .AsSingle();
                     },
                     true, 1, true},
        LifetimeCase{"CreationMethodTransient",
                     [](DiContainer& c, Service&) {
                         // Without AsSingle the method runs for each request, giving two services.
                         c.Bind<IService>().FromMethod([](DiContainer& inner) {
                             return std::make_unique<Service>(inner.Resolve<Journal>());
                         });
                     },
                     false, 2, true},
        LifetimeCase{"CreationMethodGivingExisting",
                     [](DiContainer& c, Service& e) {
                         // The return type must be written out: a lambda that deduces it would
                         // drop the reference and return a copy. Returning a reference also leaves
                         // ownership outside, so nothing is built or destroyed.
                         c.Bind<IService>().FromMethod([&e](DiContainer&) -> Service& { return e; });
                     },
                     true, 0, false},
        LifetimeCase{
            "FactoryClassSingle",
            [](DiContainer& c, Service&) { c.Bind<IService>().FromFactory<ServiceFactory>().AsSingle(); },
            true, 1, true}),
    [](const ::testing::TestParamInfo<LifetimeCase>& info) { return std::string(info.param.Name); });

// --- Eager creation --------------------------------------------------------------------------------

template <int N>
struct Made {
    using Inject = Engine::Deps<Journal&>;
    // Each N is a separate type, and so a separate contract, that writes its own number, for
    // example "Made3".
    explicit Made(Journal& journal) { journal.Add("Made" + std::to_string(N)); }
};

TEST(BindingTest, EagerBindingsAreCreatedAtStartInBindingOrder) {
    Journal journal;
    auto container = DiContainer::Create();
    container->BindInstance(journal);
    // The numbers are deliberately out of order: starting in binding order gives 3, 1, 2, which
    // neither sorting by name nor by number would give.
    container->Bind<Made<3>>().AsSingle().Eager();
    container->Bind<Made<9>>().AsSingle();
    container->Bind<Made<1>>().AsSingle().Eager();
    // An eager transient is still created once at the start, although nobody has asked for it.
    container->Bind<Made<2>>().AsTransient().Eager();
    EXPECT_TRUE(journal.Lines.empty());

    container->Start();
    EXPECT_THAT(journal.Lines, ElementsAre("Made3", "Made1", "Made2"));

    // Made9 is not eager and is built only by this request. The next line adds nothing to the
    // journal, because the single Made3 already exists.
    container->Resolve<Made<9>>();
    container->Resolve<Made<3>>();
    EXPECT_THAT(journal.Lines, ElementsAre("Made3", "Made1", "Made2", "Made9"));
}

// --- Identifiers -----------------------------------------------------------------------------------

TEST(BindingTest, IdentifiersTellBindingsOfOneContractApart) {
    auto container = DiContainer::Create();
    container->Bind<IService>().To<Named>().WithArguments(std::string("plain")).AsSingle();
    // The identifier is given before To here and after it in the next statement; both orders must
    // have the same effect.
    container->Bind<IService>().WithId("a").To<Named>().WithArguments(std::string("A")).AsSingle();
    container->Bind<IService>().To<Named>().WithId("b").WithArguments(std::string("B")).AsSingle();

    const struct {
        const char* Request;
        // The last row asks for an identifier nobody bound; TryResolve answers that with null
        // instead of throwing.
        const char* Expected;
    } rows[] = {{"", "plain"}, {"a", "A"}, {"b", "B"}, {"c", nullptr}};
    for (const auto& row : rows) {
        IService* found = container->TryResolve<IService>(row.Request);
        if (row.Expected == nullptr) {
            EXPECT_EQ(found, nullptr) << row.Request;
        } else {
            // ASSERT leaves the test on null, which protects the call to Name below.
            ASSERT_NE(found, nullptr) << row.Request;
            EXPECT_EQ(found->Name(), row.Expected);
        }
    }
}

// --- If not bound ----------------------------------------------------------------------------------

struct IfNotBoundCase {
    const char* Name;
    int AboveDepth;  // 0: nothing above; 1: the parent; 2: the grandparent
    std::optional<std::string> AboveId;
    std::optional<std::string> EarlierId;  // a plain binding made before, in the same container
    std::string Id;                        // identifier of the if-not-bound binding
    const char* Expected;                  // whose record a request with Id receives
};

class IfNotBoundTest : public ::testing::TestWithParam<IfNotBoundCase> {};

// Builds three nested containers, places up to two competing records, then adds the if-not-bound
// one last in the leaf. The Source text of the settings received tells which record won.
TEST_P(IfNotBoundTest, TheRecordInstalledFirstOrHigherUpCounts) {
    const IfNotBoundCase& row = GetParam();
    Settings above{"above"};
    Settings earlier{"earlier"};
    Settings late{"late"};
    auto root = DiContainer::Create();
    auto middle = root->CreateSubContainer();
    auto leaf = middle->CreateSubContainer();
    if (row.AboveDepth > 0) {
        // A depth of 1 selects the leaf's parent and 2 its grandparent, which shows that the check
        // looks beyond one level.
        DiContainer& holder = row.AboveDepth == 1 ? *middle : *root;
        holder.BindInstance(above).WithId(row.AboveId.value_or(""));
    }
    if (row.EarlierId) {
        leaf->BindInstance(earlier).WithId(*row.EarlierId);
    }
    // Has to come after the other bindings, because IfNotBound yields to records that are already
    // there.
    leaf->BindInstance(late).WithId(row.Id).IfNotBound();
    EXPECT_EQ(leaf->Resolve<Settings>(row.Id).Source, row.Expected);
}

// Two rows show that identifiers must match. In SameIdentifierAboveCounts the root holds "x" and
// the leaf offers "x", so the late record gives way and "above" is received. In
// OtherIdentifierAboveDoesNotCount the parent's "x" is a different request, so "late" stays. When
// the parent and the leaf both hold a record, the leaf's own wins, hence "earlier".
INSTANTIATE_TEST_SUITE_P(
    Bindings, IfNotBoundTest,
    ::testing::Values(IfNotBoundCase{"NothingVisible", 0, std::nullopt, std::nullopt, "", "late"},
                      IfNotBoundCase{"BoundInParent", 1, "", std::nullopt, "", "above"},
                      IfNotBoundCase{"BoundTwoLevelsUp", 2, "", std::nullopt, "", "above"},
                      IfNotBoundCase{"BoundEarlierInSameContainer", 0, std::nullopt, "", "", "earlier"},
                      IfNotBoundCase{"BoundAboveAndEarlier", 1, "", "", "", "earlier"},
                      IfNotBoundCase{"OtherIdentifierAboveDoesNotCount", 1, "x", std::nullopt, "", "late"},
                      IfNotBoundCase{"SameIdentifierAboveCounts", 2, "x", std::nullopt, "x", "above"},
                      IfNotBoundCase{"UnidentifiedAboveDoesNotCountForAnIdentifier", 1, "", std::nullopt,
                                     "PlayerStartingPoint", "late"}),
    [](const ::testing::TestParamInfo<IfNotBoundCase>& info) { return std::string(info.param.Name); });

// One statement binds several contracts, and the condition applies to each separately. The parent
// already has IService, so the child skips that one, but Service and IOther are still bound in the
// child.
TEST(BindingTest, IfNotBoundJudgesEachContractOfAStatement) {
    Journal journal;
    Journal otherJournal;
    Service existing(otherJournal);
    auto parent = DiContainer::Create();
    parent->BindInstance(journal);
    parent->Bind<IService>().FromInstance(existing);
    auto child = parent->CreateSubContainer();
    child->BindInterfacesAndSelfTo<Service>().AsSingle().IfNotBound();

    EXPECT_EQ(&child->Resolve<IService>(), static_cast<IService*>(&existing));
    Service& own = child->Resolve<Service>();
    // The two contracts that remain share one single object, even though a third contract of the
    // statement was dropped.
    EXPECT_EQ(&child->Resolve<IOther>(), static_cast<IOther*>(&own));
}

// --- Interfaces and self ---------------------------------------------------------------------------

TEST(BindingTest, InterfacesBindTheDeclaredAndLifecycleInterfacesWithOrWithoutTheTypeItself) {
    Journal journal;
    // Each round has a new container but the same journal, so the final count covers both.
    for (const bool withSelf : {false, true}) {
        auto container = DiContainer::Create();
        container->BindInstance(journal);
        if (withSelf) {
            container->BindInterfacesAndSelfTo<Service>().AsSingle();
        } else {
            container->BindInterfacesTo<Service>().AsSingle();
        }
        IService& service = container->Resolve<IService>();
        // The downcast is valid because the only binding of IService here creates a Service.
        auto& concrete = static_cast<Service&>(service);
        EXPECT_EQ(&container->Resolve<IOther>(), static_cast<IOther*>(&concrete));
        EXPECT_EQ(&container->Resolve<Engine::IInitializable>(),
                  static_cast<Engine::IInitializable*>(&concrete));
        // BindInterfacesTo leaves the concrete type unbound, so asking for Service gives null
        // unless the self variant was used.
        EXPECT_EQ(container->TryResolve<Service>(), withSelf ? &concrete : nullptr);
        EXPECT_EQ(container->TryResolve<Engine::ITickable>(), nullptr) << "Service does not tick";
    }
    // One service per container: the requests through different interfaces within a round did not
    // build further ones.
    EXPECT_EQ(Count(journal, "Service"), 2);
}

TEST(BindingTest, InterfacesOfAnExistingObject) {
    Journal journal;
    Service existing(journal);
    auto container = DiContainer::Create();
    // No lifetime is given, since the object already exists; each contract must lead to that same
    // object.
    container->BindInterfacesAndSelfTo<Service>().FromInstance(existing);
    EXPECT_EQ(&container->Resolve<Service>(), &existing);
    EXPECT_EQ(&container->Resolve<IOther>(), static_cast<IOther*>(&existing));
}

// --- Resolve all ------------------------------------------------------------------------------------

TEST(BindingTest, ResolveAllGivesEveryBindingInBindingOrderContainersAboveFirst) {
    auto parent = DiContainer::Create();
    parent->Bind<IService>().To<Named>().WithArguments(std::string("first")).AsSingle();
    // Sits between the unnamed bindings to show that a request without an identifier leaves it
    // out.
    parent->Bind<IService>().WithId("x").To<Named>().WithArguments(std::string("identified")).AsSingle();
    auto child = parent->CreateSubContainer();
    child->Bind<IService>().To<Named>().WithArguments(std::string("second")).AsSingle();
    child->Bind<IService>().To<Named>().WithArguments(std::string("third")).AsSingle();

    std::vector<std::string> names;
    // Asking the child collects the parent's matches first, then the child's in binding order:
    // "first", then "second" and "third".
    for (IService* service : child->ResolveAll<IService>()) {
        names.push_back(service->Name());
    }
    EXPECT_THAT(names, ElementsAre("first", "second", "third"));
    // The search goes upwards only, so the parent does not see the child's two services.
    EXPECT_EQ(parent->ResolveAll<IService>().size(), 1u);
    EXPECT_EQ(child->ResolveAll<IService>("x").size(), 1u);
    // No match gives an empty list, where a plain Resolve would throw.
    EXPECT_TRUE(child->ResolveAll<IOther>().empty());
}

// --- Errors ----------------------------------------------------------------------------------------

struct IResourceProvider {
    virtual ~IResourceProvider() = default;
};
struct ISaveService {
    virtual ~ISaveService() = default;
};
class FileSaveService : public ISaveService {
public:
    using Inject = Engine::Deps<Settings&, IResourceProvider&>;
    // Needs two things, of which the test binds only Settings, so the error has to name
    // IResourceProvider.
    FileSaveService(Settings&, IResourceProvider&) {}
};
class SaveInvoker {
public:
    // Inject calls this method on an object that was built outside the container and resolves its
    // parameters.
    void Constructor(ISaveService&) {}
};
struct Bullets {};
class AttackState {
public:
    using Inject = Engine::Deps<Engine::Id<"EnemyBullets", Bullets&>>;
    // Asks for Bullets under the identifier "EnemyBullets", as declared in Inject; the parameter
    // type alone does not show it.
    explicit AttackState(Bullets&) {}
};

TEST(BindingTest, AMissingBindingIsReportedWhenTheConsumerIsCreatedNamingTheContract) {
    Settings settings;
    auto container = DiContainer::Create();
    container->BindInstance(settings);
    container->Bind<ISaveService>().To<FileSaveService>().AsSingle();
    container->Bind<Bullets>().AsSingle();
    container->Bind<AttackState>().AsSingle();
    // The bindings are incomplete, but none is eager, so the start creates nothing and finds no
    // gap.
    EXPECT_NO_THROW(container->Start()) << "nothing needs the lazy bindings yet";

    try {
        SaveInvoker invoker;
        // Injecting needs ISaveService, which leads to FileSaveService, which needs the unbound
        // IResourceProvider. The message lists that chain from the nearest consumer outwards.
        container->Inject(invoker);
        FAIL() << "expected a missing binding";
    } catch (const ContainerError& error) {
        EXPECT_THAT(error.what(), HasSubstr("missing binding"));
        EXPECT_THAT(error.what(), HasSubstr("DiTest::Binding::IResourceProvider"));
        EXPECT_THAT(
            error.what(),
            HasSubstr("required by DiTest::Binding::FileSaveService <- DiTest::Binding::SaveInvoker"));
    }
    try {
        // Bullets is bound, but without an identifier, so it does not satisfy this request. The
        // message must include the identifier, or the error would seem to contradict the binding.
        container->Resolve<AttackState>();
        FAIL() << "expected a missing binding";
    } catch (const ContainerError& error) {
        EXPECT_THAT(error.what(), HasSubstr("DiTest::Binding::Bullets with identifier \"EnemyBullets\""));
        EXPECT_THAT(error.what(), HasSubstr("required by DiTest::Binding::AttackState"));
    }
}

TEST(BindingTest, AMissingBindingOfAnEagerServiceFailsTheStart) {
    Settings settings;
    auto container = DiContainer::Create();
    container->BindInstance(settings);
    // Eager moves the creation of FileSaveService into Start, so the same gap shows up there and
    // not at first use.
    container->Bind<ISaveService>().To<FileSaveService>().AsSingle().Eager();
    EXPECT_THROW(container->Start(), ContainerError);
}

// Each type names the other in its dependencies, so one has to be declared ahead of its
// definition.
struct CycleB;
struct CycleA {
    using Inject = Engine::Deps<CycleB&>;
    explicit CycleA(CycleB&) {}
};
struct CycleB {
    using Inject = Engine::Deps<CycleA&>;
    explicit CycleB(CycleA&) {}
};

TEST(BindingTest, MisuseIsReportedWithTheContract) {
    auto container = DiContainer::Create();
    // Binding a contract twice is allowed, as ResolveAll relies on it; only a request for a single
    // object is ambiguous.
    container->Bind<IService>().To<Named>().WithArguments(std::string("one"));
    container->Bind<IService>().To<Named>().WithArguments(std::string("two"));
    container->Bind<CycleA>().AsSingle();
    container->Bind<CycleB>().AsSingle();
    EXPECT_THAT([&] { container->Resolve<IService>(); },
                ::testing::ThrowsMessage<ContainerError>(
                    HasSubstr("ambiguous binding: 2 bindings of DiTest::Binding::IService")));
    // Creating CycleA needs CycleB, which needs CycleA again. The container must notice this and
    // throw, since following the chain would never end.
    EXPECT_THAT(
        [&] { container->Resolve<CycleA>(); },
        ::testing::ThrowsMessage<ContainerError>(HasSubstr("circular dependency: DiTest::Binding::CycleA")));

    auto noSource = DiContainer::Create();
    // IService is abstract and the statement never says what to create. Start rejects this even
    // though nobody requests the service.
    noSource->Bind<IService>();
    EXPECT_THAT([&] { noSource->Start(); }, ::testing::ThrowsMessage<ContainerError>(
                                                HasSubstr("DiTest::Binding::IService has no source")));

    auto started = DiContainer::Create();
    started->Start();
    // Here Bind itself throws, unlike the cases above, where the mistake shows only on Resolve or
    // Start.
    EXPECT_THAT([&] { started->Bind<Settings>(); },
                ::testing::ThrowsMessage<ContainerError>(HasSubstr("once the container has started")));
}

}  // namespace DiTest::Binding
