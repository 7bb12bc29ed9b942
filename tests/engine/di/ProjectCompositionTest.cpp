// The project composition written against stand-in types, line by line as its tables give it: the
// project installer (its eleven rows), the project settings and save settings assets and the analytics
// installer, installed in that order into the project container.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/di/DiContainer.h"
#include "engine/di/Installer.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/di/SignalBus.h"
#include "engine/di/SignalBusInstaller.h"
#include "tests/engine/di/Journal.h"

namespace DiTest::Project {

using Engine::DiContainer;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// --- Stand-ins ---------------------------------------------------------------------------------------

struct LevelCleared {};
struct LevelFinished {};
struct PlayerDied {};
struct LevelStarted {};
// Declared by AnalyticSignalsInstaller together with the next two, whereas the four signals above
// come from ProjectSignalsInstaller. Both installers declare on the same project bus.
struct LevelStartedEvent {};
struct LevelEndedEvent {};
struct TimeInGameEvent {};

struct PlayerData {
    int CompletedLevels = 0;
};
struct SaveData {
    PlayerData Player;
};
struct CurrenciesSettings {};
struct PhysicsSettings {
    // The default doubles as a marker. The settings precedence test gives two rival assets 99 and
    // 7, so reading 25 proves that the record of the first asset won.
    int ColliderBufferSize = 25;
};
struct LevelsConfig {};
struct LevelData {};
struct Scene {};

// A stand-in that writes its name when the container creates it.
struct Made {
    // Runs as a base constructor, once the container has resolved the arguments of the derived
    // constructor. A dependency therefore writes its line before the object that asked for it, and
    // the expected creation orders rest on this.
    Made(Journal& journal, const char* name) { journal.Add(name); }
};

struct IResourceProvider {
    virtual ~IResourceProvider() = default;
};
struct AssetSystemResourceProvider : IResourceProvider, Made {
    using Inject = Engine::Deps<Journal&>;
    explicit AssetSystemResourceProvider(Journal& j) : Made(j, "AssetSystemResourceProvider") {}
};

struct ISaveService {
    virtual ~ISaveService() = default;
};
struct SaveSettings;
// Asking for IResourceProvider& pulls in a service that is not eager itself. Creating this one at
// Start thus journals "AssetSystemResourceProvider" first and "FileSaveService" second.
struct FileSaveService : ISaveService, Made {
    using Inject = Engine::Deps<Journal&, SaveSettings&, CurrenciesSettings&, IResourceProvider&>;
    FileSaveService(Journal& j, SaveSettings&, CurrenciesSettings&, IResourceProvider&)
        : Made(j, "FileSaveService") {}
};

struct AppSetup : Made {
    struct Settings {
        int TargetFps = 60;
    };
    using Inject = Engine::Deps<Journal&, const Settings&>;
    // The record is asked for as const although ProjectSettings binds a plain AppSetup::Settings.
    // Both have to lead to the same binding, or the eager creation in Start would fail.
    AppSetup(Journal& j, const Settings&) : Made(j, "AppSetup") {}
};

struct PhysicsSetup : Made {
    using Inject = Engine::Deps<Journal&, PhysicsSettings&>;
    PhysicsSetup(Journal& j, PhysicsSettings&) : Made(j, "PhysicsSetup") {}
};

struct ILoadingService {
    virtual ~ILoadingService() = default;
};
struct LoadingManager : ILoadingService, Made {
    struct Settings {};
    using Inject = Engine::Deps<Journal&, Settings&>;
    LoadingManager(Journal& j, Settings&) : Made(j, "LoadingManager") {}
};

struct IPopupService {
    virtual ~IPopupService() = default;
};
struct PopupService : IPopupService, Made {
    struct Settings {};
    using Inject = Engine::Deps<Journal&, Settings&>;
    PopupService(Journal& j, Settings&) : Made(j, "PopupService") {}
};

// The IPopupService& argument brings the lazily bound PopupService to life, so the first resolve
// of this type journals "PopupService" and then "LicenseService".
struct LicenseService : Made {
    using Inject = Engine::Deps<Journal&, PlayerData&, IPopupService&>;
    LicenseService(Journal& j, PlayerData&, IPopupService&) : Made(j, "LicenseService") {}
};

struct ICurrencyManager {
    virtual ~ICurrencyManager() = default;
};
// Implements tells BindInterfacesAndSelfTo which interface to bind beside the class itself. Both
// keys must give one object, which the visibility test checks by comparing addresses.
struct CurrencyManager : ICurrencyManager, Made {
    using Implements = Engine::Interfaces<ICurrencyManager>;
    using Inject = Engine::Deps<Journal&, CurrenciesSettings&>;
    CurrencyManager(Journal& j, CurrenciesSettings&) : Made(j, "CurrencyManager") {}
};

class CurrenciesInstaller : public Engine::Installer {
public:
    void InstallBindings() override { Container().BindInterfacesAndSelfTo<CurrencyManager>().AsSingle(); }
};

struct LevelFacade {};
template <class T>
struct Awaitable {
    T Value;
};
// The result and parameter types must match those of CustomLevelFactory, since the binding hands
// Create calls on this type over to that one. LevelManager depends on this type alone and does not
// know which factory does the work.
struct LevelFacadeFactory : Engine::PlaceholderFactory<Awaitable<LevelFacade*>, Scene&, LevelData&> {};

struct CustomLevelFactory : Engine::IFactory<Awaitable<LevelFacade*>, Scene&, LevelData&> {
    using Inject = Engine::Deps<DiContainer&, IResourceProvider&>;
    CustomLevelFactory(DiContainer& container, IResourceProvider&) : _container(container) {}
    // Hands out the address of the factory's own Level, so repeated calls give the same facade and
    // the pointer is valid only while the factory lives. The scene and level data are ignored.
    Awaitable<LevelFacade*> Create(Scene&, LevelData&) override { return {&Level}; }
    DiContainer& _container;
    LevelFacade Level;
};

struct ILevelManager {
    virtual ~ILevelManager() = default;
};
struct LevelManager : ILevelManager, Made {
    using Inject = Engine::Deps<Journal&, LevelsConfig&, PlayerData&, LevelFacadeFactory&>;
    // Stores the factory without calling it, so creating the manager makes no level. The
    // visibility test reaches Create through the public Factory member.
    LevelManager(Journal& j, LevelsConfig&, PlayerData&, LevelFacadeFactory& factory)
        : Made(j, "LevelManager"), Factory(factory) {}
    LevelFacadeFactory& Factory;
};

class ProjectSignalsInstaller : public Engine::Installer {
public:
    void InstallBindings() override {
        // The bus has to be installed before the first declaration: DeclareSignal throws a
        // ContainerError in a container that has no bus.
        Container().Install<Engine::SignalBusInstaller>();
        Container().DeclareSignal<LevelCleared>();
        Container().DeclareSignal<LevelFinished>();
        Container().DeclareSignal<PlayerDied>();
        Container().DeclareSignal<LevelStarted>();
    }
};

class ProjectInstaller : public Engine::Installer {
public:
    // The rows only record bindings, so row 1 may depend on row 6 and on settings that a later
    // installer binds. Creation waits for Start, where the eager rows 1 to 4 are built in this
    // order; moving them changes the expected journal.
    void InstallBindings() override {
        Container().Bind<ISaveService>().To<FileSaveService>().AsSingle().Eager();           // 1
        Container().Bind<AppSetup>().AsSingle().Eager();                                     // 2
        Container().Bind<PhysicsSetup>().AsSingle().Eager();                                 // 3
        Container().Bind<ILoadingService>().To<LoadingManager>().AsSingle().Eager();         // 4
        Container().Bind<IPopupService>().To<PopupService>().AsSingle();                     // 5
        Container().Bind<IResourceProvider>().To<AssetSystemResourceProvider>().AsSingle();  // 6
        Container().BindInterfacesAndSelfTo<LicenseService>().AsSingle();                    // 7
        Container().Install<CurrenciesInstaller>();                                          // 8
        Container().Bind<ILevelManager>().To<LevelManager>().AsSingle();                     // 9
        Container().BindFactory<LevelFacadeFactory>().FromFactory<CustomLevelFactory>();     // 10
        Container().Install<ProjectSignalsInstaller>();                                      // 11
    }
};

struct FTUETimeInGame;
struct FTUESettings {
    int Steps = 2;
};
// Groups the analytics records. Its TimeInGame member is bound on its own, so FTUESettings can be
// resolved while AnalyticSettings cannot.
struct AnalyticSettings {
    FTUESettings TimeInGame;
};

// The project settings asset: seven records, each only if not bound yet.
class ProjectSettings : public Engine::Installer {
public:
    AppSetup::Settings AppSettings;
    LoadingManager::Settings LoadingSettings;
    PopupService::Settings PopupSettings;
    // The type is written with its full namespace because the member has the same name.
    // Unqualified, the name would change its meaning inside the class, which C++ does not allow.
    DiTest::Project::CurrenciesSettings CurrenciesSettings;
    PhysicsSettings Physics;
    DiTest::Project::LevelsConfig LevelsConfig;
    AnalyticSettings Analytic;

