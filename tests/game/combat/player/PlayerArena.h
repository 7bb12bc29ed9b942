#pragma once

#include <filesystem>
#include <functional>
#include <system_error>

#include <unistd.h>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include <gtest/gtest.h>
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Content.h"
#include "engine/data/TypeRegistry.h"
#include "engine/di/ComponentInstaller.h"
#include "engine/di/ContextRegistry.h"
#include "engine/di/DiContainer.h"
#include "engine/di/HierarchyInjector.h"
#include "engine/di/Injectable.h"
#include "engine/di/MemoryPool.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SceneContext.h"
#include "engine/di/SignalBus.h"
#include "engine/di/SignalBusInstaller.h"
#include "engine/input/InputState.h"
#include "engine/loop/EngineTypes.h"
#include "engine/ui/Joystick.h"
#include "game/GameTypes.h"
#include "game/combat/damage/DamageHandler.h"
#include "game/combat/damage/IDamagePopupService.h"
#include "game/combat/enemy/IEnemy.h"
#include "game/combat/player/PlayerCommonSettings.h"
#include "game/combat/player/PlayerFacade.h"
#include "game/combat/player/PlayerView.h"
#include "game/combat/player/tiers/PlayerTierHandler.h"
#include "game/combat/shooting/BulletFacade.h"
#include "game/combat/shooting/ShootingCommonSettings.h"
#include "game/foundation/physics/PhysicsSetup.h"
#include "game/foundation/signals/PlayerDied.h"
#include "game/services/saving/PlayerData.h"

namespace PlayerTest {

namespace DamageSystem = Kelvadon::Game::DamageSystem;
namespace Shooting = Kelvadon::Game::Shooting;
namespace Player = Kelvadon::Game::Player;

using Mark = Kelvadon::Game::UI::AttackSelector::SelectType;

// A hostile stand-in: a damageable target of the other side that notes how its marker is set.
class TestEnemy : public Engine::Behaviour, public Kelvadon::Game::Enemy::IEnemy {
public:
    TestEnemy() = default;

    void AlertAboutEnemy() override {}
    Engine::Collider* Collider() const override { return _collider.Get(); }
    Mark SelectType() const override { return _selectType; }
    // Each call is noted, repeats included, so tests can check the order and number of changes in
    // Marks as well as the latest value in SelectType().
    void SetSelectType(Mark type) override {
        _selectType = type;
        Marks.push_back(type);
    }
    void StartAttack() override {}

    std::vector<Mark> Marks;

    static void Describe(Engine::Schema<TestEnemy>& schema) {
        schema.Field("_collider", &TestEnemy::_collider);
    }

private:
    Engine::Ref<Engine::Collider> _collider;
    Mark _selectType = Mark::None;
};

// Damage numbers are not this fixture's business: it only counts them.
class CountingPopups : public DamageSystem::IDamagePopupService {
public:
    void ShowDamage(int, glm::vec3, Engine::Ref<DamageSystem::Team>) override { ++Shown; }
    int Shown = 0;
};

class BulletPool : public Engine::MemoryPool<Shooting::BulletFacade, const Shooting::BulletInfo&> {};

// What the Game scene binds around the robot: the robot's facade, the joystick "Move", the player's bullet
// pool and the damage popups.
class ArenaInstaller : public Engine::ComponentInstaller {
public:
    ArenaInstaller() = default;

    // Both references are dereferenced here, so `_player` and `_joystick` have to be set before
    // the bindings are installed.
    void InstallBindings() override {
        Engine::DiContainer& container = Container();
        container.Bind<Player::PlayerFacade>().FromInstance(*_player).AsSingle();
        container.Bind<Engine::Joystick>().WithId("Move").FromInstance(*_joystick);
        container.Bind<DamageSystem::IDamagePopupService>().To<CountingPopups>().AsSingle();
        // The pool starts with ten bullets, under the group Pool_PlayerBullets. BulletsInFlight()
        // finds the group by that name and would return 0 if the two names differed.
        container.BindFactory<Shooting::BulletFacade::Factory>()
            .WithId("PlayerBullet")
            .FromPool<BulletPool>(
                Engine::MemoryPoolOptions{}
                    .WithInitialSize(10)
                    .FromTemplate(Engine::AssetDatabase::Of(GetRuntime()).LoadTemplate("bullet"))
                    .UnderGroup("Pool_PlayerBullets"));
    }

