#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "engine/data/TypeRegistry.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationTypes.h"
#include "launcher/autoplay/NavigationRoute.h"
#include "tests/engine/navigation/NavTestLevel.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using Autoplay::NavigationRoute;

// A floor 20 x 20 with a 6 x 6 hole in the middle (water, a pit): a straight line from south to north
// falls into it.
class NavigationRouteTest : public TestSupport::RuntimeFixture {
protected:
    NavigationRouteTest() {
        Engine::RegisterNavigationTypes(Engine::TypeRegistry::Of(runtime));
        Engine::SceneObject& level = scene->CreateObject("Level");
        NavTest::AddFloor(level, 10.0f, 3.0f);
        level.AddComponent<Engine::NavMeshSurface>();
    }

    static bool InHole(const glm::vec3& point) {
        return std::abs(point.x) < 3.0f && std::abs(point.z) < 3.0f;
    }

    // Whether the walk from `from` through the corners ever steps into the hole.
    static bool CrossesHole(glm::vec3 from, const std::vector<glm::vec3>& corners) {
        for (const glm::vec3& corner : corners) {
            for (int step = 0; step <= 100; ++step) {
                if (InHole(from + (corner - from) * (static_cast<float>(step) / 100.0f))) {
                    return true;
                }
            }
            from = corner;
        }
        return false;
    }
};

TEST_F(NavigationRouteTest, GoesAroundWhatCannotBeWalked) {
    const glm::vec3 from{0.0f, 0.0f, -7.0f};
    const glm::vec3 to{0.5f, 0.0f, 7.0f};
    std::vector<glm::vec3> corners;
    ASSERT_TRUE(NavigationRoute::Plan(runtime, from, to, corners));
    ASSERT_GE(corners.size(), 2u) << "a straight line would cross the hole";
    EXPECT_FALSE(CrossesHole(from, corners));
    EXPECT_LT(glm::distance(corners.back(), to), 0.3f);
}

TEST_F(NavigationRouteTest, EndsAtTheReachablePointNearestToAGoalOffTheMesh) {
    const glm::vec3 from{0.0f, 0.0f, -7.0f};
    // The middle of the hole: the route ends on its rim, on the side the robot comes from or another.
    const glm::vec3 to{0.0f, 0.0f, 0.0f};
    std::vector<glm::vec3> corners;
    ASSERT_TRUE(NavigationRoute::Plan(runtime, from, to, corners));
    ASSERT_FALSE(corners.empty());
    EXPECT_FALSE(InHole(corners.back()));
    EXPECT_LT(glm::distance(corners.back(), to), 4.5f);
    EXPECT_FALSE(CrossesHole(from, corners));
}

TEST_F(NavigationRouteTest, GivesNoRouteFromOffEveryMesh) {
    std::vector<glm::vec3> corners{{1.0f, 2.0f, 3.0f}};
    EXPECT_FALSE(NavigationRoute::Plan(runtime, {0.0f, 0.0f, 50.0f}, {0.0f, 0.0f, 7.0f}, corners));
    EXPECT_TRUE(corners.empty());
    // Nor towards a goal far from any mesh.
    EXPECT_FALSE(NavigationRoute::Plan(runtime, {0.0f, 0.0f, -7.0f}, {0.0f, 0.0f, 80.0f}, corners));
}

}  // namespace
