// Enemy robots as the game composes them: placed in a level of the Game scene, each with a container of
// its own, walking on the level's navigation mesh and fighting the player's robot frame by frame.

#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Ref.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/combat/enemy/EnemyAIPreset.h"
#include "game/combat/enemy/EnemyAlertHandler.h"
#include "game/combat/enemy/EnemyInstaller.h"
#include "game/combat/enemy/EnemyReloadingHandler.h"
#include "game/combat/enemy/EnemyView.h"
#include "game/combat/enemy/states/EnemyAttackState.h"
#include "game/combat/enemy/states/EnemyFollowState.h"
#include "game/combat/enemy/states/EnemyIdleState.h"
#include "game/combat/enemy/states/EnemyPatrolState.h"
#include "game/combat/enemy/states/EnemyStatesMachine.h"
#include "tests/game/combat/enemy/EnemyArena.h"

namespace EnemyTest {
namespace {

using States = Enemy::States::EnemyState;

// The fixture has already run the level up to the start popup, so the enemy placed by the level
// should be registered and patrolling before the first line here. The test waits for each patrol
// point in turn, then interrupts the patrol to see that it resumes with the same heading.
TEST_F(EnemyArenaTest, TheLevelsOwnEnemyRegistersAndPatrolsBetweenItsPoints) {
    Engine::SceneObject* placed = game.Find("Game/EnemyArena(Clone)/CornerEnemy");
    ASSERT_NE(placed, nullptr);
    Enemy::EnemyFacade& facade = FacadeOf(*placed);
    ASSERT_EQ(Registry().Count(), 1);
    EXPECT_EQ(*Registry().Obj().begin(), static_cast<Enemy::IEnemy*>(&facade));
    EXPECT_EQ(facade.CurrentState(), States::Patrol);
    EXPECT_EQ(facade.GetSceneObject().GetComponent<Kelvadon::Game::DamageSystem::DamageHandler>()->Health(),
              40);

    // It walks to its first point (3 east of where it was placed), then turns back to the second.
    const glm::vec3 first = placed->Find("PatrolPoints/Point1")->GetTransform().Position();
    const glm::vec3 second = placed->Find("PatrolPoints/Point2")->GetTransform().Position();
    // Multiplying by (1, 0, 1) drops the height, so only the distance on the floor counts: (3, 1,
    // 0) and (3, 0, 0) are 0 apart. Without it, a difference in height between robot and point
    // could keep the result above 0.5.
    auto distanceTo = [&](glm::vec3 point) {
        return glm::distance(facade.GetTransform().Position() * glm::vec3(1, 0, 1),
                             point * glm::vec3(1, 0, 1));
    };
    ASSERT_TRUE(game.RunUntil([&] { return distanceTo(first) < 0.5f; }, 300, "the first patrol point"));
    ASSERT_TRUE(game.RunUntil([&] { return distanceTo(second) < 0.5f; }, 400, "the second patrol point"));
    EXPECT_EQ(facade.CurrentState(), States::Patrol) << "the player is far away";

    // Called away and back, it walks on toward the point it was heading for, set again on its first step.
    Engine::DiContainer& own = placed->GetComponent<Engine::ObjectContext>()->Container();
    auto& patrol = own.Resolve<Enemy::States::EnemyPatrolState>();
    auto& agent = *facade.GetSceneObject().GetComponent<Engine::NavMeshAgent>();
    // Read before the alert, as the index must come through the detour unchanged; index 0 stands
    // for Point1 and 1 for Point2.
    const int heading = patrol.IndexOfNextPatrolPoint();
    const glm::vec3 target =
        placed->Find(heading == 0 ? "PatrolPoints/Point1" : "PatrolPoints/Point2")->GetTransform().Position();
    // The alert switches the state at once: Follow is expected before any frame has run. The two
    // frames after it must be enough to fall back to Patrol and to set the agent's destination
    // again.
    facade.AlertAboutEnemy();
    EXPECT_EQ(facade.CurrentState(), States::Follow);
    game.Frames(2);
    EXPECT_EQ(facade.CurrentState(), States::Patrol) << "the player is beyond the follow radius";
    EXPECT_EQ(patrol.IndexOfNextPatrolPoint(), heading);
    EXPECT_LT(glm::distance(agent.Destination() * glm::vec3(1, 0, 1), target * glm::vec3(1, 0, 1)), 0.01f);
}

// Two enemies of one template are placed so that the test can tell what belongs to the preset from
// what belongs to each enemy. Most checks compare addresses, so an equal copy of a record or a
// second instance of a service would fail them.
TEST_F(EnemyArenaTest, TheInstallerFillsTheEnemysOwnContainerWithThePresetsOwnRecords) {
    Engine::SceneObject& first = Place(kBasicEnemy, {0, 0, 10}, "First");
    Engine::SceneObject& second = Place(kBasicEnemy, {-5, 0, 10}, "Second");
    Engine::DiContainer& own = first.GetComponent<Engine::ObjectContext>()->Container();
    Enemy::EnemyFacade& facade = FacadeOf(first);
    auto& preset = Engine::AssetDatabase::Of(game.Runtime())
                       .LoadAsset<Enemy::EnemyAIPreset>("4682a7c5-81ab-43e4-b937-8c53342b5b12");

    EXPECT_EQ(&own.Resolve<Enemy::EnemyFacade>(), &facade);
    EXPECT_EQ(&own.Resolve<Enemy::IEnemy>(), static_cast<Enemy::IEnemy*>(&facade));
    Enemy::EnemyView& view = own.Resolve<Enemy::EnemyView>();
    EXPECT_EQ(&view.GetSceneObject(), &facade.GetSceneObject()) << "the view walks with the hit collider";
    EXPECT_EQ(&own.Resolve<Enemy::IEnemyView>(), static_cast<Enemy::IEnemyView*>(&view));
    EXPECT_EQ(&own.Resolve<Enemy::EnemyCommonSettings>(), &preset.Common);
    EXPECT_EQ(&own.Resolve<Enemy::States::EnemyPatrolState::Settings>(), &preset.Patrol);
    EXPECT_EQ(&own.Resolve<Enemy::States::EnemyFollowState::Settings>(), &preset.Follow);
    EXPECT_EQ(&own.Resolve<Kelvadon::Game::Shooting::ShootSettings>(), &preset.ShootSettings);
    // Both placed enemies have children with these names, so the points are looked up under
    // `first`; the second enemy's transforms would have the same names but other addresses.
    const Enemy::PatrolPoints& points = own.Resolve<Enemy::PatrolPoints>();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].Get(), &first.Find("PatrolPoints/Point1")->GetTransform());
    EXPECT_EQ(points[1].Get(), &first.Find("PatrolPoints/Point2")->GetTransform());
    EXPECT_EQ(&own.Resolve<Kelvadon::Game::EnemyDetector>(),
              first.GetComponentInChildren<Kelvadon::Game::EnemyDetector>());
    EXPECT_EQ(&own.Resolve<Kelvadon::Game::DamageSystem::DamageHandler>(),
              facade.GetSceneObject().GetComponent<Kelvadon::Game::DamageSystem::DamageHandler>())
        << "its own health, not the player's that the Game scene binds";
    // Two resolves giving one address show that the container keeps a single machine; the
    // comparison with the second enemy's container below shows that the machine is not shared
    // between enemies.
    EXPECT_EQ(&own.Resolve<Enemy::States::EnemyStatesMachine>(),
              &own.Resolve<Enemy::States::EnemyStatesMachine>());
    EXPECT_EQ(&facade.ShootingHandler(), static_cast<Kelvadon::Game::Shooting::IShootingHandler*>(
                                             &own.Resolve<Enemy::States::EnemyAttackState>()));
    EXPECT_TRUE(own.Resolve<Enemy::EnemyReloadingHandler>().CanFire()) << "a new enemy can fire at once";