    static void Describe(Engine::Schema<ArenaInstaller>& schema) {
        schema.Field("_player", &ArenaInstaller::_player).Field("_joystick", &ArenaInstaller::_joystick);
    }

private:
    Engine::Ref<Player::PlayerFacade> _player;
    Engine::Ref<Engine::Joystick> _joystick;
};

inline void RegisterArenaTypes(Engine::TypeRegistry& types) {
    Engine::RegisterEngineTypes(types);
    Kelvadon::RegisterGameTypes(types);
    types.AddComponent<TestEnemy>("TestEnemy");
    types.AddComponent<ArenaInstaller>("ArenaInstaller");
}

inline std::filesystem::path ContentRoot() {
    return std::filesystem::path(ROBOT_SOURCE_DIR) / "tests/game/combat/player/content";
}

// A runtime on tests/game/combat/player/content: a project context with the settings and the profile the
// robot reads, then the Arena scene with the robot composed by its PlayerInstaller. NewRuntime() ends the
// run and starts another on the same persistent-data folder, as a new start of the game does.
class ArenaFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // The folder name joins the process id and a counter, so tests running side by side or one
    // after another do not share saved data. The settings are filled in before NewRuntime(), which
    // leaves `common`, `shooting` and the profile alone, so a test's changes to them outlast a
    // restart.
    ArenaFixture() {
        static int made = 0;
        dataDir = std::filesystem::temp_directory_path() /
                  ("player-arena-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
        std::filesystem::remove_all(dataDir);
        common.Health = 100;
        shooting.BulletLifetime = 2.0f;
        shooting.PlayerBullet = Engine::TemplateRef<Shooting::BulletFacade>("bullet");
        shooting.EnemyBullet = Engine::TemplateRef<Shooting::BulletFacade>("bullet");
        NewRuntime();
    }

    // Ends the run before deleting its folder. After TearDown() the runtime is already gone and
    // EndRuntime() does nothing; the error_code overload keeps a failed delete from throwing out
    // of the destructor.
    ~ArenaFixture() override {
        EndRuntime();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    // Fails the test if the current run logged an error. NewRuntime() replaces the log, so a test
    // that restarts has to check the earlier run's log before doing so.
    void TearDown() override {
        EXPECT_EQ(log->Texts(Engine::LogLevel::Error), std::vector<std::string>{});
        EndRuntime();
    }

    // The old runtime is ended before another is made on the same data folder. The log sink is
    // attached before the content is installed, so that errors logged while installing are
    // captured too.
    void NewRuntime() {
        EndRuntime();
        log = std::make_shared<Engine::CaptureLogSink>();
        Engine::RuntimeOptions options;
        options.DataDir = dataDir;
        ownedRuntime = std::make_unique<Engine::Runtime>(options);
        ownedRuntime->GetLog().AddSink(log);
        database = &Engine::InstallContent(*ownedRuntime, ContentRoot(), RegisterArenaTypes);
        // The tier pointers refer to assets of the old runtime's database, so the list is emptied
        // and filled again from the new one. Its order is basic, heavy, scout, at indices 0, 1 and
        // 2.
        tiers.Tiers.clear();
        for (const char* id : {"tier-basic", "tier-heavy", "tier-scout"}) {
            tiers.Tiers.push_back(&Tier(id));
        }
        arena = nullptr;
        playerDied = 0;
    }

    Engine::Runtime& Runtime() const { return *ownedRuntime; }
    Engine::AssetDatabase& Database() const { return *database; }
    Player::Tiers::TierConfig& Tier(const char* id) const {
        return database->LoadAsset<Player::Tiers::TierConfig>(id);
    }

    // Time is given, not measured: 60 frames at the default step advance the run by one second.
    void Frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) {
            ownedRuntime->Frame(dt);
        }
    }

