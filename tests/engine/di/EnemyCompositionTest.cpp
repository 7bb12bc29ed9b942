// The enemy's composition written against stand-in types: the enemy installer's fifteen bindings line by
// line, in an object context below a scene context below the project, as a level places its enemies.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/di/ComponentInstaller.h"
#include "engine/di/Context.h"
#include "engine/di/DiTypes.h"
#include "engine/di/HierarchyInjector.h"
#include "engine/di/ObjectContext.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SceneContext.h"
#include "engine/di/SignalBus.h"
#include "engine/di/SignalBusInstaller.h"
#include "tests/engine/di/Journal.h"
#include "tests/support/CloneFields.h"
#include "tests/support/RuntimeFixture.h"

namespace DiTest::Enemy {

using Engine::DiContainer;
using Engine::Ref;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// --- Stand-ins of the enclosing containers ---------------------------------------------------------------

struct PhysicsSettings {};
// Like PhysicsSettings, an empty record: the tests need it to be bound and found, not to hold
// values.
struct ShootingCommonSettings {};
struct IDamagePopupService {
    virtual ~IDamagePopupService() = default;
};
struct DamagePopupManager : IDamagePopupService {};
struct IEnemy {
    virtual ~IEnemy() = default;
    virtual void StartAttack() = 0;
};
// Holds plain pointers and owns none of the enemies. Each facade adds itself when it starts.
struct EnemyRegistry {
    std::vector<IEnemy*> Obj;
};
struct Bullet {};
struct BulletFacade {
    // The first template argument is the product and the rest are the creation arguments: this
    // factory takes an int and gives a Bullet*, matching the method bound in GameInstaller.
    class Factory : public Engine::PlaceholderFactory<Bullet*, int> {};
};
class PlayerFacade : public Engine::Behaviour {};

// --- Stand-ins of the enemy ------------------------------------------------------------------------------

struct ShootSettings {
    float ReloadingTime = 1.0f;
};
// Each group of settings is a type of its own because bindings are found by type; two groups
// sharing a type could not be told apart without an id.
struct EnemyCommonSettings {
    int StartState = 1;
};
struct EnemyPatrolStateSettings {
    float MoveSpeed = 3.5f;
};
struct EnemyFollowStateSettings {
    float FollowRadius = 3.0f;
};
// The installer binds the four records one by one, each by reference into this object. Enemies
// placed from the same preset therefore read the same records.
struct EnemyAIPreset {
    EnemyCommonSettings Common;
    EnemyPatrolStateSettings Patrol;
    EnemyFollowStateSettings Follow;
    // The member bears the name of its type, so the type is written in full. Using the short name
    // here would change its meaning within the struct, which the language does not allow.
    DiTest::Enemy::ShootSettings ShootSettings;
};
using PatrolPoints = std::vector<Ref<Engine::Transform>>;

struct IEnemyView {
    virtual ~IEnemyView() = default;
};

// Declared ahead because the view refers to the facade and the facade to the view.
class EnemyFacade;
class EnemyView : public Engine::Behaviour, public IEnemyView, public Engine::Injectable<EnemyView> {
public:
    // Filled by injection after the component exists. That is how view and facade can refer to
    // each other without either being needed to create the other.
    Ref<EnemyFacade> Facade;  // an injected field
    using InjectFields = Engine::Fields<&EnemyView::Facade>;
};
class EnemyDetector : public Engine::Behaviour {};
class DamageHandler : public Engine::Behaviour, public Engine::Injectable<DamageHandler> {
public:
    // The popup service is bound in the scene's container, so an enemy's handler receives it
    // through the parent of its own container.
    void Construct(IDamagePopupService& popups) { Popups = &popups; }
    IDamagePopupService* Popups = nullptr;
};

// Declared ahead because the states take the machine by reference, while the machine's injection
// method takes the states.
class EnemyStatesMachine;

struct EnemyAlertHandler {
    using Inject = Engine::Deps<PhysicsSettings&>;
    explicit EnemyAlertHandler(PhysicsSettings&) {}
};

class EnemyReloadingHandler : public Engine::ITickable {
public:
    using Inject = Engine::Deps<ShootSettings&, ShootingCommonSettings&, IEnemyView&, Journal&>;
    // The parameters follow the Inject list in type and order; change both together. The view
    // arrives as its interface, and the cast gets back to the component whose object name is
    // logged. It throws std::bad_cast if the bound view is not an EnemyView.
    EnemyReloadingHandler(ShootSettings&, ShootingCommonSettings&, IEnemyView& view, Journal& journal)
        : _view(dynamic_cast<EnemyView&>(view)), _journal(journal) {}
    // The name is read at each tick, so an enemy renamed after its creation logs its new name.
    void Tick() override { _journal.Add("reload " + _view.GetSceneObject().Name()); }

private:
    EnemyView& _view;
    Journal& _journal;
};

struct EnemyIdleState {
    using Inject = Engine::Deps<EnemyStatesMachine&, EnemyView&>;
    EnemyIdleState(EnemyStatesMachine&, EnemyView&) {}
};
struct EnemyPatrolState {
    using Inject = Engine::Deps<EnemyStatesMachine&, const EnemyPatrolStateSettings&, const PatrolPoints&>;
    // Settings and points are kept as references and must outlive the state. The settings live in
    // the preset, the points in the enemy's installer component.
    EnemyPatrolState(EnemyStatesMachine&, const EnemyPatrolStateSettings& settings,
                     const PatrolPoints& points)
        : Settings(settings), Points(points) {}
    const EnemyPatrolStateSettings& Settings;
    const PatrolPoints& Points;
};
struct EnemyFollowState {
    using Inject =
        Engine::Deps<EnemyStatesMachine&, EnemyFollowStateSettings&, PlayerFacade&, EnemyAlertHandler&>;
    // Draws on two levels at once: the player is bound by the scene, the rest by the enemy's own
    // installer.
    EnemyFollowState(EnemyStatesMachine&, EnemyFollowStateSettings&, PlayerFacade&, EnemyAlertHandler&) {}
};
struct EnemyAttackState {
    using Inject = Engine::Deps<EnemyStatesMachine&, EnemyCommonSettings&, PlayerFacade&, EnemyView&,
                                EnemyDetector&, Engine::Id<"EnemyBullets", BulletFacade::Factory&>,
                                DamageHandler&, ShootSettings&, EnemyReloadingHandler&>;
    // The id "EnemyBullets" appears only in the Inject list; the constructor takes an ordinary
    // reference. The id has to match the one given where the factory is bound, or the lookup finds
    // nothing.
    EnemyAttackState(EnemyStatesMachine&, EnemyCommonSettings&, PlayerFacade&, EnemyView&, EnemyDetector&,
                     BulletFacade::Factory& bullets, DamageHandler&, ShootSettings&, EnemyReloadingHandler&)
        : Bullets(bullets) {}
    BulletFacade::Factory& Bullets;
};

class EnemyStatesMachine : public Engine::IInitializable,
                           public Engine::ITickable,
                           public Engine::IFixedTickable {
public:
    using Inject = Engine::Deps<Journal&, EnemyView&>;
    // Takes only what can exist before the states do. The states come later through Construct,
    // since each of them needs a finished machine in its own constructor.
    EnemyStatesMachine(Journal& journal, EnemyView& view) : _journal(journal), _view(view) {}

    // Second half of the construction, which breaks the circle between machine and states. If the
    // states were constructor parameters, neither side could be created first. The patrol and
    // attack states are kept so that the tests can reach them.
    void Construct(Engine::SignalBus&, EnemyIdleState&, EnemyPatrolState& patrol, EnemyFollowState&,
                   EnemyAttackState& attack, EnemyCommonSettings& commonSettings) {
        Patrol = &patrol;
        Attack = &attack;
        _commonSettings = &commonSettings;
    }
    // Reads the settings stored by Construct, so Construct has to run first. With the default
    // StartState of 1, a new enemy logs "enter 1 Enemy(Clone)".
    void Initialize() override {
        _journal.Add("enter " + std::to_string(_commonSettings->StartState) + " " + Name());
    }
    void Tick() override { _journal.Add("machine " + Name()); }
    void FixedTick() override { _journal.Add("fixed " + Name()); }

    EnemyPatrolState* Patrol = nullptr;
    EnemyAttackState* Attack = nullptr;

private:
    // Looks the name up each time instead of keeping a copy, so SetName takes effect in later
    // lines.
    const std::string& Name() const { return _view.GetSceneObject().Name(); }

    Journal& _journal;
    EnemyView& _view;
    EnemyCommonSettings* _commonSettings = nullptr;
};

class EnemyFacade : public Engine::Behaviour, public IEnemy, public Engine::Injectable<EnemyFacade> {
public:
    // Mixes three sources: components of the enemy's object, objects its container creates, and
    // the registry from the scene. The pointers are stored so that the tests can compare them with
    // what the containers resolve.
    void Construct(EnemyStatesMachine& statesMachine, DamageHandler& damageHandler,
                   EnemyRegistry& enemyRegistry, EnemyCommonSettings& commonSettings,
                   EnemyAttackState& attackState, EnemyView& view, EnemyDetector& enemyDetector,
                   EnemyAlertHandler& alertHandler) {
        _statesMachine = &statesMachine;
        _damageHandler = &damageHandler;
        _enemyRegistry = &enemyRegistry;
        _commonSettings = &commonSettings;
        _attackState = &attackState;
        _view = &view;
        _enemyDetector = &enemyDetector;
        _alertHandler = &alertHandler;
    }
    void StartAttack() override {}

