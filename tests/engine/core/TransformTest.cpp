/*
 * Checks the rotation conventions and the conversion between local and world placement. Expected
 * values are worked out by hand from simple quarter and half turns, and compared with a small
 * tolerance because the results pass through quaternions and floating-point trigonometry.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using TransformTest = TestSupport::RuntimeFixture;

// Compares each component by absolute difference and prints both vectors on failure, since a bare
// false would not show how far off they were.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float eps = 1e-4f) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, eps)))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

TEST_F(TransformTest, EulerAnglesFollowTheAxisConventions) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 forward;
    };
    const Case cases[] = {
        {{0, 90, 0}, {1, 0, 0}},   // yaw right
        {{90, 0, 0}, {0, -1, 0}},  // pitch down
        {{0, 0, 90}, {0, 0, 1}},   // roll keeps forward
        {{0, 180, 0}, {0, 0, -1}},
    };
    for (const auto& c : cases) {
        ExpectNear(Engine::EulerToQuat(c.euler) * Engine::kVectorForward, c.forward);
    }
    // Forward is the axis of a roll and cannot show it, so the roll is checked on the right
    // vector, which turns to up.
    ExpectNear(Engine::EulerToQuat({0, 0, 90}) * Engine::kVectorRight, {0, 1, 0});
    // Z, then X, then Y: a round trip through Euler angles gives the same rotation.
    const glm::vec3 euler(30, 200, 10);
    // The tolerance is wider because these values are degrees. The 200 must come back as 200, not
    // as the equivalent -160.
    ExpectNear(Engine::QuatToEuler(Engine::EulerToQuat(euler)), euler, 1e-3f);
}

TEST_F(TransformTest, WorldAndLocalPlacementThroughParents) {
    auto& parent = scene->CreateObject("Parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    auto& child = parent.CreateChild("Child");
    child.GetTransform().SetLocalPosition({0, 0, 1});

    // The local (0, 0, 1) is scaled to (0, 0, 2), turned by the 90 degree yaw to (2, 0, 0), and
    // moved by the parent's position to (12, 0, 0).
    ExpectNear(child.GetTransform().Position(), {12, 0, 0});
    ExpectNear(child.GetTransform().Forward(), {1, 0, 0});
    ExpectNear(parent.GetTransform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});

    child.GetTransform().SetPosition({10, 0, 4});
    // The way back: the world offset (0, 0, 4) is turned back to (-4, 0, 0) and divided by the
    // scale of 2.
    ExpectNear(child.GetTransform().LocalPosition(), {-2, 0, 0});
}

TEST_F(TransformTest, SetParentKeepsOrReplacesTheWorldPlacement) {
    auto& parent = scene->CreateObject("Parent");
    parent.GetTransform().SetPosition({5, 0, 0});
    auto& a = scene->CreateObject("A");
    a.GetTransform().SetPosition({1, 2, 3});
    auto& b = scene->CreateObject("B");
    b.GetTransform().SetPosition({1, 2, 3});

    a.SetParent(&parent, true);
    // With false, the former position (1, 2, 3) is kept as the local one, and the parent's 5 is
    // added to x, giving 6.
    b.SetParent(&parent, false);
    ExpectNear(a.GetTransform().Position(), {1, 2, 3});
    ExpectNear(b.GetTransform().Position(), {6, 2, 3});
}

TEST_F(TransformTest, LookAtTurnsForwardToThePoint) {
    auto& o = scene->CreateObject("O");
    o.GetTransform().SetPosition({1, 0, 1});
    // The direction is (0, 0, -5), which is normalised to (0, 0, -1).
    o.GetTransform().LookAt({1, 0, -4});
    ExpectNear(o.GetTransform().Forward(), {0, 0, -1});
    ExpectNear(o.GetTransform().Up(), {0, 1, 0});
}

}  // namespace
