/*
 * Checks which camera counts as the main one, how screen points and world rays convert into each
 * other, and how a virtual camera steers the main camera. The main camera is looked up by tag and
 * by whether it is active and enabled. The geometry tests place a camera where the expected values
 * can be worked out by hand. The follow test needs a frame after each change, because the rig
 * moves the camera during the frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/epsilon.hpp>

#include "engine/core/Camera.h"
#include "tests/support/RuntimeFixture.h"

namespace {

class CameraTest : public TestSupport::RuntimeFixture {
protected:
    Engine::Camera& MakeCamera(const char* name, bool mainTag) {
        auto& object = scene->CreateObject(name);
        if (mainTag) {
            // The tag belongs to the object, not to the camera component, and is what the lookup
            // of the main camera goes by.
            object.SetTag(Engine::Camera::kMainCameraTag);
        }
        return object.AddComponent<Engine::Camera>();
    }
};

// Compares each component separately, so the tolerance applies to each axis and not to the
// distance.
bool Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    return glm::all(glm::epsilonEqual(a, b, eps));
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneTaggedMain) {
    EXPECT_EQ(Engine::Camera::Main(runtime), nullptr);
    MakeCamera("Untagged", false);
    EXPECT_EQ(Engine::Camera::Main(runtime), nullptr);
    Engine::Camera& first = MakeCamera("First", true);
    Engine::Camera& second = MakeCamera("Second", true);
    EXPECT_EQ(Engine::Camera::Main(runtime), &first);
    // Deactivating the object and disabling the component are two ways out of the lookup, and each
    // is tried on one camera.
    first.GetSceneObject().SetActive(false);
    EXPECT_EQ(Engine::Camera::Main(runtime), &second);
    second.SetEnabled(false);
    EXPECT_EQ(Engine::Camera::Main(runtime), nullptr);
}

TEST_F(CameraTest, ScreenPointsAndRaysMatchTheFieldOfView) {
    runtime.GetScreen().SetSize(1000, 500);
    Engine::Camera& camera = MakeCamera("Main", true);
    camera.GetTransform().SetPosition({0, 10, 0});
    camera.GetTransform().SetEulerAngles({90, 0, 0});  // looking straight down

    const Engine::Ray centre = camera.ScreenPointToRay({500, 250});
    EXPECT_TRUE(Near(centre.Direction, {0, -1, 0}));
    // Rays start on the near plane and not at the camera itself; looking down from 10, that is 10
    // minus the near distance.
    EXPECT_NEAR(centre.Origin.y, 10.0f - camera.NearClip(), 1e-4f);

    // The top edge of the screen is half the vertical field of view away from the view axis.
    const Engine::Ray top = camera.ScreenPointToRay({500, 500});
    // The arc cosine gives the angle only because both ray directions have unit length.
    const float angle = std::acos(glm::dot(top.Direction, centre.Direction));
    EXPECT_NEAR(glm::degrees(angle), camera.FieldOfView() * 0.5f, 1e-3f);

    // A point on the ground seen through a pixel projects back to that pixel.
    const glm::vec2 pixel(730, 120);
    const Engine::Ray ray = camera.ScreenPointToRay(pixel);
    // Solves origin.y + t * direction.y = 0 for the distance t to the ground. It needs a ray that
    // is not level, which holds because the camera looks down.
    const glm::vec3 ground = ray.GetPoint((0.0f - ray.Origin.y) / ray.Direction.y);
    const glm::vec3 screen = camera.WorldToScreenPoint(ground);
    EXPECT_NEAR(screen.x, pixel.x, 1e-2f);
    EXPECT_NEAR(screen.y, pixel.y, 1e-2f);
    // A positive depth means the point lies in front of the camera.
    EXPECT_GT(screen.z, 0.0f);
}

TEST_F(CameraTest, AVirtualCameraMovesTheMainCameraWithItsFollowTarget) {
    Engine::Camera& main = MakeCamera("Main", true);
    auto& rig = scene->CreateObject("Rig").AddComponent<Engine::VirtualCamera>();
    // The offset is added along the world axes and is not turned by the rig's own pitch of 60
    // degrees: (3, 0, 4) + (0, 10, -5) = (3, 10, -1).
    rig.SetFollowOffset({0, 10, -5});
    rig.GetTransform().SetEulerAngles({60, 0, 0});
    auto& robot = scene->CreateObject("Robot");
    robot.GetTransform().SetPosition({3, 0, 4});
    rig.Follow(&robot.GetTransform());

    Frames(1);
    EXPECT_TRUE(Near(main.GetTransform().Position(), {3, 10, -1}));
    // The camera takes over the rig's rotation too, so both look the same way.
    EXPECT_TRUE(Near(main.GetTransform().Forward(), rig.GetTransform().Forward()));

    robot.GetTransform().SetPosition({6, 0, 4});
    Frames(1);
    EXPECT_TRUE(Near(main.GetTransform().Position(), {6, 10, -1}));

    // Without a target the rig stays where it is, and so does the camera.
    rig.Follow(nullptr);
    // Moved far away, so a rig still following would put the camera at (20, 10, 15).
    robot.GetTransform().SetPosition({20, 0, 20});
    Frames(1);
    EXPECT_TRUE(Near(main.GetTransform().Position(), {6, 10, -1}));
    EXPECT_EQ(rig.FollowTarget(), nullptr);
}

}  // namespace