    EnemyStatesMachine* _statesMachine = nullptr;
    DamageHandler* _damageHandler = nullptr;
    EnemyRegistry* _enemyRegistry = nullptr;
    EnemyCommonSettings* _commonSettings = nullptr;
    EnemyAttackState* _attackState = nullptr;
    EnemyView* _view = nullptr;
    EnemyDetector* _enemyDetector = nullptr;
    EnemyAlertHandler* _alertHandler = nullptr;

protected:
    // Registration waits for the start, so an enemy enters the registry in a frame after its
    // creation, not while it is being placed. The registry must have been injected by then.
    void OnStart() override { _enemyRegistry->Obj.push_back(this); }
};

class EnemyInstaller : public Engine::ComponentInstaller {
public:
    // The preset is a plain pointer to shared data, so copies of the template go on pointing at
    // the same one. The fields below name parts of the enemy itself and must lead to the copy's
    // own parts after cloning.
    EnemyAIPreset* _preset = nullptr;
    Ref<EnemyFacade> _facade;
    Ref<EnemyView> _view;
    PatrolPoints _patrolPoints;
    Ref<EnemyDetector> _enemyDetector;
    Ref<DamageHandler> _damageHandler;

    void InstallBindings() override {
        // The facade and the view are each bound twice, as concrete type and as interface, because
        // a binding answers only for its own contract. Both contracts lead to the same component.
        // The references are followed right away, so they must be set before installation.
        Container().Bind<EnemyFacade>().FromInstance(*_facade).AsSingle();     // 1
        Container().Bind<IEnemy>().FromInstance(*_facade).AsSingle();          // 2
        Container().Bind<EnemyView>().FromInstance(*_view).AsSingle();         // 3
        Container().Bind<IEnemyView>().FromInstance(*_view).AsSingle();        // 4
        // The address inside the preset is bound, not a copy, so a resolved record is the preset's
        // own.
        Container().BindInstance(_preset->Common);                             // 5
        Container().BindInstance(_preset->Patrol);                             // 6
        Container().BindInstance(_preset->Follow);                             // 7
        Container().BindInstance(_preset->ShootSettings);                      // 8
        // The whole list is one binding, with the vector type as its contract. The patrol state
        // receives it as a single reference.
        Container().BindInstance(_patrolPoints);                               // 9
        Container().BindInstance(*_enemyDetector);                             // 10
        Container().BindInstance(*_damageHandler);                             // 11
        // The states and the facade ask for the machine by type, and the engine calls it through
        // its interfaces, so both kinds of contract are bound to one instance. It stands ahead of
        // the reloading handler, and the tick test expects the two in that order.
        Container().BindInterfacesAndSelfTo<EnemyStatesMachine>().AsSingle();  // 12
        Container().Bind<EnemyIdleState>().AsSingle();                         // 13
        // This and the next two lines share number 13 with the idle state, so the eighteen calls
        // make up fifteen entries.
        Container().Bind<EnemyPatrolState>().AsSingle();
        Container().Bind<EnemyFollowState>().AsSingle();
        Container().Bind<EnemyAttackState>().AsSingle();
        Container().Bind<EnemyAlertHandler>().AsSingle();                         // 14
        // Bound by its own type as well, because the attack state takes the handler as a
        // constructor argument in addition to its being ticked.
        Container().BindInterfacesAndSelfTo<EnemyReloadingHandler>().AsSingle();  // 15
    }
};

// The Game scene's part: the registry, the player, the enemy bullets and the damage popups.
class GameInstaller : public Engine::ComponentInstaller {
public:
    // Has to be set before the context installs, because InstallBindings dereferences it.
    Ref<PlayerFacade> Player;
    void InstallBindings() override {
        // One registry for the whole scene. Bound in the scene's container, it is shared by the
        // enemies below; in the enemy's installer each would get its own.
        Container().Bind<EnemyRegistry>().AsSingle();
        Container().BindInstance(*Player);
        // The method returns null because no test here makes a bullet; what is checked is that the
        // attack state receives this same factory.
        Container()
            .BindFactory<BulletFacade::Factory>()
            .WithId("EnemyBullets")
            .FromMethod([](DiContainer&, int) -> Bullet* { return nullptr; });
        // The service is asked for by its interface, so the enemy's side does not depend on the
        // concrete manager.
        Container().Bind<IDamagePopupService>().To<DamagePopupManager>().AsSingle();
    }
};

class EnemyCompositionTest : public TestSupport::RuntimeFixture {
protected:
    EnemyCompositionTest() {
        Engine::RegisterDiTypes(Engine::TypeRegistry::Of(runtime));
        // Lists all six designer fields of the installer, so that a placed copy has them filled
        // in. A field added to the installer has to be added here as well.
        TestSupport::CloneFields<EnemyInstaller, &EnemyInstaller::_preset, &EnemyInstaller::_facade,
                                 &EnemyInstaller::_view, &EnemyInstaller::_patrolPoints,
                                 &EnemyInstaller::_enemyDetector, &EnemyInstaller::_damageHandler>(runtime);
        // The project context comes before the scene load, whose context attaches below it. The
        // bound objects are fixture members and are used in place.
        Engine::ProjectContext::Create(runtime, [this](DiContainer& project) {
            project.BindInstance(journal);
            project.Install<Engine::SignalBusInstaller>();
            project.BindInstance(physics);
            project.BindInstance(shooting);
        });
        runtime.Scenes().SetBuildList({{"Game", [](Engine::Scene& game) {
                                            Engine::SceneObject& root = game.CreateObject("SceneContext");
                                            auto& context = root.AddComponent<Engine::SceneContext>();
                                            auto& installer = root.AddComponent<GameInstaller>();
                                            // The player is set while the scene is being filled,
                                            // before the context gets to run the installer that
                                            // reads it.
                                            installer.Player =
                                                game.CreateObject("Player").AddComponent<PlayerFacade>();
                                            context.Installers.push_back(&installer);
                                        }}});
        auto operation = runtime.Scenes().LoadSceneAsync("Game");
        runtime.Frame(kFrame);
        game = operation->GetScene();
        // This has to follow the frame: the scene and the context's container are available once
        // the load has finished.
        sceneContainer = &game->Find("SceneContext")->GetComponent<Engine::SceneContext>()->Container();
        BuildTemplate();
    }

