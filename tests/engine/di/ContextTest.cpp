/*
 * Checks how contexts inject, initialise, tick and dispose what lives under them. ContextTest
 * loads a scene below a project context. TemplateTest clones a detached prototype under containers
 * made by hand. Services and components write short lines to one shared journal, and a test drains
 * it with Take between phases, so the order of lines is the order of calls. Bindings are looked up
 * from a container towards its parents, which is why a journal bound at the top reaches the
 * services and probes below.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Context.h"
#include "engine/di/ContextRegistry.h"
#include "engine/di/DiTypes.h"
#include "engine/di/HierarchyInjector.h"
#include "engine/di/ObjectContext.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SceneContext.h"
#include "engine/di/SignalBus.h"
#include "engine/di/SignalBusInstaller.h"
#include "tests/engine/di/Journal.h"
#include "tests/support/CloneFields.h"
#include "tests/support/RuntimeFixture.h"

namespace DiTest::Contexts {

using Engine::Context;
using Engine::DiContainer;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Carries no data: the tests need to know just which handlers ran when it is fired.
struct LevelStarted {};

// A plain service of a context that reports its lifecycle calls.
template <char Name>
class Service : public Engine::IInitializable, public Engine::ITickable, public Engine::IDisposable {
public:
    using Inject = Engine::Deps<Journal&>;
    explicit Service(Journal& journal) : _journal(journal) {}
    // The letter makes each instantiation a separate type with its own binding, and it marks the
    // line: Service<'S'> writes "init S". The std::string is needed because a bare literal plus a
    // char would be pointer arithmetic.
    void Initialize() override { _journal.Add(std::string("init ") + Name); }
    void Tick() override { _journal.Add(std::string("tick ") + Name); }
    void Dispose() override { _journal.Add(std::string("dispose ") + Name); }

private:
    Journal& _journal;
};

// A scene component that reports its injection and its engine lifecycle calls.
class Probe : public Engine::Behaviour, public Engine::Injectable<Probe> {
public:
    // The parameter types are the request to the container. A missing journal or bus is an error,
    // while the optional service turns into a null pointer where no enemy context is above. The
    // journal is stored first because the line that records the injection goes through it.
    void Construct(Journal& journal, Engine::SignalBus& bus, Engine::Optional<Service<'E'>> enemyService) {
        _journal = &journal;
        Bus = &bus;
        EnemyService = enemyService;
        _journal->Add("inject " + GetSceneObject().Name());
    }

    Engine::SignalBus* Bus = nullptr;
    Service<'E'>* EnemyService = nullptr;

protected:
    void OnCreated() override { Add("created"); }
    void OnStart() override { Add("start"); }
    void OnUpdate() override {
        // Updates are reported for one object so that the expected lists stay short; the four
        // probes would otherwise each add a line in every frame.
        if (GetSceneObject().Name() == "Player") {
            Add("update");
        }
    }
    void OnDestroyed() override { Add("destroyed"); }

private:
    void Add(const std::string& what) {
        // A probe that was never injected has no journal; its lifecycle calls then pass silently
        // instead of dereferencing null.
        if (_journal != nullptr) {
            _journal->Add(what + " " + GetSceneObject().Name());
        }
    }
    Journal* _journal = nullptr;
};

class SceneInstaller : public Engine::ComponentInstaller {
public:
    // Nothing here asks for Service<'S'> by its own type, so its interfaces are enough: through
    // them it is initialised, ticked and disposed. EnemyInstaller binds the type itself as well,
    // because Probe requests Service<'E'>.
    void InstallBindings() override { Container().BindInterfacesTo<Service<'S'>>().AsSingle(); }
};

class EnemyInstaller : public Engine::ComponentInstaller, public Engine::Injectable<EnemyInstaller> {
public:
    // Injected before InstallBindings, from what the context above binds.
    Journal* InstallJournal = nullptr;
    using InjectFields = Engine::Fields<&EnemyInstaller::InstallJournal>;

    void InstallBindings() override {
        // The pointer is used without a check, so this line depends on the field having been
        // injected already, from the parent's bindings, since this container has none of its own
        // yet.
        InstallJournal->Add("install " + GetSceneObject().Name());
        Container().BindInterfacesAndSelfTo<Service<'E'>>().AsSingle();
    }
};

struct Record {
    int Value = 0;
};

class RecordAsset : public Engine::AssetInstaller {
public:
    Record Data;
    // Binds the asset's own member rather than a copy, so a resolved Record has the address of
    // Data. A Record that is already bound keeps its place.
    void InstallBindings() override { Container().BindInstance(Data).IfNotBound(); }
};

class ContextTest : public TestSupport::RuntimeFixture {
protected:
    // The build list entry merely stores a callback; Populate runs when LoadGame loads "Game". The
    // project bindings made here are what the scene's and the enemy's containers find above them.
    ContextTest() {
        Engine::ProjectContext::Create(runtime, [this](DiContainer& container) {
            container.BindInstance(journal);
            container.Install<Engine::SignalBusInstaller>();
            container.DeclareSignal<LevelStarted>();
        });
        runtime.Scenes().SetBuildList({{"Game", [this](Engine::Scene& scene) { Populate(scene); }}});
    }

    // The scene: a context object with the scene's installer, the player, and an enemy with its own
    // context and a child object.
    void Populate(Engine::Scene& scene) {
        // The creation order below is the order the tests expect in the journal. The root has no
        // probe and so adds no lines, and "Last" follows the enemy to show that the scene's
        // injection skips the enemy's subtree and then goes on.
        Engine::SceneObject& root = scene.CreateObject("SceneContext");
        auto& context = root.AddComponent<Engine::SceneContext>();
        context.AssetInstallers.push_back(&sceneAsset);
        context.Installers.push_back(&root.AddComponent<SceneInstaller>());
        scene.CreateObject("Player").AddComponent<Probe>();
        Engine::SceneObject& enemy = scene.CreateObject("Enemy");
        enemy.AddComponent<Probe>();
        // The context sits on the same object as a probe added before it, and that probe still
        // belongs to this context: it is injected after "install Enemy", not with the scene's
        // objects.
        auto& enemyContext = enemy.AddComponent<Engine::ObjectContext>();
        enemyContext.Installers.push_back(&enemy.AddComponent<EnemyInstaller>());
        enemy.CreateChild("Gun").AddComponent<Probe>();
        scene.CreateObject("Last").AddComponent<Probe>();
    }

    // One frame finishes the load and also runs the first starts, updates and ticks, so the
    // journal is already filled on return. Tests about later events call Take first to drop those
    // lines.
    Engine::Scene& LoadGame() {
        auto operation = runtime.Scenes().LoadSceneAsync("Game");
        runtime.Frame(kFrame);
        EXPECT_TRUE(operation->IsDone());
        return *operation->GetScene();
    }

    // Returns the lines so far and leaves the journal empty, so the next call sees just what
    // happened in between.
    std::vector<std::string> Take() { return std::exchange(journal.Lines, {}); }

    Journal journal;
    RecordAsset sceneAsset;
};

TEST_F(ContextTest, ASceneIsInjectedBeforeItsLifecycleCallsAndInitialisedBeforeItsStarts) {
    LoadGame();
    // ElementsAre compares the whole list, so an extra, missing or swapped line fails too. "init
    // E" after "init S" shows the parent context ready before its child, and the ticks come after
    // the update of the same frame.
    EXPECT_THAT(Take(), ElementsAre(
                            // the scene context: its objects in hierarchy order, leaving the enemy's subtree
                            "inject Player", "inject Last",
                            // the enemy's context: its installer, then its subtree
                            "install Enemy", "inject Enemy", "inject Gun",
                            // the engine's creation calls
                            "created Player", "created Enemy", "created Gun", "created Last",
                            // initialisation, parents first
                            "init S", "init E",
                            // the first frame's update phase: starts, updates, then container ticks
                            "start Player", "start Enemy", "start Gun", "start Last", "update Player",
                            "tick S", "tick E"));
}

TEST_F(ContextTest, ContextsFormATreeBelowTheProject) {
    Engine::Scene& scene = LoadGame();
    auto* sceneContext = scene.Find("SceneContext")->GetComponent<Engine::SceneContext>();
    auto* enemyContext = scene.Find("Enemy")->GetComponent<Engine::ObjectContext>();
    Context* project = &Engine::ProjectContext::Find(runtime)->GetContext();
    // These two stop the test when a context was not made, since the lines below dereference both
    // pointers.
    ASSERT_NE(sceneContext->GetContext(), nullptr);
    ASSERT_NE(enemyContext->GetContext(), nullptr);
    EXPECT_EQ(sceneContext->GetContext()->Parent(), project);
    EXPECT_EQ(enemyContext->GetContext()->Parent(), sceneContext->GetContext());
    EXPECT_EQ(enemyContext->Container().Parent(), &sceneContext->Container());
    EXPECT_EQ(sceneContext->Container().Parent(), &project->Container());

    // The enemy's subtree sees the enemy's bindings; the rest of the scene does not.
    EXPECT_NE(scene.Find("Enemy/Gun")->GetComponent<Probe>()->EnemyService, nullptr);
    EXPECT_EQ(scene.Find("Player")->GetComponent<Probe>()->EnemyService, nullptr);
    // Asset installers of the scene bind into the scene's container.
    EXPECT_EQ(&sceneContext->Container().Resolve<Record>(), &sceneAsset.Data);
    // Lookup goes upwards and never down: the record bound in the scene is invisible to the
    // project, and TryResolve reports that as null instead of throwing.
    EXPECT_EQ(project->Container().TryResolve<Record>(), nullptr);
}

TEST_F(ContextTest, AnUnloadedSceneEndsItsContextsWhileTheProjectBusLivesOn) {
    Engine::Scene& scene = LoadGame();
    Engine::SignalBus& projectBus =
        Engine::ProjectContext::Find(runtime)->Container().Resolve<Engine::SignalBus>();
    // The subscriptions are held in locals until the test ends, so handlers that fall silent after
    // the unload do so because their contexts ended, not because a handle was dropped.
    Engine::Subscription fromScene =
        scene.Find("Player")->GetComponent<Probe>()->Bus->Subscribe<LevelStarted>(
            [this] { journal.Add("scene heard"); });
    Engine::Subscription fromEnemy =
        scene.Find("Enemy/Gun")->GetComponent<Probe>()->Bus->Subscribe<LevelStarted>([this] {
            journal.Add("enemy heard");
        });
    Engine::Subscription fromProject =
        projectBus.Subscribe<LevelStarted>([this] { journal.Add("project heard"); });
    projectBus.Fire<LevelStarted>();
    Take();

    runtime.Scenes().UnloadSceneAsync(scene);
    runtime.Frame(kFrame);
    std::vector<std::string> lines = Take();
    // The contexts end before the objects are destroyed, the enemy's first.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_THAT(std::vector<std::string>(lines.end() - 6, lines.end()),
                ElementsAre("dispose E", "dispose S", "destroyed Player", "destroyed Enemy", "destroyed Gun",
                            "destroyed Last"));

    // Three handlers were subscribed, and now the project's alone answers. The scene's and the
    // enemy's went away with their contexts although their handles still exist.
    projectBus.Fire<LevelStarted>();
    EXPECT_THAT(Take(), ElementsAre("project heard"));
    runtime.Frame(kFrame);
    EXPECT_THAT(Take(), IsEmpty()) << "no context of the scene ticks any more";
    EXPECT_EQ(Engine::ContextRegistry::Of(runtime).TickingContexts().size(), 1u);
}

TEST_F(ContextTest, DestroyingAnObjectEndsItsContext) {
    Engine::Scene& scene = LoadGame();
    Engine::SceneObject* enemy = scene.Find("Enemy");
    // Fetched before the destruction, and still usable after it, because the scene's context is
    // not part of the enemy's subtree.
    Context* sceneContext = scene.Find("SceneContext")->GetComponent<Engine::SceneContext>()->GetContext();
    Engine::Subscription fromEnemy =
        enemy->GetComponent<Probe>()->Bus->Subscribe<LevelStarted>([this] { journal.Add("enemy heard"); });
    Take();

    Engine::Destroy(*enemy);
    runtime.Frame(kFrame);
    std::vector<std::string> lines = Take();
    // The frame of the destruction also writes updates and ticks, so the list is searched for the
    // two lines that matter instead of being compared whole.
    EXPECT_THAT(lines, ::testing::Contains("dispose E"));
    EXPECT_THAT(lines, ::testing::Not(::testing::Contains("dispose S")));
    // The ended context must also leave its parent's list, or the scene context would keep a
    // pointer to something gone.
    EXPECT_TRUE(sceneContext->Children().empty());

    runtime.Frame(kFrame);
    EXPECT_THAT(Take(), ElementsAre("update Player", "tick S"));
    Engine::ProjectContext::Find(runtime)->Container().Resolve<Engine::SignalBus>().Fire<LevelStarted>();
    EXPECT_THAT(Take(), IsEmpty());
}

// --- Templates instantiated through a container ---------------------------------------------------------

struct LevelData {
    // Tells the two sources apart: 1 is the designer's value in the prototype, 7 the one a
    // container supplies.
    int Number = 0;
};

class LevelInstaller : public Engine::ComponentInstaller, public Engine::Injectable<LevelInstaller> {
public:
    LevelData* _levelData = nullptr;  // designer value, replaced by the one the container can supply
    using InjectOptionalFields = Engine::Fields<&LevelInstaller::_levelData>;

    void InstallBindings() override {
        // By now the pointer leads either to data found above or to the designer's value, so
        // LevelFacade gets the same object whether or not this binding takes effect. The pointer
        // must not be null here.
        Container().BindInstance(*_levelData).IfNotBound();
        Container().BindInterfacesTo<Service<'L'>>().AsSingle();
    }
};

class LevelFacade : public Engine::Behaviour, public Engine::Injectable<LevelFacade> {
public:
    // Both references are required. The level data can come from the installer on the same object,
    // so the bindings have to be installed before this injection.
    void Construct(LevelData& data, Journal& journal) {
        Data = &data;
        journal.Add("inject level " + std::to_string(data.Number));
    }
    LevelData* Data = nullptr;
};

class TemplateTest : public TestSupport::RuntimeFixture {
protected:
    // No project context is created here, so the component types are registered by hand.
    // CloneFields makes a clone carry the installer's data pointer; without it a clone placed with
    // no data above would dereference null. The prototype is detached from any scene and never
    // injected itself, so it writes nothing to the journal.
    TemplateTest() {
        Engine::RegisterDiTypes(Engine::TypeRegistry::Of(runtime));
        TestSupport::CloneFields<LevelInstaller, &LevelInstaller::_levelData>(runtime);
        project = DiContainer::Create();
        project->BindInstance(journal);
        project->Start();
        prototype = Engine::SceneObject::CreateDetached(runtime, "Level");
        prototype->AddComponent<LevelFacade>();
        auto& installer = prototype->AddComponent<LevelInstaller>();
        installer._levelData = &designerData;
        prototype->AddComponent<Engine::ObjectContext>().Installers.push_back(&installer);
    }

    std::vector<std::string> Take() { return std::exchange(journal.Lines, {}); }

    Journal journal;
    LevelData designerData{1};
    std::shared_ptr<DiContainer> project;
    std::unique_ptr<Engine::SceneObject> prototype;
};

TEST_F(TemplateTest, AChildContainerMadeByCodeHoldsTheDataTheTemplatesContextFindsAboveIt) {
    LevelData data{7};
    Engine::SceneObject* level = nullptr;
    {
        // The data is bound in a container between the project and the level. The local handle
        // ends with this block, so afterwards the level's context has to keep that container
        // alive.
        auto levelContainer = project->CreateSubContainer();
        levelContainer->BindInstance(data);
        level = &Engine::HierarchyInjector::Instantiate(*levelContainer, *prototype,
                                                        &scene->CreateObject("Holder"));
    }
    EXPECT_THAT(Take(), ElementsAre("inject level 7", "init L"))
        << "the code's container stays alive with the level";
    EXPECT_EQ(level->GetComponent<LevelFacade>()->Data, &data);
    Context* levelContext = level->GetComponent<Engine::ObjectContext>()->GetContext();
    ASSERT_NE(levelContext, nullptr);
    // Two steps up from the level's own container: first the one made by the code, then the
    // project.
    EXPECT_EQ(levelContext->Container().Parent()->Parent(), project.get());

    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("tick L"));
    Engine::Destroy(*level);
    Frames(1);
    // The level ticks once more in the frame that destroys it and is disposed after that tick.
    EXPECT_THAT(Take(), ElementsAre("tick L", "dispose L"));
}

TEST_F(TemplateTest, ATemplatePlacedWithoutDataAboveComposesFromItsDesignerValue) {
    // The project binds no LevelData, so the optional field keeps the pointer copied from the
    // prototype, and the facade sees the designer's object itself.
    Engine::SceneObject& level = Engine::HierarchyInjector::Instantiate(*project, *prototype, *scene);
    EXPECT_EQ(level.GetComponent<LevelFacade>()->Data, &designerData);
    EXPECT_EQ(level.GetScene(), scene);
}

TEST_F(TemplateTest, AMissingBindingFailsTheInstantiationNamingTheContract) {
    auto bare = DiContainer::Create();
    // The installer provides the level data even here, so the journal is the first dependency the
    // facade cannot get. The call is wrapped in a lambda because the matcher has to run it to
    // catch the exception.
    EXPECT_THAT([&] { Engine::HierarchyInjector::Instantiate(*bare, *prototype, *scene); },
                ::testing::ThrowsMessage<Engine::ContainerError>(
                    HasSubstr("nothing bound to DiTest::Journal is visible to the container, required by "
                              "DiTest::Contexts::LevelFacade")));
}

}  // namespace DiTest::Contexts