    // Composes the project and loads the arena; the level's start (SetInitialState) follows once it is
    // loaded, as the level does when it is created. Tests may change the settings and the profile first.
    void Start() {
        Kelvadon::Game::Physic::PhysicsSetup setup{Kelvadon::Game::Physic::PhysicsSettings{}};
        Engine::ProjectContext::Create(Runtime(), [this](Engine::DiContainer& container) {
            container.Install<Engine::SignalBusInstaller>();
            container.DeclareSignal<Kelvadon::Core::PlayerDied>();
            container.BindInstance(common);
            container.BindInstance(shooting);
            container.BindInstance(tiers);
            // Profile() is read at this moment, so `profileInUse` has to be set before Start().
            container.BindInstance(Profile());
        });
        // Subscribed before the scene is loaded, so a death during loading would be counted as
        // well.
        _playerDiedSubscription = Engine::ProjectContext::Find(Runtime())
                                      ->Container()
                                      .Resolve<Engine::SignalBus>()
                                      .Subscribe<Kelvadon::Core::PlayerDied>([this] { ++playerDied; });
        auto loading = Runtime().Scenes().LoadSceneAsync("Arena");
        // Loading is given at most 10 frames. It can fail in three ways: by not finishing in time,
        // with an exception that is rethrown in its own type, or by finishing without a scene, in
        // which case the log's lines go into the message.
        if (!RunUntil([&] { return loading->IsDone(); }, 10)) {
            throw std::runtime_error("the arena did not load");
        }
        if (loading->Failure()) {
            std::rethrow_exception(loading->Failure());
        }
        arena = loading->GetScene();
        if (arena == nullptr) {
            std::string lines;
            for (const auto& line : log->Lines()) {
                lines += line.Text + "\n";
            }
            throw std::runtime_error("the arena did not load:\n" + lines);
        }
        Facade().SetInitialState();
        Frames(1);
    }

    // The profile the robot uses: the fixture's own unless a test hands it another.
    Player::PlayerData& Profile() { return profileInUse != nullptr ? *profileInUse : profile; }

    Engine::SceneObject& Robot() const { return *arena->Find("Player"); }
    Player::PlayerFacade& Facade() const { return *Robot().GetComponent<Player::PlayerFacade>(); }
    // The robot's view component, as the scene places it.
    Player::PlayerView& View() const { return *Robot().GetComponentInChildren<Player::PlayerView>(); }
    Engine::DiContainer& SceneContainer() const {
        return arena->Find("SceneContext")->GetComponent<Engine::SceneContext>()->Container();
    }

    template <class T>
    T& Resolve() const {
        return SceneContainer().Resolve<T>();
    }

    // A hostile stand-in at the position (its centre one unit above the ground there).
    TestEnemy& SpawnHostile(glm::vec3 groundPosition, const char* templateId = "hostile") {
        Engine::SceneObject& made = Engine::Instantiate(database->LoadTemplate(templateId), *arena);
        // The object is raised by one unit: ground (3, 0, 2) puts it at (3, 1, 2). The template
        // must carry a TestEnemy on its root object, because the result is returned as a
        // reference.
        made.GetTransform().SetPosition(groundPosition + glm::vec3(0.0f, 1.0f, 0.0f));
        return *made.GetComponent<TestEnemy>();
    }

    void SetJoystick(glm::vec2 direction) {
        Engine::InputState::Of(Runtime()).SetJoystickDirection(direction);
    }

    // Runs frames until the condition holds; false when it did not within `limit` frames.
    bool RunUntil(const std::function<bool()>& condition, int limit = 600) {
        // The condition is tested before each frame and once more after the last: a limit of 10
        // runs at most 10 frames and tests up to 11 times, and a limit of 0 tests once without
        // running a frame.
        for (int i = 0; i < limit; ++i) {
            if (condition()) {
                return true;
            }
            Frames(1);
        }
        return condition();
    }

    // Bullets out of the pool now.
    int BulletsInFlight() const {
        Engine::SceneObject* group = arena->Find("Pool_PlayerBullets");
        if (group == nullptr) {
            return 0;
        }
        int count = 0;
        for (Engine::SceneObject* child : group->Children()) {
            // Bullets waiting in the pool are inactive children of the group, so with ten children
            // of which three are active the result is 3.
            count += child->ActiveSelf() ? 1 : 0;
        }
        return count;
    }

    void EndRuntime() {
        if (ownedRuntime != nullptr) {
            ownedRuntime->Shutdown();
            ownedRuntime.reset();
        }
    }

    std::filesystem::path dataDir;
    std::shared_ptr<Engine::CaptureLogSink> log;
    std::unique_ptr<Engine::Runtime> ownedRuntime;
    Engine::AssetDatabase* database = nullptr;
    Player::PlayerCommonSettings common;
    Shooting::ShootingCommonSettings shooting;
    Player::Tiers::PlayerTierHandler::Settings tiers;
    Player::PlayerData profile;
    Player::PlayerData* profileInUse = nullptr;
    // Null until Start() has loaded the scene, and again after NewRuntime().
    Engine::Scene* arena = nullptr;
    int playerDied = 0;
    Engine::Subscription _playerDiedSubscription;
};

}  // namespace PlayerTest