    // The enemy template: the facade's object carries the view, health, detector, installer and context.
    void BuildTemplate() {
        // The template is a detached object, so it belongs to no scene; the tests work with copies
        // made by Place.
        auto& facade = enemy->AddComponent<EnemyFacade>();
        auto& view = enemy->AddComponent<EnemyView>();
        auto& damage = enemy->AddComponent<DamageHandler>();
        auto& detector = enemy->AddComponent<EnemyDetector>();
        auto& installer = enemy->AddComponent<EnemyInstaller>();
        installer._preset = &preset;
        installer._facade = facade;
        installer._view = view;
        // The points are children of the template and are copied along with it. The references to
        // them must then lead to the copy's children.
        installer._patrolPoints = {enemy->CreateChild("PatrolA").GetTransform(),
                                   enemy->CreateChild("PatrolB").GetTransform()};
        installer._enemyDetector = detector;
        installer._damageHandler = damage;
        enemy->AddComponent<Engine::ObjectContext>().Installers.push_back(&installer);
    }

    // Instantiates below the scene's container and renames afterwards. Lines logged during
    // creation therefore say "Enemy(Clone)", and those from later frames use the given name.
    Engine::SceneObject& Place(const std::string& name) {
        Engine::SceneObject& made = Engine::HierarchyInjector::Instantiate(*sceneContainer, *enemy, *game);
        made.SetName(name);
        return made;
    }