    // The container refers to these members rather than to copies, as the address checks in the
    // tests show. The asset must therefore stay alive and in place for as long as the container
    // uses it.
    void InstallBindings() override {
        Container().BindInstance(AppSettings).IfNotBound();
        Container().BindInstance(LoadingSettings).IfNotBound();
        Container().BindInstance(PopupSettings).IfNotBound();
        Container().BindInstance(CurrenciesSettings).IfNotBound();
        Container().BindInstance(Physics).IfNotBound();
        Container().BindInstance(LevelsConfig).IfNotBound();
        Container().BindInstance(Analytic.TimeInGame).IfNotBound();
    }
};

struct SaveSettings : Engine::Installer {
    DiTest::Project::SaveData SaveData;

    void InstallBindings() override {
        // Binds the asset itself, because FileSaveService asks for SaveSettings&.
        Container().BindInstance(*this).IfNotBound();
        // Binds the PlayerData nested in the save data, so the license service, the level manager
        // and the milestone counter share the one object that belongs to the asset.
        Container().BindInstance(SaveData.Player).IfNotBound();
    }
};

struct IAnalyticsProvider {
    virtual ~IAnalyticsProvider() = default;
};

// Implements names only IAnalyticsProvider, yet the expected journal holds the line from
// Initialize. The lifecycle interface is picked up without being listed.
struct OmbrelinSDKProvider : IAnalyticsProvider, Engine::IInitializable, Made {
    using Implements = Engine::Interfaces<IAnalyticsProvider>;
    using Inject = Engine::Deps<Journal&>;
    explicit OmbrelinSDKProvider(Journal& j) : Made(j, "OmbrelinSDKProvider"), _journal(j) {}
    void Initialize() override { _journal.Add("init OmbrelinSDKProvider"); }
    Journal& _journal;
};

struct AnalyticsManager : Engine::IInitializable, Engine::IDisposable, Made {
    using Inject = Engine::Deps<Journal&, Engine::SignalBus&, Engine::All<IAnalyticsProvider>>;
    // Providers arrive as a finished list, so they are created before the manager even though the
    // manager is bound first. The list is copied into the member, but the objects still belong to
    // the container.
    AnalyticsManager(Journal& j, Engine::SignalBus& bus, const std::vector<IAnalyticsProvider*>& providers)
        : Made(j, "AnalyticsManager"), Providers(providers), _journal(j), _bus(bus) {}
    // Subscribing here rather than in the constructor means the signals only have to be declared
    // by the time Initialize runs. An undeclared one would make Subscribe throw.
    void Initialize() override {
        _journal.Add("init AnalyticsManager");
        _bus.Subscribe<LevelStartedEvent>(*this, &AnalyticsManager::SendEvent);
        _bus.Subscribe<LevelEndedEvent>(*this, &AnalyticsManager::SendEvent);
        _bus.Subscribe<TimeInGameEvent>(*this, &AnalyticsManager::SendEvent);
    }
    // Mirrors Initialize pair by pair, because a subscription is found again by signal type, owner
    // and method. A signal added there needs its counterpart here.
    void Dispose() override {
        _bus.Unsubscribe<LevelStartedEvent>(*this, &AnalyticsManager::SendEvent);
        _bus.Unsubscribe<LevelEndedEvent>(*this, &AnalyticsManager::SendEvent);
        _bus.Unsubscribe<TimeInGameEvent>(*this, &AnalyticsManager::SendEvent);
    }
    // Takes no argument, which lets one method serve three unrelated signal types.
    void SendEvent() { _journal.Add("event"); }
    std::vector<IAnalyticsProvider*> Providers;
    Journal& _journal;
    Engine::SignalBus& _bus;
};

struct FTUETimeInGame : Engine::ITickable, Engine::IInitializable, Made {
    using Inject = Engine::Deps<Journal&, PlayerData&, FTUESettings&, Engine::SignalBus&>;
    FTUETimeInGame(Journal& j, PlayerData&, FTUESettings&, Engine::SignalBus& bus)
        : Made(j, "FTUETimeInGame"), _journal(j), _bus(bus) {}
    void Initialize() override { _journal.Add("init FTUETimeInGame"); }
    // The signal is delivered during the call, so the manager's "event" line is in the journal
    // before Tick returns.
    void Tick() override { _bus.Fire<TimeInGameEvent>(); }
    Journal& _journal;
    Engine::SignalBus& _bus;
};

// Installs no bus of its own and relies on the one from ProjectSignalsInstaller, so the analytics
// installer must come after the project installer.
class AnalyticSignalsInstaller : public Engine::Installer {
public:
    void InstallBindings() override {
        Container().DeclareSignal<LevelStartedEvent>();
        Container().DeclareSignal<LevelEndedEvent>();
        Container().DeclareSignal<TimeInGameEvent>();
    }
};

class AnalyticsInstaller : public Engine::Installer {
public:
    void InstallBindings() override {
        Container().BindInterfacesAndSelfTo<AnalyticsManager>().AsSingle().Eager();
        Container().BindInterfacesTo<OmbrelinSDKProvider>().AsSingle().Eager();
        Container().BindInterfacesTo<FTUETimeInGame>().AsSingle().Eager();
        Container().Install<AnalyticSignalsInstaller>();
        InitExecutionOrder();
    }

private:
    // Lower numbers initialise first: the provider at -2, the manager at -1, then the milestone
    // counter, which has no entry. Binding order alone would name the manager ahead of the
    // provider.
    void InitExecutionOrder() {
        Container().BindExecutionOrder<OmbrelinSDKProvider>(-2);
        Container().BindExecutionOrder<AnalyticsManager>(-1);
    }
};

// --- The composition -------------------------------------------------------------------------------------

class ProjectCompositionTest : public ::testing::Test {
protected:
    ProjectCompositionTest() {
        project->BindInstance(journal);
        project->Install<ProjectInstaller>();
        project->Install(projectSettings);
        project->Install(saveSettings);
        project->Install<AnalyticsInstaller>();
    }

