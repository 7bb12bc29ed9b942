#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/SceneObject.h"
#include "engine/data/Content.h"
#include "engine/data/TypeRegistry.h"
#include "engine/di/DiContainer.h"
#include "engine/di/HierarchyInjector.h"
#include "engine/di/MemoryPool.h"
#include "engine/loop/EngineTypes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/GameTypes.h"
#include "game/combat/damage/DamageHandler.h"
#include "game/combat/damage/DamagePopup.h"
#include "game/combat/damage/DamagePopupManager.h"
#include "game/combat/damage/Team.h"
#include "game/combat/shooting/BulletFacade.h"
#include "game/combat/shooting/ShootingCommonSettings.h"
#include "game/foundation/physics/PhysicsSetup.h"
#include "tests/support/RuntimeFixture.h"

namespace CombatTest {

namespace DamageSystem = Kelvadon::Game::DamageSystem;
namespace Shooting = Kelvadon::Game::Shooting;

// Layers of the fixture content.
constexpr int kPlayerLayer = 8;
constexpr int kHostileLayer = 9;
constexpr int kBulletLayer = 10;
constexpr int kObstacleLayer = 12;

inline void RegisterTypes(Engine::TypeRegistry& types) {
    Engine::RegisterEngineTypes(types);
    Kelvadon::RegisterGameTypes(types);
}

class BulletPool : public Engine::MemoryPool<Shooting::BulletFacade, const Shooting::BulletInfo&> {};
class PopupPool : public Engine::MemoryPool<DamageSystem::DamagePopup, glm::vec3, glm::vec3, int> {};

// A runtime on tests/game/combat/content with the shared query buffers and a container holding what the
// Game scene gives fights: the common shooting settings, both bullet pools, the damage popup pool and the
// popup service. Stand-ins for robots are made from the dummy templates through that container.
class CombatFixture : public TestSupport::RuntimeFixture {
protected:
    CombatFixture()
        : database(Engine::InstallContent(
              runtime, std::filesystem::path(ROBOT_SOURCE_DIR) / "tests/game/combat/content",
              RegisterTypes)) {
        runtime.Scenes().SetActiveScene(*scene);
        Kelvadon::Game::Physic::PhysicsSetup setup{Kelvadon::Game::Physic::PhysicsSettings{}};
        // As the shipped project settings have it: bullets never meet bullets.
        Engine::PhysicsProjectSettings physics;
        physics.LayerCollisions.SetCollide(kBulletLayer, kBulletLayer, false);
        Engine::PhysicsWorld::Of(runtime).SetSettings(physics);
        common.BulletLifetime = 2.0f;
        common.PlayerBullet = Engine::TemplateRef<Shooting::BulletFacade>("bullet");
        common.EnemyBullet = Engine::TemplateRef<Shooting::BulletFacade>("bullet");
        popups.Template = Engine::TemplateRef<DamageSystem::DamagePopup>("popup");
        popups.SpreadRange = {0.5f, 0.25f, 0.0f};
        popups.MinScale = 0.5f;
        popups.MaxScale = 1.5f;
        popups.DoShowForPlayer = false;
        popups.PlayerTeam = &PlayerTeam();
    }

    // A fight that logs an error has gone wrong unless the test expects it (and clears the log).
    void TearDown() override {
        EXPECT_EQ(log->Texts(Engine::LogLevel::Error), std::vector<std::string>{});
        RuntimeFixture::TearDown();
    }

    // Binds and starts the container; tests may change the settings first.
    void Compose() {
        container->BindInstance(common);
        container->BindInstance(popups);
        container->BindFactory<Shooting::BulletFacade::Factory>()
            .WithId("PlayerBullet")
            .FromPool<BulletPool>(Engine::MemoryPoolOptions{}
                                      .WithInitialSize(10)
                                      .FromTemplate(database.LoadTemplate(common.PlayerBullet.AssetGuid()))
                                      .UnderGroup("Pool_PlayerBullets"));
        container->BindFactory<Shooting::BulletFacade::Factory>()
            .WithId("EnemyBullets")
            .FromPool<BulletPool>(Engine::MemoryPoolOptions{}
                                      .WithInitialSize(20)
                                      .FromTemplate(database.LoadTemplate(common.EnemyBullet.AssetGuid()))
                                      .UnderGroup("Pool_EnemyBullets"));
        container->Bind<DamageSystem::IDamagePopupService>()
            .To<DamageSystem::DamagePopupManager>()
            .AsSingle();
        container->BindFactory<DamageSystem::DamagePopup::Factory>().FromPool<PopupPool>(
            Engine::MemoryPoolOptions{}
                .WithInitialSize(15)
                .FromTemplate(database.LoadTemplate(popups.Template.AssetGuid()))
                .UnderGroup("Pool_DamagePopup"));
        container->Start();
    }

    DamageSystem::Team& PlayerTeam() { return database.LoadAsset<DamageSystem::Team>("team-player"); }
    DamageSystem::Team& HostileTeam() { return database.LoadAsset<DamageSystem::Team>("team-hostile"); }

    // A copy of the template, injected from the container, at the position.
    Engine::SceneObject& Spawn(const std::string& templateId, glm::vec3 position = glm::vec3(0.0f)) {
        Engine::SceneObject& made =
            Engine::HierarchyInjector::Instantiate(*container, database.LoadTemplate(templateId), *scene);
        made.GetTransform().SetPosition(position);
        return made;
    }

    DamageSystem::DamageHandler& SpawnDummy(const std::string& templateId, glm::vec3 position) {
        return *Spawn(templateId, position).GetComponent<DamageSystem::DamageHandler>();
    }

    // A box on the obstacle layer that carries no DamageHandler.
    Engine::BoxCollider& AddWall(glm::vec3 position, glm::vec3 size) {
        Engine::SceneObject& wall = scene->CreateObject("Wall");
        wall.SetLayer(kObstacleLayer);
        wall.GetTransform().SetPosition(position);
        auto& box = wall.AddComponent<Engine::BoxCollider>();
        box.SetSize(size);
        return box;
    }

    // Puts every collider where its transform stands, for queries made before the next fixed step.
    void SyncPhysics() { Engine::PhysicsWorld::Of(runtime).SyncTransforms(); }

    Shooting::BulletFacade::Factory& Bullets(const char* id = "PlayerBullet") {
        return container->Resolve<Shooting::BulletFacade::Factory>(id);
    }

    Engine::AssetDatabase& database;
    Shooting::ShootingCommonSettings common;
    DamageSystem::DamagePopupManager::Settings popups;
    std::shared_ptr<Engine::DiContainer> container = Engine::DiContainer::Create();
};

}  // namespace CombatTest