    std::vector<std::string> Take() { return std::exchange(journal.Lines, {}); }

    Journal journal;
    PhysicsSettings physics;
    ShootingCommonSettings shooting;
    EnemyAIPreset preset;
    // Created with the members, from the runtime of the base class, so it is ready when the
    // constructor's body calls BuildTemplate.
    std::unique_ptr<Engine::SceneObject> enemy = Engine::SceneObject::CreateDetached(runtime, "Enemy");
    Engine::Scene* game = nullptr;
    DiContainer* sceneContainer = nullptr;
};

TEST_F(EnemyCompositionTest, TheInstallerFillsTheEnemysOwnContainer) {
    Engine::SceneObject& placed = Place("Enemy1");
    DiContainer& own = placed.GetComponent<Engine::ObjectContext>()->Container();
    auto* facade = placed.GetComponent<EnemyFacade>();
    auto* view = placed.GetComponent<EnemyView>();

    EXPECT_EQ(&own.Resolve<EnemyFacade>(), facade);
    // The interface part of an object can lie at another address than the object itself. Casting
    // to the interface first makes the comparison one of like with like.
    EXPECT_EQ(&own.Resolve<IEnemy>(), static_cast<IEnemy*>(facade));
    EXPECT_EQ(&own.Resolve<IEnemyView>(), static_cast<IEnemyView*>(view));
    EXPECT_EQ(&own.Resolve<EnemyCommonSettings>(), &preset.Common) << "the preset's records themselves";
    EXPECT_EQ(&own.Resolve<ShootSettings>(), &preset.ShootSettings);
    EXPECT_EQ(&own.Resolve<DamageHandler>(), placed.GetComponent<DamageHandler>());

    // The facade's injection method received the enemy's own objects and the scene's registry.
    EXPECT_EQ(facade->_statesMachine, &own.Resolve<EnemyStatesMachine>());
    // Equal addresses prove that the facade was given the container's single instance and not a
    // second one made for it.
    EXPECT_EQ(facade->_attackState, &own.Resolve<EnemyAttackState>());
    EXPECT_EQ(facade->_view, view);
    // The circle between view and facade closes within the copy and does not lead back to the
    // template.
    EXPECT_EQ(view->Facade.Get(), facade);
    EXPECT_EQ(facade->_enemyRegistry, &sceneContainer->Resolve<EnemyRegistry>());
    EXPECT_EQ(facade->_statesMachine->Attack, facade->_attackState);
    // The factory comes from the scene and is found by type and id together.
    EXPECT_EQ(&facade->_attackState->Bullets,
              &sceneContainer->Resolve<BulletFacade::Factory>("EnemyBullets"));
    EXPECT_NE(placed.GetComponent<DamageHandler>()->Popups, nullptr) << "from the scene's container";

    // The patrol points are the clone's own transforms.
    const PatrolPoints& points = facade->_statesMachine->Patrol->Points;
    // Two points were set on the template. The assertion stops the test before the list is indexed
    // if they were lost in the copy.
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].Get(), &placed.Find("PatrolA")->GetTransform());
    EXPECT_EQ(points[1].Get(), &placed.Find("PatrolB")->GetTransform());
}

