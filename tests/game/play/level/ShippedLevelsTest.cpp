// Every shipped level as the game creates it: it loads cleanly, its finish zone is closed, its win condition
// has something to count, and whatever the player must reach (units, hostiles, the finish zone) lies on the
// navigation mesh, connected to the start and out of the water. Over the levels the units reach the tiers.

#include <gtest/gtest.h>

#include <DetourNavMeshQuery.h>

#include <string>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "game/app/levels/LevelsConfig.h"
#include "game/combat/enemy/EnemyFacade.h"
#include "game/combat/enemy/EnemyRegistry.h"
#include "game/combat/player/tiers/PlayerTierHandler.h"
#include "game/play/level/FinishFacade.h"
#include "game/play/level/WaterDamages.h"
#include "game/play/units/UnitFacade.h"
#include "tests/game/play/PlayFixture.h"

namespace PlayTest {
namespace {

using Kelvadon::Game::Level::WinConditions::WinConditionType;

// Whether a walk from `from` to `to` stays on one connected part of the mesh and ends within `reach` of `to`.
bool Connected(const Engine::NavMeshData& mesh, glm::vec3 from, glm::vec3 to, float reach = 0.75f) {
    // The search box reaches further up and down than sideways, so a position set somewhat above
    // or below the mesh can still find its polygon.
    const glm::vec3 extents(1.0f, 2.0f, 1.0f);
    dtPolyRef start = 0;
    dtPolyRef end = 0;
    glm::vec3 startPoint;
    glm::vec3 endPoint;
    float distance = 0.0f;
    // The second lookup overwrites distance, so reach is tested against the target alone; a start
    // that finds any polygon is accepted. With the default reach of 0.75, a target measured 0.9
    // from its nearest mesh point fails here although a polygon was found for it.
    if (!mesh.FindNearest(from, extents, start, startPoint, distance) ||
        !mesh.FindNearest(to, extents, end, endPoint, distance) || distance > reach) {
        return false;
    }
    auto& work = mesh.Work();
    int count = 0;
    const float a[3] = {startPoint.x, startPoint.y, startPoint.z};
    const float b[3] = {endPoint.x, endPoint.y, endPoint.z};
    const dtStatus status = mesh.Query().findPath(start, end, a, b, &mesh.Filter(), work.Path.data(), &count,
                                                  Engine::NavMeshData::MaxPathPolygons);
    // Detour also reports success for a partial path, which ends at the polygon nearest to a
    // target it cannot reach, so the status alone proves nothing. Only a path whose last polygon
    // is the target's own shows a connection. The count is tested first because count - 1 would
    // otherwise index before the start of the buffer.
    return !dtStatusFailed(status) && count > 0 && work.Path[static_cast<std::size_t>(count - 1)] == end;
}

class ShippedLevelsTest : public PlayFixture {
protected:
    // Collects the bounds of the colliders that sit on the same object as a WaterDamages
    // component; colliders on its children are not looked at.
    static std::vector<Engine::Bounds> Ponds(Engine::SceneObject& level) {
        std::vector<Engine::Bounds> ponds;
        for (auto* water : level.GetComponentsInChildren<Kelvadon::WaterDamages>(true)) {
            for (auto* collider : water->GetSceneObject().GetComponents<Engine::Collider>()) {
                ponds.push_back(collider->GetBounds());
            }
        }
        return ponds;
    }

