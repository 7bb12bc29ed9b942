#include <gtest/gtest.h>

#include <cmath>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavMeshWorld.h"
#include "tests/engine/navigation/NavTestLevel.h"
#include "tests/support/RuntimeFixture.h"

namespace Engine {
namespace {

class NavMeshSampleTest : public TestSupport::RuntimeFixture {
protected:
    // A level whose floor lies at height 0 over [-10, 10]^2, with a 4 x 4 hole in the middle when asked.
    const NavMeshSurface& MakeLevel(float hole) {
        SceneObject& level = scene->CreateObject("Level");
        NavTest::AddFloor(level, 10.0f, hole);
        const NavMeshSurface& surface = level.AddComponent<NavMeshSurface>();
        EXPECT_NE(surface.Data(), nullptr) << "bake failed";
        return surface;
    }
};

struct SampleCase {
    glm::vec3 Point;
    float MaxDistance;
    bool Found;
    float ExpectedX;  // NaN: the walkable outer edge at x = 10, eroded by the agent radius
};

TEST_F(NavMeshSampleTest, FlatMeshAtHeightZero) {
    const NavMeshSurface& surface = MakeLevel(0.0f);
    const NavMeshBuildSettings& settings = surface.Settings();
    const float edge = std::nanf("");
    const SampleCase cases[] = {
        {{3.0f, 0.0f, -2.0f}, 1.0f, true, 3.0f},    // on the mesh
        {{3.0f, 0.8f, -2.0f}, 1.0f, true, 3.0f},    // above it, within reach
        {{3.0f, -0.6f, -2.0f}, 1.0f, true, 3.0f},   // below it, within reach
        {{3.0f, 1.5f, -2.0f}, 1.0f, false, 0.0f},   // above it, out of reach
        {{10.2f, 0.0f, -2.0f}, 1.0f, true, edge},   // beside the outer edge
        {{12.0f, 0.0f, -2.0f}, 1.0f, false, 0.0f},  // far beside it
        {{12.0f, 0.0f, -2.0f}, 4.0f, true, edge},   // the same, with a longer reach
    };
    for (const SampleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "point (" << c.Point.x << ", " << c.Point.y << ", " << c.Point.z
                                        << ") within " << c.MaxDistance);
        NavMeshHit hit;
        hit.Position = {99.0f, 99.0f, 99.0f};
        ASSERT_EQ(NavMesh::SamplePosition(c.Point, c.MaxDistance, hit), c.Found);
        if (!c.Found) {
            EXPECT_EQ(hit.Position, glm::vec3(99.0f)) << "a miss must leave the hit untouched";
            continue;
        }
        if (std::isnan(c.ExpectedX)) {
            EXPECT_LE(hit.Position.x, 10.0f - settings.AgentRadius + 1e-3f);
            EXPECT_GE(hit.Position.x, 10.0f - settings.AgentRadius - settings.CellSize - 1e-3f);
        } else {
            EXPECT_NEAR(hit.Position.x, c.ExpectedX, 1e-3f);
        }
        EXPECT_NEAR(hit.Position.y, 0.0f, 0.1f * settings.CellHeight);
        EXPECT_NEAR(hit.Position.z, -2.0f, 1e-3f);
        EXPECT_NEAR(hit.Distance, glm::distance(c.Point, hit.Position), 1e-4f);
        EXPECT_LE(hit.Distance, c.MaxDistance + 1e-6f);
    }
}

TEST_F(NavMeshSampleTest, PointInHoleFindsNearestEdge) {
    const NavMeshSurface& surface = MakeLevel(2.0f);
    const NavMeshBuildSettings& settings = surface.Settings();
    // The walkable edge lies the agent radius (rounded out to whole cells) beyond the hole's edge at x = 2.
    const float edgeMin = 2.0f + settings.AgentRadius;
    const float edgeMax = edgeMin + settings.CellSize + 1e-3f;

    NavMeshHit hit;
    const glm::vec3 nearEdge(1.8f, 0.0f, 0.0f);
    ASSERT_TRUE(NavMesh::SamplePosition(nearEdge, 1.0f, hit));
    EXPECT_GE(hit.Position.x, edgeMin);
    EXPECT_LE(hit.Position.x, edgeMax);
    EXPECT_NEAR(hit.Position.y, 0.0f, settings.CellHeight);
    EXPECT_NEAR(hit.Position.z, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.Distance, hit.Position.x - nearEdge.x, 1e-3f);

    // Mirrored on the other side of the hole and across it in z.
    ASSERT_TRUE(NavMesh::SamplePosition({0.0f, 0.0f, -1.8f}, 1.0f, hit));
    EXPECT_LE(hit.Position.z, -edgeMin);
    EXPECT_GE(hit.Position.z, -edgeMax);
    EXPECT_NEAR(hit.Position.x, 0.0f, 1e-3f);

    // The middle of the hole is more than 1 from any edge.
    EXPECT_FALSE(NavMesh::SamplePosition({0.0f, 0.0f, 0.0f}, 1.0f, hit));
    EXPECT_FALSE(NavMesh::SamplePosition({1.4f, 0.0f, 0.0f}, 1.0f, hit));
}

TEST_F(NavMeshSampleTest, QueriesSpanEveryLoadedSurface) {
    MakeLevel(0.0f);
    SceneObject& island = scene->CreateObject("Island");
    island.GetTransform().SetPosition({50.0f, 3.0f, 0.0f});
    NavTest::AddFloor(island, 5.0f);
    NavMeshSurface& second = island.AddComponent<NavMeshSurface>();
    ASSERT_NE(second.Data(), nullptr);

    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({0.0f, 0.0f, 0.0f}, 1.0f, hit));
    EXPECT_NEAR(hit.Position.y, 0.0f, 0.05f);
    ASSERT_TRUE(NavMesh::SamplePosition({51.0f, 3.5f, 1.0f}, 1.0f, hit));
    EXPECT_NEAR(hit.Position.y, 3.0f, 0.05f);
    EXPECT_NEAR(hit.Position.x, 51.0f, 1e-3f);

    // A disabled surface leaves the world; enabled again, it is back.
    second.SetEnabled(false);
    EXPECT_FALSE(NavMesh::SamplePosition({51.0f, 3.5f, 1.0f}, 1.0f, hit));
    EXPECT_TRUE(NavMesh::SamplePosition({0.0f, 0.0f, 0.0f}, 1.0f, hit));
    second.SetEnabled(true);
    EXPECT_TRUE(NavMesh::SamplePosition({51.0f, 3.5f, 1.0f}, 1.0f, hit));

    // Destroyed with its object, it is gone after the frame.
    Destroy(island);
    Frames(1);
    EXPECT_FALSE(NavMesh::SamplePosition({51.0f, 3.5f, 1.0f}, 1.0f, hit));
    EXPECT_EQ(NavMeshWorld::Of(runtime).Meshes().size(), 1u);
}

}  // namespace
}  // namespace Engine