TEST_F(EnemyCompositionTest, EachEnemyTicksItsStateMachineBeforeItsReloadTimer) {
    // Drops what the fixture's load and first frame may have logged, so the next check sees the
    // two placements alone.
    Take();
    Engine::SceneObject& first = Place("Enemy1");
    Engine::SceneObject& second = Place("Enemy2");
    // No frame has run since the placements, so initialisation happens within Place, before the
    // enemies get their names.
    EXPECT_THAT(Take(), ElementsAre("enter 1 Enemy(Clone)", "enter 1 Enemy(Clone)"))
        << "initialised into the start state as each is created";
    static_cast<void>(first);
    static_cast<void>(second);

    runtime.Frame(kFrame);
    std::vector<std::string> lines = Take();
    // Fixed ticks follow the physics steps and not the frames, so their lines are taken out before
    // the exact comparison.
    std::erase_if(lines, [](const std::string& line) { return line.starts_with("fixed"); });
    EXPECT_THAT(lines, ElementsAre("machine Enemy1", "reload Enemy1", "machine Enemy2", "reload Enemy2"));
    // The registry was filled by the facades' start calls in the frame above; placing alone does
    // not add them.
    EXPECT_EQ(sceneContainer->Resolve<EnemyRegistry>().Obj.size(), 2u) << "both facades registered on start";

    // The frame length is given explicitly here, to let a physics step run. Contains leaves open
    // how many steps there are and what else is logged.
    runtime.Frame(0.02f);
    lines = Take();
    EXPECT_THAT(lines, ::testing::Contains("fixed Enemy1"))
        << "the machine's fixed tick runs in each physics step";
}

