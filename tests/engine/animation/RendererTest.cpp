/*
 * Checks two renderer behaviours inside a running scene: how materials are shared or made private,
 * and how a trail collects points. A renderer keeps the shared material it was given and hands out
 * an instance of its own through GetMaterial, so edits stay local to it. A trail samples its
 * object's position as frames pass and drops points by age.
 */
#include "engine/animation/Renderer.h"

#include <gtest/gtest.h>

#include "engine/animation/AnimationTypes.h"
#include "engine/animation/TrailRenderer.h"
#include "engine/core/SceneObject.h"
#include "tests/support/RuntimeFixture.h"

namespace Engine {
namespace {

class RendererTest : public TestSupport::RuntimeFixture {
protected:
    // The test framework builds a new fixture for each test, so the animation types are registered
    // with that test's runtime before it creates any objects.
    RendererTest() { RegisterAnimationTypes(TypeRegistry::Of(runtime)); }
};

TEST_F(RendererTest, EachRendererChangesOnlyItsOwnMaterialInstance) {
    Material shared("Metal");
    const std::int32_t baseColor = Material::PropertyToId("_BaseColor");
    // Property ids are plain name hashes, so an id made either way addresses the same colour.
    EXPECT_EQ(baseColor, HashName("_BaseColor"));
    shared.SetColor(baseColor, Color(0.2f, 0.2f, 0.2f, 1.0f));

    SceneObject& gun = scene->CreateObject("Gun");
    MeshRenderer& a = gun.AddComponent<MeshRenderer>();
    MeshRenderer& b = gun.CreateChild("Barrel").AddComponent<MeshRenderer>();
    a.SetSharedMaterial(&shared);
    b.SetSharedMaterial(&shared);

    // Asking for the material gives this renderer its own instance; the shared one and the other
    // renderer keep the grey of 0.2.
    a.GetMaterial().SetColor(baseColor, Color::Red());
    EXPECT_EQ(a.GetMaterial().MainColor(), Color::Red());
    EXPECT_EQ(b.GetMaterial().MainColor(), Color(0.2f, 0.2f, 0.2f, 1.0f));
    EXPECT_EQ(shared.GetColor(baseColor), Color(0.2f, 0.2f, 0.2f, 1.0f));
    EXPECT_EQ(a.SharedMaterial(), &shared);

    // The source is red by now, which is what makes the clone's grey prove that the private
    // instance was not copied.
    SceneObject& copy = Instantiate(gun, nullptr);
    MeshRenderer* cloned = copy.GetComponent<MeshRenderer>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->SharedMaterial(), &shared);
    EXPECT_EQ(cloned->GetMaterial().GetColor(baseColor), Color(0.2f, 0.2f, 0.2f, 1.0f))
        << "a clone carries the designer's material, not the source's own instance";
    cloned->GetMaterial().SetMainColor(Color::Black());
    EXPECT_EQ(a.GetMaterial().MainColor(), Color::Red()) << "the clone has an instance of its own";

    // Replacing the shared material also drops the red instance made from the old one.
    a.SetSharedMaterial(nullptr);
    EXPECT_EQ(a.GetMaterial().MainColor(), Color::White()) << "a default material, opaque white";
}

TEST_F(RendererTest, ATrailRecordsWhereItsObjectWentForgetsOldPointsAndClears) {
    SceneObject& bullet = scene->CreateObject("Bullet");
    TrailRenderer& trail = bullet.AddComponent<TrailRenderer>();
    trail.SetTime(0.25f);
    // After three frames the points are 0.2, 0.1 and 0 s old, all within the 0.25 s limit.
    for (int i = 1; i <= 3; ++i) {
        bullet.GetTransform().SetPosition({static_cast<float>(i), 0.0f, 0.0f});
        Frames(1, 0.1f);
    }
    ASSERT_EQ(trail.PositionCount(), 3);
    EXPECT_EQ(trail.GetPosition(0), glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(trail.GetPosition(2), glm::vec3(3.0f, 0.0f, 0.0f));
    // The object does not move in this frame, so no point is added: the one at x = 1 expires and
    // two remain.
    Frames(1, 0.1f);
    EXPECT_EQ(trail.PositionCount(), 2) << "the point of 0.3 s ago is older than the trail's time";

    trail.Clear();
    EXPECT_EQ(trail.PositionCount(), 0);
    // The jump after clearing yields a single point at the new place, so no segment joins it to
    // the old path.
    bullet.GetTransform().SetPosition({50.0f, 0.0f, 0.0f});
    Frames(1, 0.1f);
    ASSERT_EQ(trail.PositionCount(), 1);
    EXPECT_EQ(trail.GetPosition(0), glm::vec3(50.0f, 0.0f, 0.0f));
}

}  // namespace
}  // namespace Engine