    // Height is ignored, so a point above the water counts as wet, and so does one exactly on the
    // edge. For a pond from -3 to 3 on both axes, (3, 5, 0) is wet and (3.1, 0, 0) is dry.
    static bool Wet(const std::vector<Engine::Bounds>& ponds, glm::vec3 point) {
        for (const Engine::Bounds& pond : ponds) {
            const glm::vec3 min = pond.Min();
            const glm::vec3 max = pond.Max();
            if (point.x >= min.x && point.x <= max.x && point.z >= min.z && point.z <= max.z) {
                return true;
            }
        }
        return false;
    }
};

// Opens each level in a game of its own and reads it at the start popup, before play begins, so
// goals are judged where the level first puts them.
TEST_F(ShippedLevelsTest, EveryLevelCanBeWonOnFootAndKeepsItsGoalsOutOfTheWater) {
    int levels = 0;
    {
        // This game serves only to read the number of levels; the inner scope ends it before the
        // loop starts its own.
        GameHarness game(AcceptedEarlier());
        const auto& config = Project(game).Resolve<Kelvadon::Core::LevelSystem::LevelsConfig>();
        levels = static_cast<int>(config.Tutorial().size() + config.Main().size());
    }
    // Without a lower bound, an empty configuration would run the loop zero times and the test
    // would pass having checked nothing.
    ASSERT_GE(levels, 5);
    // The profile is given the number of levels already completed, which selects the level to
    // open: 0 opens level 1, and 2 opens level 3.
    for (int completed = 0; completed < levels; ++completed) {
        SCOPED_TRACE("level " + std::to_string(completed + 1));
        GameHarness game(AcceptedEarlier(completed));
        ASSERT_TRUE(RunUntilShown(game, kStart));
        Engine::SceneObject& level = Level(game)->GetSceneObject();
        const auto& data = Level(game)->LevelData();
        const auto* surface = level.GetComponent<Engine::NavMeshSurface>();
        ASSERT_NE(surface->Data(), nullptr);
        const Engine::NavMeshData& mesh = *surface->Data();
        const std::vector<Engine::Bounds> ponds = Ponds(level);

        auto* finish = level.GetComponentsInChildren<Kelvadon::Game::Level::FinishFacade>(true).front();
        EXPECT_FALSE(finish->IsOpen()) << "the zone opens only when the level is cleared";
        const glm::vec3 start = Robot(game).Position();
        const glm::vec3 end = finish->EndPoint()->Position();
        EXPECT_TRUE(Connected(mesh, start, end)) << "the end point is reachable from the start";
        EXPECT_FALSE(Wet(ponds, start));
        EXPECT_FALSE(Wet(ponds, end));

        // Only what the win condition counts becomes a goal, so hostiles in a collect-all level
        // are not checked for reachability.
        std::vector<glm::vec3> goals;
        if (data.WinConditionType == WinConditionType::CollectAll) {
            ASSERT_GT(Units(game).Count(), 0) << "a collect-all level needs units";
            for (auto* unit : Units(game).Obj()) {
                goals.push_back(unit->Position());
            }
        } else {
            auto& hostiles = GameContainer(game).Resolve<Kelvadon::Game::Enemy::EnemyRegistry>();
            ASSERT_GT(hostiles.Count(), 0) << "a kill-all level needs hostiles";
            for (auto* hostile : hostiles.Obj()) {
                // The position comes from the collider's transform, so a hostile is judged where
                // it can be hit.
                goals.push_back(hostile->Collider()->GetTransform().Position());
            }
        }
        for (const glm::vec3& goal : goals) {
            // Goals get twice the default reach: one measured 1.2 from the mesh passes here, while
            // the end point above, held to 0.75, would fail at that distance.
            EXPECT_TRUE(Connected(mesh, start, goal, 1.5f))
                << "a goal at " << goal.x << ", " << goal.z << " cannot be reached";
            EXPECT_FALSE(Wet(ponds, goal)) << "a goal at " << goal.x << ", " << goal.z << " lies in water";
        }
        EXPECT_EQ(game.LogText(Engine::LogLevel::Error), "");
    }
}

// Adds up guaranteed units over the levels in order and compares the running total with the unlock
// counts at three moments: after the tutorial, after the first main level and after the last one.
TEST_F(ShippedLevelsTest, TheCollectAllLevelsAloneReachTheSecondAndThirdTiersWithinTheMainLevels) {
    GameHarness game(AcceptedEarlier());
    ASSERT_TRUE(RunUntilShown(game, kStart));
    const auto& config = Project(game).Resolve<Kelvadon::Core::LevelSystem::LevelsConfig>();
    const auto& tiers =
        GameContainer(game).Resolve<Kelvadon::Game::Player::Tiers::PlayerTierHandler::Settings>();
    // Indices 1 and 2 are read below, so fewer than three tiers must stop the test here.
    ASSERT_GE(tiers.Tiers.size(), 3u);
    auto& database = Engine::AssetDatabase::Of(game.Runtime());
    // Units a player cannot help collecting: those of the collect-all levels, placed by hand or made by the
    // spawner at the start (these levels make no more).
    const auto certain = [&](const Kelvadon::Core::LevelSystem::LevelData& level) {
        if (level.WinConditionType != WinConditionType::CollectAll) {
            return 0;
        }
        // This has to be an EXPECT: the lambda returns an int, and a failing ASSERT returns
        // without a value. The maximum matters because a positive one lets the spawner replace
        // collected units, and the sum below would then no longer be the level's whole supply.
        EXPECT_LE(level.UnitSpawner.MaxUnits, 0) << level.Id() << ": collected units must not come back";
        // The template is inspected as an asset, so hand-placed units are counted without starting
        // the level. Three placed units and four starting ones give 7.
        const Engine::SceneObject& root = database.LoadTemplate(level.Template.AssetGuid());
        const auto placed = root.GetComponentsInChildren<Kelvadon::Game::Units::UnitFacade>(true).size();
        return level.UnitSpawner.CountStartingUnits + static_cast<int>(placed);
    };
    int collected = 0;
    for (const auto* level : config.Tutorial()) {
        collected += certain(*level);
    }
    const int tutorial = collected;
    // Holds running totals, not amounts per level, and starts from the tutorial's sum. A tutorial
    // total of 6 followed by main levels worth 10, 0 and 12 gives 16, 16 and 28.
    std::vector<int> afterMain;
    for (const auto* level : config.Main()) {
        collected += certain(*level);
        afterMain.push_back(collected);
    }
    ASSERT_FALSE(afterMain.empty());
    // Tiers[1] is the second tier. With an unlock count of 15, the tutorial may give at most 14
    // units and the total after the first main level must be 15 or more.
    EXPECT_LT(tutorial, tiers.Tiers[1]->UnitCountForUnlock) << "the tutorial alone unlocks nothing";
    EXPECT_GE(afterMain.front(), tiers.Tiers[1]->UnitCountForUnlock)
        << "the second tier in the first main level";
    EXPECT_GE(afterMain.back(), tiers.Tiers[2]->UnitCountForUnlock)
        << "the third tier within the main levels";
}

}  // namespace
}  // namespace PlayTest
