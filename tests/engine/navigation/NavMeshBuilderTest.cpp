/*
 * Bakes a navigation mesh straight from vertex and triangle arrays, with no scene or runtime, and
 * samples a point just above it to see that the hit lands on the floor below.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include <gtest/gtest.h>

#include <vector>

namespace Engine {
namespace {

// Two triangles of a square floor at height 0 from -half to +half.
struct Soup {
    std::vector<glm::vec3> Vertices;
    std::vector<int> Triangles;

    void AddQuad(float x0, float z0, float x1, float z1, float y) {
        // Indices are relative to the vertices already present, so this must be read before the
        // insert.
        const int base = static_cast<int>(Vertices.size());
        Vertices.insert(Vertices.end(), {{x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}});
        // With x0 < x1 and z0 < z1, this winding makes both triangle normals point up, along +y.
        Triangles.insert(Triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
};

TEST(NavMeshBuilderTest, BakesFlatFloor) {
    Soup soup;
    soup.AddQuad(-10, -10, 10, 10, 0);
    auto data = NavMeshBuilder::Build(soup.Vertices, soup.Triangles, {});
    ASSERT_NE(data, nullptr);
    EXPECT_GT(data->PolygonCount(), 0);
    NavMeshHit hit;
    ASSERT_TRUE(data->SamplePosition({1, 0.5f, 2}, 1.0f, hit));
    EXPECT_NEAR(hit.Position.x, 1.0f, 1e-3f);
    // Height is only expected to be accurate to one cell, unlike x and z.
    EXPECT_NEAR(hit.Position.y, 0.0f, data->Settings().CellHeight);
    EXPECT_NEAR(hit.Position.z, 2.0f, 1e-3f);
}

}  // namespace
}  // namespace Engine