    // A second enemy of the preset shares the records, has a machine of its own and sees the same registry.
    Engine::DiContainer& other = second.GetComponent<Engine::ObjectContext>()->Container();
    EXPECT_EQ(&other.Resolve<Enemy::EnemyCommonSettings>(), &preset.Common);
    EXPECT_NE(&other.Resolve<Enemy::States::EnemyStatesMachine>(),
              &own.Resolve<Enemy::States::EnemyStatesMachine>());
    EXPECT_EQ(&other.Resolve<Enemy::EnemyRegistry>(), &Registry());
    // No frame has run since the two were placed, so only the level's own enemy is counted. One
    // frame starts both: 1 + 2 = 3.
    EXPECT_EQ(Registry().Count(), 1) << "an enemy registers when it starts";
    game.Frames(1);
    EXPECT_EQ(Registry().Count(), 3) << "both placed enemies and the level's own";
    EXPECT_EQ(own.Resolve<Enemy::EnemyAlertHandler>().Owner(), static_cast<Enemy::IEnemy*>(&facade))
        << "an enemy never alerts itself";
}

// The test only moves the player and runs frames; it gives no order to shoot. The wait samples the
// fight frame by frame, and the checks after it read the enemy in the short time between its death
// and its destruction.
TEST_F(EnemyArenaTest, ABasicEnemyChasesAndShootsThePlayerWhoKillsIt) {
    // The player stands 6 east of the enemy, in the direction of its first patrol point.
    MovePlayer({6, 0, 0});
    Engine::SceneObject& placed = Place(kBasicEnemy, {0, 0, 0}, "Hunter");
    Enemy::EnemyFacade& facade = FacadeOf(placed);
    // A Ref can be asked later whether its object still exists, which the plain references
    // `facade` and `health` cannot. Those two may be read only until the enemy is destroyed near
    // the end of the test.
    Engine::Ref<Engine::SceneObject> root = &placed;
    auto& health = *facade.GetSceneObject().GetComponent<Kelvadon::Game::DamageSystem::DamageHandler>();
    game.Frames(1);
    ASSERT_EQ(Registry().Count(), 2);

    std::vector<Enemy::IEnemy*> removed;
    int countChanges = 0;
    // Subscribed after the enemy has registered, so its arrival is not counted and the one change
    // expected later is its removal.
    Registry().Removed.SubscribeForever([&](Enemy::IEnemy* enemy) { removed.push_back(enemy); });
    Registry().CountChanged.SubscribeForever([&] { ++countChanges; });

    std::vector<States> states;
    bool shot = false;
    const int playerHealth = ThePlayer().DamageHandler().Health();
    ASSERT_TRUE(game.RunUntil(
        [&] {
            // The facade's existence is tested first: the `||` stops there if it is gone, so its
            // health is not looked up on a destroyed object. A dead enemy ends the wait before its
            // state is recorded.
            if (!Engine::IsAlive(&facade) || !facade.GetSceneObject()
                                                  .GetComponent<Kelvadon::Game::DamageSystem::DamageHandler>()
                                                  ->IsAlive()) {
                return true;
            }
            // Only changes are kept, so Patrol, Patrol, Follow, Follow becomes two entries.
            if (states.empty() || states.back() != facade.CurrentState()) {
                states.push_back(facade.CurrentState());
            }
            shot = shot || ThePlayer().DamageHandler().Health() < playerHealth;
            return false;
        },
        900, "the enemy's death"));
    EXPECT_EQ(states.front(), States::Patrol);
    EXPECT_NE(std::find(states.begin(), states.end(), States::Follow), states.end());
    EXPECT_NE(std::find(states.begin(), states.end(), States::Attack), states.end());
    EXPECT_TRUE(shot) << "the enemy's bullets reached the player";
    EXPECT_FALSE(ThePlayer().IsDeath()) << "a basic enemy is no match for the first robot";

    // Dead: out of the registry once, no volley running, collider off; gone after its hit effect (0.6 s).
    EXPECT_EQ(health.Health(), 0);
    EXPECT_EQ(removed, std::vector<Enemy::IEnemy*>{&facade});
    EXPECT_EQ(countChanges, 1);
    EXPECT_FALSE(facade.IsShooting());
    EXPECT_FALSE(facade.Collider()->Enabled());
    // The two waits enclose the end of the effect: the object must still exist 30 frames after the
    // death and be gone after 40.
    game.Frames(30);
    EXPECT_TRUE(root) << "the hit effect still plays";
    game.Frames(10);
    EXPECT_FALSE(root) << "the whole enemy is destroyed with its container";
    EXPECT_EQ(removed.size(), 1u);
    EXPECT_EQ(Registry().Count(), 1) << "the level's own enemy is left";
}

}  // namespace
}  // namespace EnemyTest
