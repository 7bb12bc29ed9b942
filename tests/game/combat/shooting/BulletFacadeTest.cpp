/*
 * Fires bullets from the player's side of a composed combat scene and steps frames to see how each
 * flight ends: at a hit on another side, at a wall, at a dead target or when the lifetime runs
 * out. Where a target or wall matters, it is placed first and given one frame before the shot.
 * Bullets come from a pool, so a test can still ask its reference whether the bullet is spawned
 * after it went back. The expected health follows from dummies that start at 10 and shots that
 * deal 3.
 */
#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "engine/animation/TrailRenderer.h"
#include "tests/game/combat/CombatFixture.h"

namespace {

using CombatTest::DamageSystem::DamageHandler;
using CombatTest::Shooting::BulletFacade;
using CombatTest::Shooting::BulletInfo;

class BulletFacadeTest : public CombatTest::CombatFixture {
protected:
    BulletFacadeTest() { Compose(); }

    // A player's bullet from the origin along +z.
    BulletFacade& Fire(glm::vec3 from = {0, 0, 0}, glm::vec3 direction = {0, 0, 1}) {
        BulletInfo info;
        info.Spawn = from;
        info.Direction = direction;
        info.Team = &PlayerTeam();
        info.Damage = 3;
        info.Speed = 10.0f;
        return *Bullets().Create(info);
    }

    // Returned bullets stay in the pool's group as inactive children, so only active ones are
    // counted.
    std::size_t BulletsOut() {
        std::size_t out = 0;
        for (Engine::SceneObject* member : scene->Find("Pool_PlayerBullets")->Children()) {
            out += member->ActiveSelf() ? 1 : 0;
        }
        return out;
    }
};

TEST_F(BulletFacadeTest, ABulletFliesThroughItsOwnSideAndDamagesTheFirstOtherSideOnce) {
    DamageHandler& friendly = SpawnDummy("dummy-player", {0, 0, 3});
    DamageHandler& first = SpawnDummy("dummy-hostile", {0, 0, 6});
    DamageHandler& second = SpawnDummy("dummy-hostile", {0, 0, 9});
    int hits = 0;
    // Counting the changes shows that the loss of 3 came as a single hit.
    first.HealthChanged.SubscribeForever([&](int) { ++hits; });
    Frames(1);

    BulletFacade& bullet = Fire();
    EXPECT_EQ(bullet.GetTransform().Position(), glm::vec3(0, 0, 0));
    EXPECT_LT(glm::length(bullet.GetTransform().Forward() - glm::vec3(0, 0, 1)), 1e-5f)
        << "turned along its flight";
    EXPECT_EQ(BulletsOut(), 1u);
    Frames(60);
    EXPECT_EQ(friendly.Health(), 10);
    EXPECT_EQ(first.Health(), 7);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(second.Health(), 10) << "the bullet ended at its first hit";
    EXPECT_FALSE(bullet.IsSpawned());
    EXPECT_EQ(BulletsOut(), 0u);
}

TEST_F(BulletFacadeTest, OverlappingTargetsEnteredInOneStepAreHitOnce) {
    DamageHandler& a = SpawnDummy("dummy-hostile", {0, 0, 5});
    DamageHandler& b = SpawnDummy("dummy-none", {0.2f, 0, 5});
    Frames(1);
    Fire();
    Frames(60);
    // Which of the two takes the hit is left open: a sum of 3 means one was damaged, 6 would mean
    // both.
    EXPECT_EQ((10 - a.Health()) + (10 - b.Health()), 3);
}

TEST_F(BulletFacadeTest, AnyOtherContactAndTheDeadReturnTheBulletWithoutDamage) {
    DamageHandler& behindWall = SpawnDummy("dummy-hostile", {0, 0, 6});
    AddWall({0, 0, 3}, {4, 4, 0.5f});
    Frames(1);
    BulletFacade& stopped = Fire();
    Frames(60);
    EXPECT_FALSE(stopped.IsSpawned());
    EXPECT_EQ(behindWall.Health(), 10);

    // A bullet that meets a dead hostile goes back; the damage is refused by the dead.
    DamageHandler& dead = SpawnDummy("dummy-hostile", {20, 0, 5});
    // Killed before the subscription below, so the change made by its death is not counted.
    dead.ForceKill();
    int changes = 0;
    dead.HealthChanged.SubscribeForever([&](int) { ++changes; });
    Frames(1);
    BulletFacade& late = Fire({20, 0, 0});
    Frames(60);
    EXPECT_FALSE(late.IsSpawned());
    EXPECT_EQ(changes, 0);
}

TEST_F(BulletFacadeTest, TheLifetimeReturnsABulletThatMeetsNothing) {
    BulletFacade& bullet = Fire({0, 50, 0}, {1, 0, 0});
    Frames(38, 0.05f);  // 1.9 s of 2
    EXPECT_TRUE(bullet.IsSpawned());
    EXPECT_GT(bullet.GetTransform().Position().x, 15.0f) << "the physics moves it";
    // 41 frames of 0.05 s make 2.05 s, just past the lifetime.
    Frames(3, 0.05f);
    EXPECT_FALSE(bullet.IsSpawned());

    // A lifetime of 0 or less returns it on its first frame; a zero direction hangs where it started.
    common.BulletLifetime = 0.0f;
    BulletFacade& instant = Fire({0, 50, 0}, {0, 0, 0});
    // The return happens in a frame step, not inside Create.
    EXPECT_TRUE(instant.IsSpawned());
    Frames(1);
    EXPECT_FALSE(instant.IsSpawned());
    EXPECT_EQ(instant.GetTransform().Position(), glm::vec3(0, 50, 0));
}

TEST_F(BulletFacadeTest, AReusedBulletClearsItsTrail) {
    BulletFacade& bullet = Fire({0, 50, 0}, {1, 0, 0});
    Frames(20);
    auto* trail = bullet.GetSceneObject().GetComponent<Engine::TrailRenderer>();
    // Without points from the first flight, the check for an emptied trail would prove nothing.
    ASSERT_GT(trail->PositionCount(), 2);
    bullet.Dispose();

    BulletFacade& again = Fire({100, 50, 0}, {1, 0, 0});
    ASSERT_EQ(&again, &bullet) << "the idle bullet is taken again";
    // Checked before any frame runs, so the clearing belongs to the reuse itself.
    EXPECT_EQ(trail->PositionCount(), 0);
    Frames(5);
    ASSERT_GT(trail->PositionCount(), 0);
    for (int i = 0; i < trail->PositionCount(); ++i) {
        EXPECT_GE(trail->GetPosition(i).x, 100.0f) << "no point from its earlier flight";
    }
}

}  // namespace