    // Hands over the lines and leaves the journal empty, so each expectation sees just what
    // happened since the previous call.
    std::vector<std::string> Take() { return std::exchange(journal.Lines, {}); }

    Journal journal;
    ProjectSettings projectSettings;
    SaveSettings saveSettings;
    // Declared last and therefore destroyed first, while the journal and the two assets it refers
    // to still exist.
    std::shared_ptr<DiContainer> project = DiContainer::Create();
};

TEST_F(ProjectCompositionTest, EagerServicesAreCreatedWhileTheContainerIsBuiltInBindingOrder) {
    EXPECT_THAT(Take(), IsEmpty());
    project->Start();
    // PopupService, LicenseService, CurrencyManager and LevelManager are missing because they are
    // not eager and no eager service asks for them.
    EXPECT_THAT(Take(),
                ElementsAre("AssetSystemResourceProvider", "FileSaveService", "AppSetup", "PhysicsSetup",
                            "LoadingManager", "OmbrelinSDKProvider", "AnalyticsManager", "FTUETimeInGame"));

    project->Initialize();
    EXPECT_THAT(Take(),
                ElementsAre("init OmbrelinSDKProvider", "init AnalyticsManager", "init FTUETimeInGame"))
        << "the provider initialises before the manager, both before the milestone counter";

    // The services that are not eager come on first use.
    project->Resolve<ILevelManager>();
    project->Resolve<LicenseService>();
    project->Resolve<ICurrencyManager>();
    EXPECT_THAT(Take(), ElementsAre("LevelManager", "PopupService", "LicenseService", "CurrencyManager"));
}

TEST_F(ProjectCompositionTest, BindingsAreVisibleAsTheTablesSay) {
    project->Start();
    project->Initialize();

    EXPECT_EQ(&project->Resolve<CurrencyManager>(),
              &static_cast<CurrencyManager&>(project->Resolve<ICurrencyManager>()));
    EXPECT_EQ(&project->Resolve<PlayerData>(), &saveSettings.SaveData.Player);
    EXPECT_EQ(&project->Resolve<SaveSettings>(), &saveSettings);
    EXPECT_EQ(&project->Resolve<FTUESettings>(), &projectSettings.Analytic.TimeInGame);
    EXPECT_EQ(project->TryResolve<AnalyticSettings>(), nullptr) << "the member is bound, not the record";
    EXPECT_NE(project->TryResolve<AppSetup>(), nullptr);

    AnalyticsManager& manager = project->Resolve<AnalyticsManager>();
    // Asserted rather than expected, since the next check reads element 0 and must not run on an
    // empty list.
    ASSERT_EQ(manager.Providers.size(), 1u);
    // The casts go down to the concrete provider and back to the interface, so both sides are
    // pointers to the same base subobject. Equality shows that injection and ResolveAll deliver
    // the same instance.
    EXPECT_EQ(manager.Providers[0], static_cast<IAnalyticsProvider*>(&static_cast<OmbrelinSDKProvider&>(
                                        *project->ResolveAll<IAnalyticsProvider>()[0])));

    Engine::SignalBus& bus = project->Resolve<Engine::SignalBus>();
    EXPECT_TRUE(bus.IsDeclared<LevelCleared>());
    EXPECT_TRUE(bus.IsDeclared<LevelFinished>());
    EXPECT_TRUE(bus.IsDeclared<PlayerDied>());
    EXPECT_TRUE(bus.IsDeclared<LevelStarted>());
    EXPECT_TRUE(bus.IsDeclared<LevelEndedEvent>());

    auto& levelManager = static_cast<LevelManager&>(project->Resolve<ILevelManager>());
    Scene scene;
    LevelData data;
    EXPECT_NE(levelManager.Factory.Create(scene, data).Value, nullptr);

    // Drops the lines written by Start, Initialize and the resolves above, leaving the journal to
    // the tick alone.
    Take();
    project->Tick();
    EXPECT_THAT(Take(), ElementsAre("event"))
        << "the milestone counter ticks and the manager hears its signal";
}

TEST_F(ProjectCompositionTest, ASettingsRecordSuppliedTwiceIsTakenFromTheAssetInstalledFirstOrHigherUp) {
    ProjectSettings late;
    late.Physics.ColliderBufferSize = 99;
    // The fixture has already installed an asset of this type, so IfNotBound skips every row of
    // this one and the 99 is not seen.
    project->Install(late);
    auto scene = project->CreateSubContainer();
    ProjectSettings sceneSettings;
    sceneSettings.Physics.ColliderBufferSize = 7;
    // IfNotBound also counts bindings of the parent container. The scene therefore binds no record
    // of its own and resolves the project's, with 25 instead of 7.
    scene->Install(sceneSettings);

    EXPECT_EQ(&project->Resolve<PhysicsSettings>(), &projectSettings.Physics);
    EXPECT_EQ(&scene->Resolve<PhysicsSettings>(), &projectSettings.Physics);
    EXPECT_EQ(scene->Resolve<PhysicsSettings>().ColliderBufferSize, 25);
}

TEST_F(ProjectCompositionTest, TheProjectsEndDisposesItsObjects) {
    project->Start();
    project->Initialize();
    Engine::SignalBus& bus = project->Resolve<Engine::SignalBus>();
    // The one handler is the manager's, subscribed when it was initialised.
    EXPECT_EQ(bus.HandlerCount<TimeInGameEvent>(), 1u);
    project->Dispose();
    // The bus can still be asked after Dispose because the fixture keeps the container alive.
    EXPECT_EQ(bus.HandlerCount<TimeInGameEvent>(), 0u);
}

}  // namespace DiTest::Project
