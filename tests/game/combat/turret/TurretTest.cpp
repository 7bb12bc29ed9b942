// Turrets as the game composes them: placed in a level of the Game scene with a container of their own,
// closed until the player comes within reach, then open and fighting.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "game/combat/turret/TurretConfig.h"
#include "game/combat/turret/TurretFacade.h"
#include "game/combat/turret/TurretView.h"
#include "game/combat/turret/states/TurretStatesMachine.h"
#include "tests/game/combat/enemy/EnemyArena.h"

namespace EnemyTest {
namespace {

namespace Turret = Kelvadon::Game::Turret;
using TurretState = Turret::States::TurretState;
using DamageHandler = Kelvadon::Game::DamageSystem::DamageHandler;

class TurretArenaTest : public EnemyArenaTest {
protected:
    static Turret::TurretFacade& TurretOf(Engine::SceneObject& placed) {
        return *placed.GetComponent<Turret::TurretFacade>();
    }
    static DamageHandler& HealthOf(Engine::SceneObject& placed) {
        return *placed.GetComponent<DamageHandler>();
    }
    static bool IsOpen(Engine::SceneObject& placed) {
        auto* base = placed.Find("Base")->GetComponent<Engine::Animator>();
        return base->GetBool(Engine::Animator::StringToHash("IsOpen")).value_or(false);
    }
    Turret::TurretConfig& Config() {
        return Engine::AssetDatabase::Of(game.Runtime())
            .LoadAsset<Turret::TurretConfig>("92d7708a-3d9d-4b6d-9ea8-a721bf5864a9");
    }
};

TEST_F(TurretArenaTest, ClosedUntilThePlayerComesWithinReachThenOpensAlertsTurnsAndFires) {
    Engine::SceneObject& placed = Place(kTurret, {10, 0, -10});
    // A basic enemy 5 away from the turret: inside its alert radius (6), out of sight of the player.
    Enemy::EnemyFacade& neighbour = FacadeOf(Place(kBasicEnemy, {15, 0, -10}));
    Turret::TurretFacade& turret = TurretOf(placed);
    game.Frames(2);
    ASSERT_EQ(Registry().Count(), 3) << "the turret registers like any hostile";
    EXPECT_EQ(turret.CurrentState(), TurretState::Patrol);
    EXPECT_FALSE(turret.Collider()->Enabled()) << "closed, bullets pass it and the player cannot see it";
    EXPECT_FALSE(IsOpen(placed));
    EXPECT_FALSE(placed.Find("HealthBar")->ActiveSelf());

    // Within the player's sight (5) but beyond the turret's reach (4.5): it stays closed.
    MovePlayer({10, 0, -14.8f});
    game.Frames(30);
    EXPECT_EQ(turret.CurrentState(), TurretState::Patrol);
    EXPECT_FALSE(turret.Collider()->Enabled());

    // Within reach: it opens, alerts the enemy beside it, turns its head to the player and fires.
    const int playerHealth = ThePlayer().DamageHandler().Health();
    MovePlayer({8, 0, -13});
    ASSERT_TRUE(
        game.RunUntil([&] { return turret.CurrentState() == TurretState::Attack; }, 30, "the opening"));
    EXPECT_TRUE(turret.Collider()->Enabled());
    EXPECT_TRUE(IsOpen(placed));
    EXPECT_TRUE(placed.Find("HealthBar")->ActiveSelf());
    EXPECT_EQ(neighbour.CurrentState(), EnemyState::Follow) << "alerted as the turret opened";
    ASSERT_TRUE(
        game.RunUntil([&] { return turret.ReloadLeftTime() > 0.0f; }, 240, "the turret's first volley"));
    EXPECT_LT(ThePlayer().DamageHandler().Health(), playerHealth);
    const glm::vec3 facing = placed.Find("Head")->GetTransform().Forward();
    const glm::vec3 toPlayer = glm::normalize(glm::vec3(8 - 10, 0, -13 + 10));
    EXPECT_GT(glm::dot(facing, toPlayer), 0.99f);

    // The player's robot, standing, destroys it: out of the registry, destroyed look, still there.
    ASSERT_TRUE(FightUntilDeath(HealthOf(placed), 900)) << "a turret is beatable by the first robot";
    EXPECT_EQ(Registry().Count(), 2);
    EXPECT_FALSE(turret.Collider()->Enabled());
    EXPECT_FALSE(placed.Find("HealthBar")->ActiveSelf());
    EXPECT_FALSE(turret.IsShooting());
    game.Frames(2);
    EXPECT_EQ(placed.Find("Base")->GetComponent<Engine::Animator>()->CurrentStateName(), "Destroyed");

    // Fires no more: with the basic enemy out of the way, the player's health stays as it is.
    Engine::Destroy(*game.Require("Game/EnemyArena(Clone)/BasicEnemy(Clone)"));
    game.Frames(1);
    const int afterDeath = ThePlayer().DamageHandler().Health();
    game.Frames(300);
    EXPECT_EQ(ThePlayer().DamageHandler().Health(), afterDeath);
    EXPECT_TRUE(Engine::IsAlive(&placed)) << "a destroyed turret stays where it stood";
    EXPECT_FALSE(ThePlayer().IsDeath());
}

TEST_F(TurretArenaTest, AlertsAndTheLevelsStartChangeNothingAndAHitAlertsWithoutChangingItsState) {
    Config().Common.DoNotHide = true;
    Engine::SceneObject& placed = Place(kTurret, {10, 0, -10});
    Enemy::EnemyFacade& neighbour = FacadeOf(Place(kBasicEnemy, {15, 0, -10}));
    Turret::TurretFacade& turret = TurretOf(placed);
    game.Frames(2);
    EXPECT_EQ(turret.CurrentState(), TurretState::Patrol);
    EXPECT_TRUE(IsOpen(placed)) << "DoNotHide: open while it waits";
    EXPECT_TRUE(turret.Collider()->Enabled()) << "and its collider left as the template has it";

    turret.AlertAboutEnemy();
    turret.StartAttack();
    EXPECT_EQ(turret.CurrentState(), TurretState::Patrol);
    EXPECT_EQ(neighbour.CurrentState(), EnemyState::Patrol);

    ASSERT_TRUE(HealthOf(placed).TryDealDamage(10, &PlayerSide()));
    EXPECT_EQ(HealthOf(placed).Health(), 50);
    EXPECT_EQ(turret.CurrentState(), TurretState::Patrol) << "a hit does not open it";
    EXPECT_EQ(neighbour.CurrentState(), EnemyState::Follow) << "but calls the hostiles around";
}

TEST_F(TurretArenaTest, AVolleyStartedInReachEndsBeyondItAndTheTurretClosesWithAFreshReload) {
    Engine::SceneObject& placed = Place(kTurret, {10, 0, -10});
    Turret::TurretFacade& turret = TurretOf(placed);
    MovePlayer({10, 0, -13.5f});
    ASSERT_TRUE(game.RunUntil([&] { return turret.IsShooting(); }, 120, "the turret's volley"));

    // Out of reach (4.8 from the turret's foot, 4.5 its reach) but still seen (5): the volley goes on.
    MovePlayer({10, 0, -14.7f});
    game.Frames(3);
    EXPECT_TRUE(turret.IsShooting());
    ASSERT_TRUE(game.RunUntil([&] { return !turret.IsShooting(); }, 240, "the end of the volley"));
    // In the frame the volley ended the turret closed, and leaving the attack started the reload again.
    EXPECT_EQ(turret.CurrentState(), TurretState::Patrol);
    EXPECT_FALSE(turret.Collider()->Enabled());
    EXPECT_NEAR(turret.ReloadLeftTime(), 2.2f - 1.0f / 60.0f, 1e-3f);
}

}  // namespace
}  // namespace EnemyTest
