#include <gtest/gtest.h>

#include "engine/core/MathUtil.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavMeshWorld.h"
#include "tests/engine/navigation/NavTestLevel.h"
#include "tests/support/RuntimeFixture.h"

namespace Engine {
namespace {

using NavMeshSurfaceTest = TestSupport::RuntimeFixture;

bool OnMesh(const glm::vec3& point) {
    NavMeshHit hit;
    return NavMesh::SamplePosition(point, 0.3f, hit);
}

void ExpectVec(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(NavMeshSurfaceTest, BakesTheActiveSourcesOfItsSubtreeInWorldSpace) {
    // The level root sits at (100, 0, 0) turned 90 degrees about y; its children are placed in its space.
    SceneObject& level = scene->CreateObject("Level");
    level.GetTransform().SetPosition({100.0f, 0.0f, 0.0f});
    level.GetTransform().SetRotation(EulerToQuat({0.0f, 90.0f, 0.0f}));
    NavTest::AddBox(level, "Floor", {-5.0f, -0.2f, -2.0f}, {5.0f, 0.0f, 2.0f});
    // A platform two levels down, scaled by its parent: local 2 x 0.1 x 2 becomes 4 x 0.2 x 4, top at 1.
    SceneObject& group = level.CreateChild("Group");
    group.GetTransform().SetLocalPosition({0.0f, 0.0f, 10.0f});
    group.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    NavTest::AddBox(group, "Platform", {-1.0f, 0.4f, -1.0f}, {1.0f, 0.5f, 1.0f});
    SceneObject& hidden = NavTest::AddBox(level, "Hidden", {-5.0f, -0.2f, 20.0f}, {5.0f, 0.0f, 24.0f});
    hidden.SetActive(false);
    // Outside the subtree.
    SceneObject& elsewhere = scene->CreateObject("Elsewhere");
    NavTest::AddBox(elsewhere, "Floor", {-5.0f, -0.2f, -5.0f}, {5.0f, 0.0f, 5.0f});

    const NavMeshSurface& surface = level.AddComponent<NavMeshSurface>();
    ASSERT_NE(surface.Data(), nullptr);

    // Local +z is world +x, local +x is world -z.
    EXPECT_TRUE(OnMesh({100.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(OnMesh({101.0f, 0.0f, -4.0f}));
    EXPECT_FALSE(OnMesh({104.0f, 0.0f, 0.5f})) << "the floor must be turned with its parent";
    EXPECT_TRUE(OnMesh({110.0f, 1.0f, 1.0f})) << "scaled platform";
    EXPECT_FALSE(OnMesh({122.0f, 0.0f, 0.0f})) << "inactive source";
    EXPECT_FALSE(OnMesh({0.0f, 0.0f, 0.0f})) << "source outside the subtree";

    // The recorded bounds are those of the baked geometry, in world space.
    const Bounds bounds = surface.Data()->SourceBounds();
    ExpectVec(bounds.Min(), {98.0f, -0.2f, -5.0f}, 1e-4f);
    ExpectVec(bounds.Max(), {112.0f, 1.0f, 5.0f}, 1e-4f);
}

TEST_F(NavMeshSurfaceTest, CloneOfTemplateBakesItsOwnMesh) {
    auto prototype = SceneObject::CreateDetached(runtime, "LevelTemplate");
    NavTest::AddFloor(*prototype, 4.0f);
    NavMeshBuildSettings settings;
    settings.AgentRadius = 0.25f;
    prototype->AddComponent<NavMeshSurface>().SetSettings(settings);
    EXPECT_TRUE(NavMeshWorld::Of(runtime).Meshes().empty()) << "a template is never baked";

    SceneObject& first = Instantiate(*prototype, *scene);
    SceneObject& second = Instantiate(*prototype, *scene);
    second.GetTransform().SetPosition({30.0f, 0.0f, 0.0f});
    // The second clone was baked where it was built, at the origin; moving it later does not move its mesh.
    const NavMeshSurface* a = first.GetComponent<NavMeshSurface>();
    const NavMeshSurface* b = second.GetComponent<NavMeshSurface>();
    ASSERT_NE(a->Data(), nullptr);
    ASSERT_NE(b->Data(), nullptr);
    EXPECT_NE(a->Data(), b->Data());
    EXPECT_EQ(b->Settings().AgentRadius, 0.25f);
    EXPECT_EQ(NavMeshWorld::Of(runtime).Meshes().size(), 2u);
    EXPECT_FALSE(OnMesh({30.0f, 0.0f, 0.0f}));
}

TEST_F(NavMeshSurfaceTest, ALaterCopyOfUnchangedGeometryReusesTheBakeInsteadOfBakingAgain) {
    auto prototype = SceneObject::CreateDetached(runtime, "LevelTemplate");
    NavTest::AddFloor(*prototype, 4.0f);
    prototype->AddComponent<NavMeshSurface>();

    SceneObject& first = Instantiate(*prototype, *scene);
    std::shared_ptr<const NavMeshData> baked = first.GetComponent<NavMeshSurface>()->Data();
    ASSERT_NE(baked, nullptr);
    Destroy(first);
    Frames(1);
    EXPECT_TRUE(NavMeshWorld::Of(runtime).Meshes().empty());

    // The level is loaded again where it was: the same mesh, no second bake, and it is walkable again.
    SceneObject& again = Instantiate(*prototype, *scene);
    const NavMeshSurface& surface = *again.GetComponent<NavMeshSurface>();
    EXPECT_EQ(surface.Data(), baked);
    EXPECT_EQ(surface.BakeCount(), 1);
    EXPECT_TRUE(OnMesh({1.0f, 0.0f, 1.0f}));
    Destroy(again);
    Frames(1);

    // Geometry that differs (the copy is built elsewhere) is baked anew.
    SceneObject& holder = scene->CreateObject("Holder");
    holder.GetTransform().SetPosition({50.0f, 0.0f, 0.0f});
    SceneObject& moved = Instantiate(*prototype, &holder);
    EXPECT_NE(moved.GetComponent<NavMeshSurface>()->Data(), baked);
    EXPECT_EQ(moved.GetComponent<NavMeshSurface>()->BakeCount(), 2);
    EXPECT_TRUE(OnMesh({51.0f, 0.0f, 1.0f}));
}

TEST_F(NavMeshSurfaceTest, FailedBakeLogsAndLeavesNoData) {
    struct Case {
        const char* Name;
        bool WithFloor;
        float CellSize;
        const char* Message;
    };
    const Case cases[] = {
        {"Empty", false, 0.125f, "no active NavMeshSource"},
        {"BadCells", true, 0.0f, "CellSize must be > 0"},
        {"Narrow", true, 0.125f, "no walkable surface"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        log->Clear();
        auto prototype = SceneObject::CreateDetached(runtime, c.Name);
        if (c.WithFloor) {
            // The narrow beam is thinner than an agent: nothing survives the erosion by its radius.
            const float half = std::string(c.Name) == "Narrow" ? 0.3f : 4.0f;
            NavTest::AddBox(*prototype, "Beam", {-half, -0.2f, -4.0f}, {half, 0.0f, 4.0f});
        }
        NavMeshBuildSettings settings;
        settings.CellSize = c.CellSize;
        prototype->AddComponent<NavMeshSurface>().SetSettings(settings);

        SceneObject& level = Instantiate(*prototype, *scene);
        EXPECT_EQ(level.GetComponent<NavMeshSurface>()->Data(), nullptr);
        ASSERT_EQ(log->Count(LogLevel::Error), 1u);
        const std::string& line = log->Lines().back().Text;
        EXPECT_NE(line.find(std::string("'") + c.Name + "(Clone)'"), std::string::npos) << line;
        EXPECT_NE(line.find(c.Message), std::string::npos) << line;
    }
    EXPECT_TRUE(NavMeshWorld::Of(runtime).Meshes().empty());
}

}  // namespace
}  // namespace Engine