TEST_F(EnemyCompositionTest, EnemiesOfOnePresetShareItsRecordsAndADestroyedEnemyStops) {
    Engine::SceneObject& first = Place("Enemy1");
    Engine::SceneObject& second = Place("Enemy2");
    DiContainer& a = first.GetComponent<Engine::ObjectContext>()->Container();
    DiContainer& b = second.GetComponent<Engine::ObjectContext>()->Container();
    // Each enemy has a machine of its own, created by its container. The patrol settings are
    // shared through the preset, and the registry through the scene's container.
    EXPECT_NE(&a.Resolve<EnemyStatesMachine>(), &b.Resolve<EnemyStatesMachine>());
    EXPECT_EQ(&a.Resolve<EnemyPatrolStateSettings>(), &b.Resolve<EnemyPatrolStateSettings>());
    EXPECT_EQ(&a.Resolve<EnemyRegistry>(), &b.Resolve<EnemyRegistry>());

    Engine::Destroy(first);
    // This frame carries out the destruction, and its lines are discarded. The following frame is
    // the one judged, and it must show the second enemy alone.
    runtime.Frame(kFrame);
    Take();
    runtime.Frame(kFrame);
    std::vector<std::string> lines = Take();
    std::erase_if(lines, [](const std::string& line) { return line.starts_with("fixed"); });
    EXPECT_THAT(lines, ElementsAre("machine Enemy2", "reload Enemy2"));
}

}  // namespace DiTest::Enemy
