/*
 * Tests the world's queries: overlaps, rays, sphere casts and rays from the screen. Each test
 * places a few named colliders, queries them through a layer mask and checks which are reported
 * and at what distance. Most results go into arrays supplied by the caller, and the returned count
 * says how many front entries are valid. No order within those arrays is assumed, so results are
 * sorted or compared as sets. Raycasts that fill a single hit report the nearest collider.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "engine/core/Camera.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace PhysicsTests {
namespace {

using Engine::Collider;
using Engine::LayerMask;
using Engine::RaycastHit;

constexpr float kInfinity = std::numeric_limits<float>::infinity();

class PhysicsQueryTest : public PhysicsScene {};

TEST_F(PhysicsQueryTest, OverlapIsTruncatedToTheArrayAndLeavesTheRestAlone) {
    // Lays out a grid of 6 by 5 spheres, x from 0 to 5 and z from 0 to 4, so s1 and s6 are the
    // direct neighbours of s0.
    for (int i = 0; i < 30; ++i) {
        Sphere("s" + std::to_string(i), glm::vec3(static_cast<float>(i % 6), 0, static_cast<float>(i / 6)),
               0.2f);
    }
    std::array<Collider*, 25> buffer{};
    // All 30 are in reach, but the count is limited to the 25 slots; it does not tell how many
    // were left out.
    EXPECT_EQ(World().OverlapSphere(glm::vec3(2.5f, 0, 2), 10.0f, LayerMask::Everything(), buffer), 25);
    for (Collider* collider : buffer) {
        ASSERT_NE(collider, nullptr);
        // Each reported collider must fill one slot only; a duplicate would hide a missing one
        // behind a correct count.
        EXPECT_EQ(std::count(buffer.begin(), buffer.end(), collider), 1);
    }
    std::array<Collider*, 40> large{};
    EXPECT_EQ(World().OverlapSphere(glm::vec3(2.5f, 0, 2), 10.0f, LayerMask::Everything(), large), 30);

    // A smaller result overwrites only the front of the buffer.
    const std::array<Collider*, 25> before = buffer;
    // With the spheres' own radius of 0.2 the reach is 1.25: s0, s1 and s6 are at most 1 away,
    // while the diagonal s7 at about 1.41 is not.
    ASSERT_EQ(World().OverlapSphere(glm::vec3(0, 0, 0), 1.05f, LayerMask::Everything(), buffer), 3);
    for (int i = 0; i < 3; ++i) {
        const std::string name = buffer[static_cast<std::size_t>(i)]->GetSceneObject().Name();
        EXPECT_TRUE(name == "s0" || name == "s1" || name == "s6") << name;
    }
    EXPECT_TRUE(std::equal(buffer.begin() + 3, buffer.end(), before.begin() + 3));
    // A buffer without room is allowed and gives 0, even though there are colliders in range.
    EXPECT_EQ(
        World().OverlapSphere(glm::vec3(2.5f, 0, 2), 10.0f, LayerMask::Everything(), std::span<Collider*>()),
        0);
}

struct MaskCase {
    const char* Name;
    LayerMask Layers;
    bool QueriesHitTriggers;
    std::vector<std::string> Expected;  // in z order

    // Lets GoogleTest print the case by its name in its messages instead of dumping the struct's
    // bytes.
    friend void PrintTo(const MaskCase& value, std::ostream* out) { *out << value.Name; }
};

// The same body runs once per MaskCase, so a new mask or trigger combination needs only another
// entry in the list below.
class PhysicsMaskTest : public PhysicsScene, public ::testing::WithParamInterface<MaskCase> {};

// Along +z: a solid on layer 3 (z 5), a trigger on layer 5 (z 8), a solid on layer 5 (z 11).
TEST_P(PhysicsMaskTest, EveryQuerySeesOnlyTheMasksLayersAndTriggersWhenTheSettingSaysSo) {
    const MaskCase& param = GetParam();
    Box("solid3", glm::vec3(0, 0, 5), glm::vec3(1), 3);
    Box("trigger5", glm::vec3(0, 0, 8), glm::vec3(1), 5, true);
    Box("solid5", glm::vec3(0, 0, 11), glm::vec3(1), 5);
    Engine::PhysicsProjectSettings settings;
    settings.QueriesHitTriggers = param.QueriesHitTriggers;
    World().SetSettings(settings);

    // Orders names by their last character, the layer digit, then alphabetically. Both sides go
    // through it because overlaps come in no particular order. Names must not be empty, since
    // back() is called on them.
    auto sorted = [](std::vector<std::string> names) {
        std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
            return a.back() == b.back() ? a < b : a.back() < b.back();
        });
        return names;
    };
    std::array<Collider*, 8> colliders{};
    // Reaches from z 4.4 to 11.6 and so touches all three boxes; only the mask and the trigger
    // setting can leave one out.
    const int overlaps = World().OverlapSphere(glm::vec3(0, 0, 8), 3.6f, param.Layers, colliders);
    std::vector<std::string> overlapNames;
    for (int i = 0; i < overlaps; ++i) {
        overlapNames.push_back(colliders[static_cast<std::size_t>(i)]->GetSceneObject().Name());
    }
    std::array<RaycastHit, 8> hits{};
    const int rays = World().Raycast(glm::vec3(0), glm::vec3(0, 0, 1), 20.0f, param.Layers, hits);
    std::vector<std::pair<float, std::string>> rayNames;
    for (int i = 0; i < rays; ++i) {
        rayNames.emplace_back(hits[static_cast<std::size_t>(i)].Distance,
                              hits[static_cast<std::size_t>(i)].Collider->GetSceneObject().Name());
    }
    // Pairs compare by distance first, which brings the hits into the z order that Expected uses.
    std::sort(rayNames.begin(), rayNames.end());
    // Overwrites hits, which is fine here because the ray's names and distances have been copied
    // out already.
    const int casts = World().SphereCast(glm::vec3(0), 0.3f, glm::vec3(0, 0, 1), 20.0f, param.Layers, hits);

    std::vector<std::string> expected = param.Expected;
    EXPECT_EQ(sorted(overlapNames), sorted(expected));
    ASSERT_EQ(rayNames.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(rayNames[i].second, expected[i]);
    }
    EXPECT_EQ(casts, static_cast<int>(expected.size()));

    RaycastHit nearest;
    // An infinite distance must be accepted, and the call returns false when the mask lets nothing
    // through.
    EXPECT_EQ(World().Raycast(glm::vec3(0), glm::vec3(0, 0, 1), kInfinity, param.Layers, nearest),
              !expected.empty());
    if (!expected.empty()) {
        EXPECT_EQ(nearest.Collider->GetSceneObject().Name(), expected.front());
    }
}

// The last two cases approach an empty result from both sides: a mask with every bit except 3 and
// 5, and a default mask that holds no layer. The lambda turns the names into test names, so they
// must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsMaskTest,
    ::testing::Values(MaskCase{"Everything", LayerMask::Everything(), true, {"solid3", "trigger5", "solid5"}},
                      MaskCase{"EverythingButTriggers", LayerMask::Everything(), false, {"solid3", "solid5"}},
                      MaskCase{"LayerThree", LayerMask::FromLayer(3), true, {"solid3"}},
                      MaskCase{"LayerFive", LayerMask::FromLayer(5), true, {"trigger5", "solid5"}},
                      MaskCase{"LayerFiveNoTriggers", LayerMask::FromLayer(5), false, {"solid5"}},
                      MaskCase{"OtherLayers", LayerMask(~((1u << 3) | (1u << 5))), true, {}},
                      MaskCase{"Nothing", LayerMask(), true, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PhysicsQueryTest, SphereCastStopsAtItsDistanceAndMissesWhatLiesBeyond) {
    Box("near", glm::vec3(0, 0, 5), glm::vec3(4, 4, 1));
    Box("far", glm::vec3(3, 0, 9), glm::vec3(1, 1, 1));
    std::array<RaycastHit, 4> hits{};
    // The direction has length 2 on purpose: the distance is in world units regardless. The sphere
    // touches the face at 4.5 after travelling 4.0, so 3.9 falls short; scaled by the direction it
    // would be 7.8 and hit.
    EXPECT_EQ(World().SphereCast(glm::vec3(0), 0.5f, glm::vec3(0, 0, 2), 3.9f, LayerMask::Everything(), hits),
              0);

    ASSERT_EQ(World().SphereCast(glm::vec3(0), 0.5f, glm::vec3(0, 0, 2), 4.1f, LayerMask::Everything(), hits),
              1);
    EXPECT_EQ(hits[0].Collider->GetSceneObject().Name(), "near");
    // Distance is how far the sphere's centre travelled, whereas Point lies on the surface that
    // was touched, one radius further on.
    EXPECT_NEAR(hits[0].Distance, 4.0f, 0.02f);
    EXPECT_NEAR(hits[0].Point.z, 4.5f, 0.02f);
    EXPECT_NEAR(hits[0].Normal.z, -1.0f, 1e-3f);

    // Towards the far box, past the near one's edge: stopping short of it misses it.
    const glm::vec3 towardsFar = glm::normalize(glm::vec3(3, 0, 9) - glm::vec3(2.6f, 0, 0));
    // The near box ends at x = 2 and the sphere stays beyond 2.5, so it slips past. It meets the
    // far box's face at z = 8.5 after about 8.41 units, between the two distances tried.
    EXPECT_EQ(
        World().SphereCast(glm::vec3(2.6f, 0, 0), 0.1f, towardsFar, 8.0f, LayerMask::Everything(), hits), 0);
    EXPECT_EQ(
        World().SphereCast(glm::vec3(2.6f, 0, 0), 0.1f, towardsFar, 9.0f, LayerMask::Everything(), hits), 1);
}

TEST_F(PhysicsQueryTest, CollidersFollowTheirTransformWithScaleAfterTheNextStep) {
    Engine::SceneObject& parent = Object("parent", glm::vec3(10, 0, 0));
    parent.GetTransform().SetLocalScale(glm::vec3(2, 1, 3));
    Engine::SceneObject& child = parent.CreateChild("child");
    auto& box = child.AddComponent<Engine::BoxCollider>();
    // The offset is in local space, so the parent's z scale of 3 moves the centre to 3 and
    // stretches the half size from 0.5 to 1.5.
    box.SetCenter(glm::vec3(0, 0, 1));

    const Engine::Bounds bounds = box.GetBounds();
    EXPECT_NEAR(bounds.Center.z, 3.0f, 1e-5f);
    EXPECT_NEAR(bounds.Extents.x, 1.0f, 1e-5f);
    EXPECT_NEAR(bounds.Extents.z, 1.5f, 1e-5f);

    RaycastHit hit;
    // At z = 4.2 the ray hits only because the scaled box reaches 4.5; with an unscaled half size
    // it would end at 3.5.
    ASSERT_TRUE(
        World().Raycast(glm::vec3(0, 0, 4.2f), glm::vec3(1, 0, 0), 20.0f, LayerMask::Everything(), hit));
    EXPECT_NEAR(hit.Distance, 9.0f, 1e-3f);

    parent.GetTransform().SetPosition(glm::vec3(-10, 0, 0));
    parent.GetTransform().SetEulerAngles(glm::vec3(0, 90, 0));
    // The quarter turn points local z along world x, so the centre lies 3 from the parent: -10 + 3
    // = -7.
    EXPECT_NEAR(box.GetBounds().Center.x, -7.0f, 1e-4f);  // bounds read the transform at once
    // Queries use the pose the world last took over, so the moved box is looked for only after a
    // step.
    Steps(1);
    EXPECT_FALSE(
        World().Raycast(glm::vec3(0, 0, 4.2f), glm::vec3(1, 0, 0), 20.0f, LayerMask::Everything(), hit));
    ASSERT_TRUE(
        World().Raycast(glm::vec3(-7, 5, 0), glm::vec3(0, -1, 0), 20.0f, LayerMask::Everything(), hit));
    EXPECT_EQ(hit.Collider, &box);
    EXPECT_NEAR(hit.Distance, 4.5f, 1e-3f);
}

TEST_F(PhysicsQueryTest, CameraRayThroughAScreenPointHitsWhatIsUnderIt) {
    // Set before the camera projects anything, because the pixel coordinates below depend on the
    // screen size.
    runtime.GetScreen().SetSize(800, 600);
    Engine::SceneObject& cameraObject = Object("camera", glm::vec3(0, 10, 0));
    cameraObject.GetTransform().SetEulerAngles(glm::vec3(90, 0, 0));  // looking down
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    Box("left", glm::vec3(-3, 0, 0), glm::vec3(1), 2);
    Box("right", glm::vec3(3, 0, 0), glm::vec3(1), 2);

    RaycastHit hit;
    // Projects the middle of the left box's top face; sending a ray back through that pixel must
    // return to the same height of 0.5.
    const glm::vec3 leftOnScreen = camera.WorldToScreenPoint(glm::vec3(-3, 0.5f, 0));
    ASSERT_TRUE(
        World().RaycastFromScreen(camera, glm::vec2(leftOnScreen), 100.0f, LayerMask::FromLayer(2), hit));
    EXPECT_EQ(hit.Collider->GetSceneObject().Name(), "left");
    EXPECT_NEAR(hit.Point.y, 0.5f, 1e-3f);
    // The centre of the 800 by 600 screen looks straight down at x = 0, into the gap between the
    // boxes.
    EXPECT_FALSE(
        World().RaycastFromScreen(camera, glm::vec2(400, 300), 100.0f, LayerMask::FromLayer(2), hit));
    EXPECT_FALSE(
        World().RaycastFromScreen(camera, glm::vec2(leftOnScreen), 100.0f, LayerMask::FromLayer(1), hit));
}

TEST_F(PhysicsQueryTest, CompoundBodyQueriesReportTheColliderThatWasHit) {
    Engine::SceneObject& body = Object("body", glm::vec3(0, 0, 10));
    auto& lower = body.AddComponent<Engine::BoxCollider>();
    auto& upper = body.AddComponent<Engine::CapsuleCollider>();
    upper.SetCenter(glm::vec3(0, 2, 0));
    auto& rigidbody = body.AddComponent<Engine::Rigidbody>();
    // Makes the two colliders parts of one body, so a query could confuse the body with its parts.
    rigidbody.SetIsKinematic(true);

    RaycastHit hit;
    ASSERT_TRUE(World().Raycast(glm::vec3(0, 0, 0), glm::vec3(0, 0, 1), 20.0f, LayerMask::Everything(), hit));
    EXPECT_EQ(hit.Collider, &lower);
    ASSERT_TRUE(World().Raycast(glm::vec3(0, 2, 0), glm::vec3(0, 0, 1), 20.0f, LayerMask::Everything(), hit));
    EXPECT_EQ(hit.Collider, &upper);
    std::array<Collider*, 4> found{};
    // A count of 1 shows that touching one collider does not bring in the others of the same body.
    ASSERT_EQ(World().OverlapSphere(glm::vec3(0, 2, 10), 0.1f, LayerMask::Everything(), found), 1);
    EXPECT_EQ(found[0], &upper);
}

}  // namespace
}  // namespace PhysicsTests
