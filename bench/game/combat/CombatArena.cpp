/*
 * Builds a self-contained combat scene and keeps a fixed number of pooled bullets flying through
 * it, so that a benchmark can repeat the same fight frame after frame. MakeLayout describes every
 * body and query point once, from a fixed seed; the constructor turns that description into scene
 * objects, binds the bullet and popup pools in a container and fires the first volley. From then
 * on Frame steps the runtime, collects the slots whose bullets went back to the pool and calls
 * Fire to refill them. Hits arrive through a health subscription, while returns and allocations
 * are counted in Frame itself.
 */
#include "bench/game/combat/CombatArena.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <random>
#include <string>

#include "bench/support/CountingAllocator.h"
#include "engine/core/Camera.h"
#include "engine/data/Content.h"
#include "engine/data/Json.h"
#include "engine/di/HierarchyInjector.h"
#include "engine/di/MemoryPool.h"
#include "engine/loop/EngineTypes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/GameTypes.h"
#include "game/foundation/physics/PhysicsSetup.h"

namespace CombatBench {

namespace {

namespace DamageSystem = Kelvadon::Game::DamageSystem;
namespace Shooting = Kelvadon::Game::Shooting;
using PhysicsBench::StressLayout;

// These are the game's layer numbers, not the layout's: the constructor maps AgentLayer to 9 and
// ObstacleLayer to 12. The detectors' JSON below repeats 9 and 12 as literals, so a change here
// has to be made there too.
constexpr int kTargetLayer = 9;
constexpr int kBulletLayer = 10;
constexpr int kObstacleLayer = 12;
constexpr const char* kPlayerBullet = "dc31abc8-fc16-41f7-b3a3-823afef353f7";
constexpr const char* kDamagePopup = "4c0e9433-f90a-475f-b374-0167ace9bd22";
constexpr const char* kPlayerTeam = "2ef858f1-7718-4725-8a27-5fa972d30c7c";

class BulletPool : public Engine::MemoryPool<Shooting::BulletFacade, const Shooting::BulletInfo&> {};
class PopupPool : public Engine::MemoryPool<DamageSystem::DamagePopup, glm::vec3, glm::vec3, int> {};

void RegisterTypes(Engine::TypeRegistry& types) {
    Engine::RegisterEngineTypes(types);
    Kelvadon::RegisterGameTypes(types);
}

// Walls round the arena and obstacles on the obstacle layer, targets as boxes of the target layer (the
// plain-Bullet side finds them with its agent mask), bullets and detectors at random.
StressLayout MakeLayout() {
    // The constant seed gives the same arena on each run of a build, which keeps results
    // comparable. Every draw comes from this one generator in sequence, so adding or removing a
    // draw shifts everything placed after it.
    std::mt19937 random(20261226u);
    auto range = [&random](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    StressLayout layout;
    const float half = StressLayout::ArenaHalf;
    const float size = half * 2.0f;
    // A wall is 1 thick and centred half a unit outside the arena, so its inner face lies exactly
    // at `half`. These two are 2 longer than the arena to close the corners, where the side walls
    // reach out to half + 1.
    layout.Statics.push_back(
        {{0.0f, 1.0f, half + 0.5f}, {size + 2.0f, 2.0f, 1.0f}, StressLayout::ObstacleLayer});
    layout.Statics.push_back(
        {{0.0f, 1.0f, -half - 0.5f}, {size + 2.0f, 2.0f, 1.0f}, StressLayout::ObstacleLayer});
    layout.Statics.push_back({{half + 0.5f, 1.0f, 0.0f}, {1.0f, 2.0f, size}, StressLayout::ObstacleLayer});
    layout.Statics.push_back({{-half - 0.5f, 1.0f, 0.0f}, {1.0f, 2.0f, size}, StressLayout::ObstacleLayer});
    for (int i = 0; i < 20; ++i) {
        const glm::vec3 extent(range(1.0f, 3.0f), 2.0f, range(1.0f, 3.0f));
        layout.Statics.push_back(
            {{range(-25.0f, 25.0f), 1.0f, range(-25.0f, 25.0f)}, extent, StressLayout::ObstacleLayer});
    }
    for (int i = 0; i < CombatArena::kTargets; ++i) {
        layout.Statics.push_back({{range(-25.0f, 25.0f), 1.0f, range(-25.0f, 25.0f)},
                                  {1.0f, 2.0f, 1.0f},
                                  StressLayout::AgentLayer});
    }
    // More starts than bullets: a returned bullet is fired again from the next one.
    for (int i = 0; i < CombatArena::kBullets * 4; ++i) {
        const float heading = range(0.0f, 6.2831853f);
        const float speed = range(8.0f, 15.0f);
        // The heading lies in the XZ plane and the height is 1, the middle of the 2-high boxes, so
        // a bullet in level flight can't pass over or under a wall or target.
        layout.Bullets.push_back({{range(-27.0f, 27.0f), 1.0f, range(-27.0f, 27.0f)},
                                  {std::cos(heading) * speed, 0.0f, std::sin(heading) * speed}});
    }
    for (int i = 0; i < CombatArena::kDetectors; ++i) {
        layout.Detectors.push_back({range(-25.0f, 25.0f), 1.0f, range(-25.0f, 25.0f)});
    }
    return layout;
}

}  // namespace

CombatArena::CombatArena() : _layout(MakeLayout()) {
    Engine::AssetDatabase& database =
        Engine::InstallContent(_runtime, std::filesystem::path(ROBOT_SOURCE_DIR) / "content", RegisterTypes);
    _scene = &_runtime.Scenes().CreateScene("Arena");
    _runtime.Scenes().SetActiveScene(*_scene);
    // The fixed step equals the time Frame passes to the runtime, which is what makes one frame
    // one physics step.
    _runtime.GetTime().SetFixedDeltaTime(StressLayout::Step);
    Kelvadon::Game::Physic::PhysicsSetup setup{Kelvadon::Game::Physic::PhysicsSettings{}};
    Engine::PhysicsProjectSettings physics;
    // Without this, 300 bullets crossing in one plane could meet each other, and the returns would
    // no longer come from targets, walls and lifetimes alone.
    physics.LayerCollisions.SetCollide(kBulletLayer, kBulletLayer, false);
    Engine::PhysicsWorld::Of(_runtime).SetSettings(physics);

    Engine::SceneObject& camera = _scene->CreateObject("Camera");
    camera.SetTag(Engine::Camera::kMainCameraTag);
    camera.AddComponent<Engine::Camera>();

    // Both settings objects are filled completely before they are bound below. At 8 to 15 units a
    // second, a lifetime of 3 s limits a shot to between 24 and 45 units.
    _common.BulletLifetime = 3.0f;
    _common.PlayerBullet = Engine::TemplateRef<Shooting::BulletFacade>(kPlayerBullet);
    _common.EnemyBullet = Engine::TemplateRef<Shooting::BulletFacade>(kPlayerBullet);
    _popups.Template = Engine::TemplateRef<DamageSystem::DamagePopup>(kDamagePopup);
    _popups.MinScale = _popups.MaxScale = 1.0f;
    _container = Engine::DiContainer::Create();
    _container->BindInstance(_common);
    _container->BindInstance(_popups);
    // The pool starts with 10 bullets for 300 slots, so the volley at the end of the constructor
    // already asks for more than it holds. The id has to match the one given to Resolve below.
    _container->BindFactory<Shooting::BulletFacade::Factory>()
        .WithId("PlayerBullet")
        .FromPool<BulletPool>(Engine::MemoryPoolOptions{}
                                  .WithInitialSize(10)
                                  .FromTemplate(database.LoadTemplate(kPlayerBullet))
                                  .UnderGroup("Pool_PlayerBullets"));
    _container->Bind<DamageSystem::IDamagePopupService>().To<DamageSystem::DamagePopupManager>().AsSingle();
    _container->BindFactory<DamageSystem::DamagePopup::Factory>().FromPool<PopupPool>(
        Engine::MemoryPoolOptions{}
            .WithInitialSize(15)
            .FromTemplate(database.LoadTemplate(kDamagePopup))
            .UnderGroup("Pool_DamagePopup"));
    _container->Start();
    _factory = &_container->Resolve<Shooting::BulletFacade::Factory>("PlayerBullet");
    _team = &database.LoadAsset<DamageSystem::Team>(kPlayerTeam);

    for (const StressLayout::Box& box : _layout.Statics) {
        Engine::SceneObject& object = _scene->CreateObject("Static");
        object.GetTransform().SetPosition(box.Center);
        object.AddComponent<Engine::BoxCollider>().SetSize(box.Size);
        if (box.Layer == StressLayout::AgentLayer) {
            object.SetName("Target");
            object.SetLayer(kTargetLayer);
            auto& health = object.AddComponent<DamageSystem::DamageHandler>();
            // The handler is added to the object directly, so the container is asked to fill its
            // dependencies before Init. With the largest int as health and 1 damage a shot, no run
            // wears a target down. Subscribing after Init keeps the initial value out of _hits;
            // the lambda holds `this`, so the arena must stay at one address.
            _container->Inject(health);
            health.Init(std::numeric_limits<int>::max());
            health.HealthChanged.SubscribeForever([this](int) { ++_hits; });
        } else {
            object.SetLayer(kObstacleLayer);
        }
    }
    for (const glm::vec3& point : _layout.Detectors) {
        Engine::SceneObject& object = _scene->CreateObject("Detector");
        object.GetTransform().SetPosition(point);
        // The angle is in radians and uses the count before this detector is added: 0, 0.7, 1.4
        // and so on, about 40 degrees apart, so the detectors face all round.
        object.GetTransform().SetRotation(
            glm::angleAxis(static_cast<float>(_detectors.size()) * 0.7f, glm::vec3(0.0f, 1.0f, 0.0f)));
        auto& detector = object.AddComponent<Kelvadon::Game::EnemyDetector>();
        Engine::FromJson(detector, R"({"_layerMask": [9], "_obstacleLayer": [12], "_updatePeriod": 0,
                                       "_settings": {"Radius": 6, "ViewAngle": 120, "NotCheckObstacleRadius": 1,
                                                     "CastObstacleRadius": 0.5}})");
        _detectors.push_back(&detector);
    }
    _flying.resize(kBullets, nullptr);
    for (std::size_t slot = 0; slot < _flying.size(); ++slot) {
        Fire(slot);
    }
}

CombatArena::~CombatArena() {
    // Shutting down here, before any member is destroyed, lets objects that end with the runtime
    // still reach the container, the settings and _hits.
    _runtime.Shutdown();
}

// Overwrites the slot without giving back the bullet it held, so call it only for an empty slot.
// The starts are used in a ring of 1200: the first volley takes 0 to 299, and 1199 is followed by
// 0.
void CombatArena::Fire(std::size_t slot) {
    const StressLayout::Bullet& start = _layout.Bullets[_nextStart];
    _nextStart = (_nextStart + 1) % _layout.Bullets.size();
    Shooting::BulletInfo info;
    info.Spawn = start.Position;
    const float speed = glm::length(start.Velocity);
    // Splits the stored velocity back into direction and speed: (10, 0, 0) gives (1, 0, 0) and 10.
    // The division is sound because MakeLayout draws no speed below 8.
    info.Direction = start.Velocity / speed;
    info.Speed = speed;
    info.Damage = 1;
    info.Team = _team;
    _flying[slot] = _factory->Create(info);
}

void CombatArena::Frame() {
    const std::uint64_t start = BenchSupport::AllocationCount();
    _runtime.Frame(StressLayout::Step);
    const std::uint64_t stepped = BenchSupport::AllocationCount();
    _frameAllocations += stepped - start;
    // First every slot whose bullet came back, then the new shots: a bullet taken from the pool again may
    // be the one of a slot not yet looked at.
    for (auto& bullet : _flying) {
        if (bullet != nullptr && !bullet->IsSpawned()) {
            ++_returns;
            bullet = nullptr;
        }
    }
    // Say slots 3 and 7 return together. In a single pass, slot 3 could be handed slot 7's old
    // bullet; slot 7 would then find it spawned, both would track one bullet, and only 299 would
    // fly.
    for (std::size_t slot = 0; slot < _flying.size(); ++slot) {
        if (_flying[slot] == nullptr) {
            Fire(slot);
        }
    }
    _refillAllocations += BenchSupport::AllocationCount() - stepped;
}

void CombatArena::CheckDetectors() {
    for (auto* detector : _detectors) {
        detector->Check();
    }
}

// Runs no check itself, so the answer is as old as the last Frame or CheckDetectors call.
int CombatArena::Seeing() const {
    int seeing = 0;
    for (const auto* detector : _detectors) {
        seeing += detector->IsSeeingEnemy() ? 1 : 0;
    }
    return seeing;
}

}  // namespace CombatBench
