// The enemy robots' states on the arena: the boss's wait, alerts within their radius, sight behind a wall,
// a death in the middle of a volley, and fights that the player's robot wins standing still.

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/combat/enemy/EnemyAIPreset.h"
#include "game/combat/enemy/EnemyReloadingHandler.h"
#include "game/combat/enemy/EnemyView.h"
#include "game/combat/turret/TurretFacade.h"
#include "tests/game/combat/enemy/EnemyArena.h"

namespace EnemyTest {
namespace {

using DamageHandler = Kelvadon::Game::DamageSystem::DamageHandler;

DamageHandler& HealthOf(Enemy::EnemyFacade& facade) {
    return *facade.GetSceneObject().GetComponent<DamageHandler>();
}

TEST_F(EnemyArenaTest, ABossWaitsInIdleUntilTheLevelStartsOrItIsHit) {
    // The player starts at (-15, 0, -15); both bosses see it (8, all around), it sees neither (5).
    Enemy::EnemyFacade& waiting = FacadeOf(Place(kBossEnemy, {-15, 0, -8.5f}));
    Enemy::EnemyFacade& hit = FacadeOf(Place(kBossEnemy, {-8, 0, -15}));
    game.Frames(60);
    auto& sight = *waiting.GetSceneObject().GetComponentInChildren<Kelvadon::Game::EnemyDetector>();
    EXPECT_TRUE(sight.IsSeeingEnemy());
    EXPECT_EQ(waiting.CurrentState(), EnemyState::Idle) << "a boss does not chase on sight";
    EXPECT_EQ(hit.CurrentState(), EnemyState::Idle);

    ASSERT_TRUE(HealthOf(hit).TryDealDamage(10, &PlayerSide()));
    EXPECT_EQ(hit.CurrentState(), EnemyState::Follow) << "a hit wakes it";
    EXPECT_EQ(waiting.CurrentState(), EnemyState::Idle) << "9.5 away, beyond the hit boss's alert radius (8)";

    game.Frames(20);
    ASSERT_TRUE(game.Tap(std::string(kStartPopup) + "/Panel/Start"));
    ASSERT_TRUE(
        game.RunUntil([&] { return waiting.CurrentState() != EnemyState::Idle; }, 120, "the level's start"));
    EXPECT_EQ(waiting.CurrentState(), EnemyState::Follow) << "the level's start sends a boss to the chase";
}

TEST_F(EnemyArenaTest, AHitAlertsTheHostilesWithinTheAlertRadiusAndTheyAlertTheirsInTurn) {
    // Alert radius 6: the second enemy is 4 from the first, the third 7 from the second.
    Enemy::EnemyFacade& first = FacadeOf(Place(kBasicEnemy, {0, 0, 10}));
    Enemy::EnemyFacade& second = FacadeOf(Place(kBasicEnemy, {4, 0, 10}));
    Enemy::EnemyFacade& third = FacadeOf(Place(kBasicEnemy, {11, 0, 10}));
    Kelvadon::Game::Turret::TurretFacade& turret =
        *Place(kTurret, {-3, 0, 10}).GetComponent<Kelvadon::Game::Turret::TurretFacade>();
    game.Frames(2);

    ASSERT_TRUE(HealthOf(first).TryDealDamage(5, &PlayerSide()));
    EXPECT_EQ(first.CurrentState(), EnemyState::Follow);
    EXPECT_EQ(second.CurrentState(), EnemyState::Follow);
    EXPECT_EQ(third.CurrentState(), EnemyState::Patrol);
    EXPECT_EQ(turret.CurrentState(), Kelvadon::Game::Turret::States::TurretState::Patrol)
        << "a turret within the radius ignores the alert";

    // Far from the player (beyond the follow radius, 10) the chase ends on the next frame.
    game.Frames(1);
    EXPECT_EQ(first.CurrentState(), EnemyState::Patrol);
}

TEST_F(EnemyArenaTest, AnEnemyBehindTheScreenDoesNotSeeThePlayerUntilItStepsOut) {
    Enemy::EnemyFacade& boss = FacadeOf(Place(kBossEnemy, {-8, 0, 0}));
    auto& sight = *boss.GetSceneObject().GetComponentInChildren<Kelvadon::Game::EnemyDetector>();
    // 4 away (beyond the close radius, 3), the screen wall at x = -10 in between.
    MovePlayer({-12, 0, 0});
    game.Frames(20);
    EXPECT_FALSE(sight.IsSeeingEnemy());
    // Past the end of the wall, 7.1 away, in the open.
    MovePlayer({-11, 0, 6.5f});
    ASSERT_TRUE(game.RunUntil([&] { return sight.IsSeeingEnemy(); }, 20, "the boss seeing the player"));
    // Right behind the wall but within the close radius the wall does not hide the player.
    MovePlayer({-10.75f, 0, 0.5f});
    game.Frames(20);
    EXPECT_TRUE(sight.IsSeeingEnemy());
}

TEST_F(EnemyArenaTest, AnEnemyWhoseHitEffectTakesNoTimeIsGoneTheFrameAfterItsDeath) {
    Engine::SceneObject& placed = Place(kBasicEnemy, {0, 0, 10});
    Enemy::EnemyFacade& facade = FacadeOf(placed);
    game.Frames(2);
    Engine::Ref<Engine::SceneObject> root = &placed;
    ViewOf(facade).HitEffect()->Main().Duration = 0.0f;
    HealthOf(facade).ForceKill();
    EXPECT_TRUE(root);
    game.Frames(1);
    EXPECT_FALSE(root);
    EXPECT_EQ(Registry().Count(), 1);
}

// The death look of each enemy robot: in the frame of its death the body and the health bar are hidden, the
// hit collider is off and the hit effect is shown and plays.
struct EnemyKind {
    const char* Name;
    const char* Template;
};

void PrintTo(const EnemyKind& kind, std::ostream* out) {
    *out << kind.Name;
}

class EnemyDeathLookTest : public EnemyArenaTest, public ::testing::WithParamInterface<EnemyKind> {};

TEST_P(EnemyDeathLookTest, HidesTheBodyAndTheHealthBarAndPlaysTheHitEffect) {
    Engine::SceneObject& placed = Place(GetParam().Template, {0, 0, 10});
    Enemy::EnemyFacade& facade = FacadeOf(placed);
    game.Frames(2);
    const Enemy::EnemyView& view = ViewOf(facade);
    Kelvadon::Game::Robot::RobotView* model = view.RobotModel();
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(model->View);
    ASSERT_NE(view.HealthBar(), nullptr);
    ASSERT_NE(view.HitEffect(), nullptr);
    EXPECT_TRUE(model->View->ActiveSelf());
    EXPECT_TRUE(view.HealthBar()->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(view.Collider()->Enabled());
    EXPECT_FALSE(view.HitEffect()->IsPlaying());

    HealthOf(facade).ForceKill();
    EXPECT_FALSE(model->View->ActiveSelf());
    EXPECT_FALSE(view.HealthBar()->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(view.Collider()->Enabled());
    EXPECT_TRUE(view.HitEffect()->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(view.HitEffect()->IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Enemies, EnemyDeathLookTest,
                         ::testing::Values(EnemyKind{"Basic", kBasicEnemy}, EnemyKind{"Heavy", kHeavyEnemy},
                                           EnemyKind{"Boss", kBossEnemy}),
                         [](const ::testing::TestParamInfo<EnemyKind>& info) {
                             return std::string(info.param.Name);
                         });

TEST_F(EnemyArenaTest, AnEnemyKilledDuringItsVolleyStopsFiringAtOnceAndReloads) {
    MovePlayer({6, 0, 0});
    Engine::SceneObject& placed = Place(kBasicEnemy, {0, 0, 0});
    Enemy::EnemyFacade& facade = FacadeOf(placed);
    ASSERT_TRUE(
        game.RunUntil([&] { return facade.IsShooting() && facade.HasFired(); }, 300, "the first shot"));
    HealthOf(facade).ForceKill();
    EXPECT_FALSE(facade.IsShooting());
    EXPECT_FLOAT_EQ(facade.ReloadLeftTime(), 2.0f) << "a shot was fired: the reload starts";
    EXPECT_EQ(Registry().Count(), 1);
    EXPECT_EQ(facade.CurrentState(), EnemyState::Attack) << "the machine runs on until the enemy is gone";
}

// Each enemy's container ticks its state machine before its reload timer: in the frame the reload ends the
// attack state has already looked and seen it running, so the next volley starts in the frame after.
TEST_F(EnemyArenaTest, TheStateMachineTicksBeforeTheReloadSoTheNextVolleyStartsTheFrameAfterIt) {
    Engine::AssetDatabase::Of(game.Runtime())
        .LoadAsset<Enemy::EnemyAIPreset>("4682a7c5-81ab-43e4-b937-8c53342b5b12")
        .Common.Health = 100000;  // the player's robot does not end the fight
    MovePlayer({6, 0, 0});
    Engine::SceneObject& placed = Place(kBasicEnemy, {0, 0, 0});
    Enemy::EnemyFacade& facade = FacadeOf(placed);
    ASSERT_TRUE(
        game.RunUntil([&] { return facade.IsShooting() && facade.HasFired(); }, 300, "the first volley"));
    ASSERT_TRUE(game.RunUntil([&] { return !facade.IsShooting(); }, 300, "the end of the volley"));
    ASSERT_FALSE(facade.CanFire());
    ASSERT_TRUE(game.RunUntil([&] { return facade.CanFire(); }, 300, "the end of the reload"));
    EXPECT_EQ(facade.CurrentState(), EnemyState::Attack);
    EXPECT_FALSE(facade.IsShooting()) << "the machine ticked before the reload ended";
    game.Frames(1);
    EXPECT_TRUE(facade.IsShooting()) << "and starts the volley in its next tick";
}

TEST_F(EnemyArenaTest, WithoutPatrolPointsAnEnemyThatLosesThePlayerGoesBackToItsPlaceAndIdles) {
    // 42 from the player: a hit sends the boss to the chase, the distance (beyond 30) back to its patrol,
    // which without points leads to where it was placed, where it stands.
    Enemy::EnemyFacade& boss = FacadeOf(Place(kBossEnemy, {15, 0, 15}));
    game.Frames(2);
    ASSERT_TRUE(HealthOf(boss).TryDealDamage(10, &PlayerSide()));
    EXPECT_EQ(boss.CurrentState(), EnemyState::Follow);
    std::vector<EnemyState> states;
    for (int frame = 0; frame < 10; ++frame) {
        game.Frames(1);
        if (states.empty() || states.back() != boss.CurrentState()) {
            states.push_back(boss.CurrentState());
        }
    }
    EXPECT_EQ(states, (std::vector<EnemyState>{EnemyState::Patrol, EnemyState::Idle}));
}

TEST_F(EnemyArenaTest, ThePlayersDeathSendsAnAttackingEnemyBackToItsPatrol) {
    MovePlayer({6, 0, 0});
    Engine::SceneObject& placed = Place(kBasicEnemy, {0, 0, 0});
    Enemy::EnemyFacade& facade = FacadeOf(placed);
    ASSERT_TRUE(
        game.RunUntil([&] { return facade.IsShooting() && facade.HasFired(); }, 300, "the enemy's shot"));
    ThePlayer().DamageHandler().ForceKill();
    game.Frames(1);
    EXPECT_EQ(facade.CurrentState(), EnemyState::Patrol);
    EXPECT_FALSE(facade.IsShooting()) << "leaving the attack ends the volley";
    EXPECT_NEAR(facade.ReloadLeftTime(), 2.0f - 1.0f / 60.0f, 1e-4f)
        << "the machine (which started the reload) ticks before the reload timer in the same frame";
    game.Frames(60);
    EXPECT_EQ(facade.CurrentState(), EnemyState::Patrol) << "a dead player is no target";
}

TEST_F(EnemyArenaTest, TheReloadShowsTheOverheatLookUntilItEndsInThatFramesTick) {
    Engine::SceneObject& placed = Place(kBasicEnemy, {0, 0, 10});
    game.Frames(2);
    Engine::DiContainer& own = placed.GetComponent<Engine::ObjectContext>()->Container();
    auto& reload = own.Resolve<Enemy::EnemyReloadingHandler>();
    auto& look = *ViewOf(FacadeOf(placed)).RobotModel()->WeaponOverheat;
    auto& weapon = own.Resolve<Kelvadon::Game::Shooting::ShootSettings>();
    ASSERT_EQ(weapon.ReloadingTime, 2.0f);

    reload.StartReloadingTime();
    EXPECT_FALSE(reload.CanFire());
    EXPECT_TRUE(look.IsOverheat());
    // 2 s at 1/60 s a frame: the 120th tick brings it to 0 or below (within float rounding, one more).
    game.Frames(119);
    EXPECT_TRUE(look.IsOverheat());
    game.Frames(2);
    EXPECT_TRUE(reload.CanFire());
    EXPECT_FALSE(look.IsOverheat()) << "switched off by the tick that ended the reload";

    // A weapon without reload time has nothing to wait for: the look goes off at once instead of staying on.
    const float kept = weapon.ReloadingTime;
    weapon.ReloadingTime = 0.0f;
    reload.StartReloadingTime();
    EXPECT_TRUE(reload.CanFire());
    EXPECT_FALSE(look.IsOverheat());
    weapon.ReloadingTime = kept;
}

// A fight the player's robot wins standing still: the hostiles are placed around it and come to it.
struct Fight {
    const char* Name;
    std::vector<const char*> Hostiles;
    // Health the player's robot keeps at least.
    int HealthLeft;
};

class EnemyBalanceTest : public EnemyArenaTest, public ::testing::WithParamInterface<Fight> {};

TEST_P(EnemyBalanceTest, TheFirstRobotStandingStillWins) {
    const Fight& fight = GetParam();
    MovePlayer({0, 0, 0});
    std::vector<Engine::Ref<DamageHandler>> hostiles;
    float z = 0.0f;
    for (const char* hostile : fight.Hostiles) {
        // West of the player, so that the first patrol point (3 east) leads toward it.
        hostiles.emplace_back(&HealthOf(FacadeOf(Place(hostile, {-6, 0, z}))));
        z += 1.5f;
    }
    game.Frames(20);
    ASSERT_TRUE(game.Tap(std::string(kStartPopup) + "/Panel/Start"));
    int frames = 0;
    auto anyAlive = [&] {
        for (const auto& hostile : hostiles) {
            if (hostile && hostile->IsAlive()) {
                return true;
            }
        }
        return false;
    };
    for (; frames < 60 * 90 && anyAlive() && !ThePlayer().IsDeath(); ++frames) {
        game.Frames(1);
    }
    EXPECT_FALSE(ThePlayer().IsDeath());
    EXPECT_FALSE(anyAlive()) << "within 90 s";
    EXPECT_GE(ThePlayer().DamageHandler().Health(), fight.HealthLeft);
    std::printf("[ figures  ] %s: won in %.1f s with %d health left\n", fight.Name, frames / 60.0f,
                ThePlayer().DamageHandler().Health());
}

INSTANTIATE_TEST_SUITE_P(Hostiles, EnemyBalanceTest,
                         ::testing::Values(Fight{"one basic", {kBasicEnemy}, 70},
                                           Fight{"two basics", {kBasicEnemy, kBasicEnemy}, 50},
                                           Fight{"one heavy", {kHeavyEnemy}, 20}),
                         [](const ::testing::TestParamInfo<Fight>& info) {
                             std::string name = info.param.Name;
                             for (char& c : name) {
                                 c = c == ' ' ? '_' : c;
                             }
                             return name;
                         });

// The boss against the second robot (the Gunner, from 15 collected units).
class GunnerArenaTest : public EnemyArenaTest {
protected:
    GunnerArenaTest() : EnemyArenaTest(20, 1) {}
};

TEST_F(GunnerArenaTest, TheBossIsBeatenByTheSecondRobotStandingStill) {
    MovePlayer({0, 0, 0});
    DamageHandler& boss = HealthOf(FacadeOf(Place(kBossEnemy, {-7, 0, 0})));
    game.Frames(20);
    ASSERT_TRUE(game.Tap(std::string(kStartPopup) + "/Panel/Start"));
    int frames = 0;
    for (; frames < 60 * 90 && boss.IsAlive() && !ThePlayer().IsDeath(); ++frames) {
        game.Frames(1);
    }
    EXPECT_FALSE(ThePlayer().IsDeath());
    EXPECT_FALSE(boss.IsAlive());
    std::printf("[ figures  ] the boss against the Gunner: won in %.1f s with %d health left\n",
                frames / 60.0f, ThePlayer().DamageHandler().Health());
}

}  // namespace
}  // namespace EnemyTest
