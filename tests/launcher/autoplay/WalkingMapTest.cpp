#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "engine/data/TypeRegistry.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationTypes.h"
#include "launcher/autoplay/NavigationRoute.h"
#include "launcher/autoplay/WalkingMap.h"
#include "tests/engine/navigation/NavTestLevel.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using Autoplay::NavigationRoute;
using Autoplay::WalkingMap;

// A floor 20 x 20 whose middle, 6 x 6, is under water: the level's mesh walks through the water.
class WalkingMapTest : public TestSupport::RuntimeFixture {
protected:
    WalkingMapTest() {
        Engine::RegisterNavigationTypes(Engine::TypeRegistry::Of(runtime));
        NavTest::AddFloor(level, 10.0f);
        level.AddComponent<Engine::NavMeshSurface>();
    }

    // The ground distance from the point to the water's footprint (0 inside).
    float FromWater(const glm::vec3& point) const {
        const glm::vec2 d =
            glm::max(glm::abs(glm::vec2(point.x, point.z)) - glm::vec2(3.0f), glm::vec2(0.0f));
        return glm::length(d);
    }

    // The nearest the walk from `from` through the corners comes to the water.
    float Closest(glm::vec3 from, const std::vector<glm::vec3>& corners) const {
        float closest = FromWater(from);
        for (const glm::vec3& corner : corners) {
            for (int step = 0; step <= 200; ++step) {
                closest = std::min(closest,
                                   FromWater(from + (corner - from) * (static_cast<float>(step) / 200.0f)));
            }
            from = corner;
        }
        return closest;
    }

    Engine::SceneObject& level = scene->CreateObject("Level");
    const std::vector<Engine::Bounds> water{Engine::Bounds({0.0f, 0.5f, 0.0f}, {6.0f, 1.0f, 6.0f})};
};

TEST_F(WalkingMapTest, RoutesOnTheMapKeepTheRobotOutOfTheWater) {
    const glm::vec3 from{0.0f, 0.0f, -8.0f};
    const glm::vec3 to{0.0f, 0.0f, 8.0f};
    std::vector<glm::vec3> corners;
    ASSERT_TRUE(NavigationRoute::Plan(runtime, from, to, corners));
    EXPECT_EQ(Closest(from, corners), 0.0f) << "the level's own mesh leads through the water";

    const auto map = WalkingMap::Bake(runtime, level, water);
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(NavigationRoute::Plan(*map, from, to, corners));
    // Farther from the water than the level's agents keep from walls.
    EXPECT_GT(Closest(from, corners), 0.5f);
    EXPECT_LT(glm::distance(corners.back(), to), 0.3f);
}

TEST_F(WalkingMapTest, WithoutWaterTheMapIsTheLevelsGround) {
    const auto map = WalkingMap::Bake(runtime, level, {});
    ASSERT_NE(map, nullptr);
    std::vector<glm::vec3> corners;
    ASSERT_TRUE(NavigationRoute::Plan(*map, {0.0f, 0.0f, -8.0f}, {0.0f, 0.0f, 8.0f}, corners));
    EXPECT_EQ(corners.size(), 1u) << "a straight walk";
    // An object without a surface has no map.
    EXPECT_EQ(WalkingMap::Bake(runtime, scene->CreateObject("Bare"), {}), nullptr);
}

}  // namespace
