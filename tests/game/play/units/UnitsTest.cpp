// Collectable units in the shipped game: the spawner's first batch and its periodic spawns on the level's
// navigation mesh, collection by the robot with the flying copy, and the tiers the count unlocks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshWorld.h"
#include "game/play/level/ILevelManager.h"
#include "game/play/units/UnitFacade.h"
#include "game/play/units/UnitFlyFacade.h"
#include "tests/game/play/PlayFixture.h"

namespace PlayTest {
namespace {

using Kelvadon::Game::Units::UnitFacade;
using Kelvadon::Game::Units::UnitFlyFacade;

// The first main level: its units all come from the spawner (the tutorial places its own by hand).
constexpr int kSpawnedOnly = 2;

class UnitsTest : public PlayFixture {
protected:
    // The level's pooled members of type T that are out in play.
    template <class T>
    static std::vector<T*> Active(GameHarness& game, const char* group) {
        std::vector<T*> members;
        Engine::SceneObject* pool = Level(game)->GetSceneObject().Find(group);
        if (pool == nullptr) {
            ADD_FAILURE() << "the level has no " << group;
            return members;
        }
        for (T* member : pool->GetComponentsInChildren<T>(true)) {
            if (member->GetSceneObject().ActiveSelf()) {
                members.push_back(member);
            }
        }
        return members;
    }

    static int Spawned(GameHarness& game) {
        return static_cast<int>(Active<UnitFacade>(game, "Pool_Units").size());
    }

    // Sets the spawner of the level about to be created, then waits for that level.
    static void WithSpawner(GameHarness& game, float period, int starting, int max) {
        auto& data = Project(game).Resolve<Kelvadon::Core::LevelSystem::ILevelManager>().CurrentLevelData();
        data.UnitSpawner.SpawnPeriod = period;
        data.UnitSpawner.CountStartingUnits = starting;
        data.UnitSpawner.MaxUnits = max;
        ASSERT_TRUE(game.RunUntil([&] { return Level(game) != nullptr; }, 600, "the level"));
    }
};

struct SpawnCase {
    const char* Name;
    float Period;
    int Starting;
    int Max;
    // Pooled units out after each number of frames.
    std::vector<std::pair<int, int>> CountAfterFrames;
};

TEST_F(UnitsTest, TheSpawnerMakesItsFirstBatchThenOneEachPeriodBelowTheMaximum) {
    const std::vector<SpawnCase> cases = {
        {"one a half second up to five", 0.5f, 3, 5, {{0, 3}, {28, 3}, {33, 4}, {63, 5}, {180, 5}}},
        {"a first batch above the maximum", 0.5f, 7, 5, {{0, 7}, {120, 7}}},
        // The level's container ticks in the frame it was made, so the first spawn comes with the first
        // batch.
        {"a period of zero, one a frame", 0.0f, 1, 4, {{0, 2}, {1, 3}, {2, 4}, {30, 4}}},
    };
    for (const SpawnCase& c : cases) {
        SCOPED_TRACE(c.Name);
        GameHarness game(AcceptedEarlier(kSpawnedOnly));
        WithSpawner(game, c.Period, c.Starting, c.Max);
        int ran = 0;
        for (const auto& [frames, count] : c.CountAfterFrames) {
            game.Frames(frames - ran);
            ran = frames;
            EXPECT_EQ(Spawned(game), count) << "after " << frames << " frames";
            EXPECT_EQ(Units(game).Count(), count) << "every spawned unit is registered";
        }
        const auto& mesh = Engine::NavMeshWorld::Of(game.Runtime());
        for (UnitFacade* unit : Active<UnitFacade>(game, "Pool_Units")) {
            Engine::NavMeshHit hit;
            ASSERT_TRUE(mesh.SamplePosition(unit->Position(), 0.05f, hit)) << "a unit off the mesh";
            EXPECT_LT(glm::distance(hit.Position, unit->Position()), 0.05f);
        }
    }
}

TEST_F(UnitsTest, AFullLevelReplacesACollectedUnitInTheNextFrame) {
    GameHarness game(AcceptedEarlier(kSpawnedOnly));
    WithSpawner(game, 1.0f, 2, 2);
    game.Frames(180);  // the timer has long run out while the level was full
    ASSERT_EQ(Spawned(game), 2);
    Active<UnitFacade>(game, "Pool_Units").front()->Dispose();
    EXPECT_EQ(Spawned(game), 1);
    game.Frames(1);
    EXPECT_EQ(Spawned(game), 2) << "replaced at once";
    game.Frames(55);
    EXPECT_EQ(Spawned(game), 2) << "the timer was set back to its period, and the level is full again";
}

TEST_F(UnitsTest, TouchingAUnitCountsItOnceAndItsFlyingCopyLandsOnTheRobot) {
    // One unit short of the second tier (15).
    GameHarness game(AcceptedEarlier(kSpawnedOnly, 14));
    WithSpawner(game, 100.0f, 1, 0);
    StartPlay(game);
    auto& robot = Robot(game);
    ASSERT_EQ(robot.IndexOfLastUnlockedRobot(), 0);
    std::vector<UnitFacade*> units = Active<UnitFacade>(game, "Pool_Units");
    ASSERT_EQ(units.size(), 1u);
    UnitFacade& unit = *units.front();
    const glm::vec3 where = unit.Position();
    const int registered = Units(game).Count();
    int changes = 0;
    Units(game).CountChanged.SubscribeForever([&] { ++changes; });

    robot.SetPosition(where);
    ASSERT_TRUE(game.RunUntil([&] { return !unit.GetSceneObject().ActiveSelf(); }, 10, "the unit collected"));
    EXPECT_EQ(Profile(game).CollectedUnits(), 15)
        << "counted once, though two colliders of the robot touch it";
    EXPECT_EQ(Units(game).Count(), registered - 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(robot.IndexOfLastUnlockedRobot(), 1) << "the second tier unlocks at 15";

    std::vector<UnitFlyFacade*> flying = Active<UnitFlyFacade>(game, "Pool_FlyUnits");
    ASSERT_EQ(flying.size(), 1u);
    UnitFlyFacade& fly = *flying.front();
    EXPECT_LT(glm::distance(fly.GetTransform().Position(), where), 0.5f) << "it starts where the unit lay";
    // The robot walks away while the copy flies; the copy follows and lands after 1 / speed (2) seconds.
    game.SetJoystick({1.0f, 0.0f});
    int frames = 0;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            ++frames;
            return !fly.GetSceneObject().ActiveSelf();
        },
        60, "the flying unit back in its pool"));
    EXPECT_NEAR(frames / 60.0f, 0.5f, 0.05f);
    EXPECT_LT(glm::distance(fly.GetTransform().Position(), robot.GetTransform().Position()), 0.1f)
        << "it ends on the robot, wherever it has gone";
    EXPECT_EQ(Profile(game).CollectedUnits(), 15);
    EXPECT_EQ(game.LogText(Engine::LogLevel::Error), "");
}

}  // namespace
}  // namespace PlayTest
