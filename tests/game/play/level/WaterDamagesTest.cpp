// The water of the first main level (a pond 6 by 6 around the middle, 20 damage per entry): the robot
// walking in and out, a hostile dropped in, and a robot drowned into the lose popup.

#include <gtest/gtest.h>

#include <string>

#include "game/combat/damage/DamageHandler.h"
#include "game/combat/enemy/EnemyRegistry.h"
#include "tests/game/play/PlayFixture.h"

namespace PlayTest {
namespace {

using Kelvadon::Game::DamageSystem::DamageHandler;

// Used as the number of levels already completed, so the level played is the third; that is why
// the log line expected below names level 3.
constexpr int kFirstMainLevel = 2;
// Damage is dealt in the name of a team, so the second test loads this one to hurt the robot.
constexpr const char* kHostileTeam = "4f3602f0-2b08-4d6d-b993-d7a54efa76ea";

class WaterDamagesTest : public PlayFixture {
protected:
    // Within the pond, or near enough for the robot's capsule (radius 0.5) to touch it.
    static bool AtPond(glm::vec3 p) { return p.x > -3.6f && p.x < 3.6f && p.z > -3.6f && p.z < 3.6f; }
};

TEST_F(WaterDamagesTest, TheRobotTakesTheDamageOncePerEntryAndNothingWhileItStaysIn) {
    GameHarness game(AcceptedEarlier(kFirstMainLevel));
    StartPlay(game);
    auto& robot = Robot(game);
    DamageHandler& health = robot.DamageHandler();
    ASSERT_EQ(health.Health(), 100);
    // A dry start: the pond's edge is at x = -3 and the capsule's radius is 0.5, so contact comes
    // near x = -3.5, about 2 units further on.
    robot.SetPosition({-5.5f, 0.0f, -1.0f});
    game.Frames(2);
    ASSERT_EQ(health.Health(), 100);

    game.SetJoystick({1.0f, 0.0f});
    ASSERT_TRUE(game.RunUntil([&] { return health.Health() < 100; }, 120, "the robot in the water"));
    EXPECT_EQ(health.Health(), 80) << "one entry, though the controller and the hit capsule both enter";
    game.SetJoystick({0.0f, 0.0f});
    // One and a half seconds at 60 frames a second, long enough for damage that repeats over time
    // to show up.
    game.Frames(90);
    EXPECT_EQ(health.Health(), 80) << "staying in does nothing";

    game.SetJoystick({-1.0f, 0.0f});
    // At x = -4.5 the capsule is a full unit clear of the contact line, so walking back in is a
    // separate entry.
    ASSERT_TRUE(game.RunUntil([&] { return robot.Position().x < -4.5f; }, 180, "the robot out of the water"));
    game.Frames(5);
    EXPECT_EQ(health.Health(), 80) << "leaving does nothing";
    game.SetJoystick({1.0f, 0.0f});
    ASSERT_TRUE(game.RunUntil([&] { return health.Health() < 80; }, 120, "the robot back in"));
    EXPECT_EQ(health.Health(), 60) << "a new entry";
    EXPECT_EQ(game.LogText(Engine::LogLevel::Error), "");
}

TEST_F(WaterDamagesTest, AHostileTakesItTooAndARobotDrownedEndsTheAttemptWithTheLosePopup) {
    GameHarness game(AcceptedEarlier(kFirstMainLevel));
    StartPlay(game);
    auto& hostiles = GameContainer(game).Resolve<Kelvadon::Game::Enemy::EnemyRegistry>();
    ASSERT_GT(hostiles.Count(), 0);
    Engine::SceneObject& hostile = (*hostiles.Obj().begin())->Collider()->GetSceneObject();
    DamageHandler& hostileHealth = *hostile.GetComponent<DamageHandler>();
    // The hostile's health is read rather than assumed, so the check holds whatever its configured
    // maximum is.
    const int full = hostileHealth.Health();
    hostile.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    game.Frames(2);
    EXPECT_EQ(hostileHealth.Health(), full - 20) << "the water spares no side";

    auto& robot = Robot(game);
    auto& hostileTeam =
        Engine::AssetDatabase::Of(game.Runtime()).LoadAsset<Kelvadon::Game::DamageSystem::Team>(kHostileTeam);
    // Takes the robot from 100 to 10, so that a single entry worth 20 is enough to kill it.
    ASSERT_TRUE(robot.DamageHandler().TryDealDamage(90, &hostileTeam));
    robot.SetPosition({0.0f, 0.0f, -5.5f});
    game.Frames(2);
    game.SetJoystick({0.0f, 1.0f});
    ASSERT_TRUE(game.RunUntil([&] { return robot.IsDeath(); }, 120, "the robot drowned"));
    // Dying at the pond's edge or inside it ties the death to the water rather than to a hostile
    // met on the way.
    EXPECT_TRUE(AtPond(robot.Position()));
    ASSERT_TRUE(RunUntilShown(game, kLose, 200));
    EXPECT_TRUE(game.Logged("LevelEndedEvent 3: Failure"));
    // A lost attempt must leave the count as it was, so the same level is played again.
    EXPECT_EQ(Profile(game).CompletedLevels, kFirstMainLevel);
}

}  // namespace
}  // namespace PlayTest
