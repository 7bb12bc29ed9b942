/*
 * Exercises a character controller against real ground, a wall and trigger boxes by stepping whole
 * frames. The fixture builds the static level, Robot places a controller in it, and a Walker on
 * the same object calls SimpleMove once per frame and logs the grounded state. Tests set the
 * Walker's speed, run a number of frames, then read position, velocity and log. Expected positions
 * follow from speed times frames times kStep, so changing the step or a frame count changes the
 * expected numbers too.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/CharacterController.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace PhysicsTests {
namespace {

using Engine::CharacterController;

// Moves its controller every frame, as a player's movement would.
class Walker : public Engine::Behaviour {
public:
    // Left at zero, it still makes the Walker call SimpleMove every frame, which the falling test
    // relies on.
    glm::vec3 Speed{0.0f};
    std::vector<bool> Grounded;

protected:
    void OnUpdate() override {
        auto* controller = GetSceneObject().GetComponent<CharacterController>();
        controller->SimpleMove(Speed);
        // Read after the move, so each entry describes the ground contact that this frame's move
        // ended with.
        Grounded.push_back(controller->IsGrounded());
    }
};

class CharacterControllerTest : public PhysicsScene {
protected:
    void SetUp() override {
        // Centred at -0.5 and 1 thick, so the top of the ground is at height 0 and resting heights
        // can be compared with the skin width directly.
        Box("ground", glm::vec3(0, -0.5f, 0), glm::vec3(40, 1, 40));
        Box("wall", glm::vec3(0, 1, 3), glm::vec3(40, 2, 1));  // its face at z = 2.5
    }

    // A controller of radius 0.5 and height 2 whose object stands at its feet.
    CharacterController& Robot(const glm::vec3& feet) {
        Engine::SceneObject& robot = Object("robot", feet);
        auto& controller = robot.AddComponent<CharacterController>();
        // Half the height of 2, which puts the bottom of the capsule at the object's origin; a
        // resting position.y is then just the skin width.
        controller.SetCenter(glm::vec3(0, 1, 0));
        return controller;
    }
};

TEST_F(CharacterControllerTest, SlidesAlongAWallAndStaysOnTheGround) {
    CharacterController& controller = Robot(glm::vec3(0, 0.5f, 0));
    auto& walker = controller.GetSceneObject().AddComponent<Walker>();
    walker.Speed = glm::vec3(1, 3, 2);  // the vertical part is ignored
    Frames(30, kStep);                  // falls the 0.5 to the ground and walks into the wall
    // Drops the entries logged while falling, so that the comparison below sees exactly the 60
    // frames that follow.
    walker.Grounded.clear();
    Frames(60, kStep);

    const glm::vec3 position = controller.GetTransform().Position();
    EXPECT_EQ(walker.Grounded, std::vector<bool>(60, true));
    // The wall's face at 2.5 minus the radius 0.5 leaves the centre at 2.0, and the skin keeps it
    // a little further off.
    EXPECT_NEAR(position.z, 2.0f - controller.SkinWidth(), 0.01f);  // touching the wall
    EXPECT_NEAR(position.x, 1.8f, 0.05f);                           // 90 frames of 1 unit per second
    EXPECT_NEAR(position.y, controller.SkinWidth(), 0.01f);
    // The velocity reports what the move achieved, not what was asked for: x keeps its 1, while
    // the 2 towards the wall is blocked to 0.
    EXPECT_NEAR(controller.Velocity().x, 1.0f, 1e-3f);
    EXPECT_NEAR(controller.Velocity().z, 0.0f, 1e-3f);
    EXPECT_NEAR(controller.Velocity().y, 0.0f, 0.05f);
}

TEST_F(CharacterControllerTest, FallsUnderGravityUntilItLands) {
    CharacterController& controller = Robot(glm::vec3(-5, 5, 0));
    auto& walker = controller.GetSceneObject().AddComponent<Walker>();
    Frames(10, kStep);
    EXPECT_FALSE(controller.IsGrounded());
    // Ten frames of 0.02 are 0.2 seconds, so the speed is about -1.96; the tolerance leaves room
    // for how the steps are integrated.
    EXPECT_NEAR(controller.Velocity().y, -9.81f * 0.2f, 0.2f);
    // A fall of 5 units takes about 1.01 seconds, or 51 frames; the 70 run in total leave time to
    // settle.
    Frames(60, kStep);
    EXPECT_TRUE(controller.IsGrounded());
    EXPECT_NEAR(controller.GetTransform().Position().y, controller.SkinWidth(), 0.01f);
    EXPECT_TRUE(walker.Grounded.back());
}

TEST_F(CharacterControllerTest, ADisabledControllerNeitherMovesNorCollides) {
    CharacterController& controller = Robot(glm::vec3(-5, 0.02f, 0));
    auto& zoneLog = Box("zone", glm::vec3(-5, 1.5f, -5), glm::vec3(2), 0, true)
                        .GetSceneObject()
                        .AddComponent<EntryRecorder>();
    Engine::RaycastHit hit;
    const glm::vec3 beside(5, 1, 0);
    ASSERT_TRUE(World().Raycast(beside, glm::vec3(-1, 0, 0), 20.0f, Engine::LayerMask::Everything(), hit));
    // Establishes that the ray does hit the enabled controller, so the miss after disabling it can
    // only come from the disabling.
    EXPECT_EQ(hit.Collider, &controller);

    controller.SetEnabled(false);
    Frames(1, kStep);
    const glm::vec3 before = controller.GetTransform().Position();
    EXPECT_FALSE(controller.SimpleMove(glm::vec3(0, 0, 10)));
    EXPECT_EQ(controller.GetTransform().Position(), before);
    EXPECT_EQ(controller.Velocity(), glm::vec3(0.0f));
    EXPECT_FALSE(World().Raycast(beside, glm::vec3(-1, 0, 0), 20.0f, Engine::LayerMask::Everything(), hit));

    controller.GetTransform().SetPosition(glm::vec3(-5, 0.02f, -5));  // carried into the zone while disabled
    Frames(3, kStep);
    // Being inside the zone while disabled must not count as an entry; the frames give the world a
    // chance to report one.
    EXPECT_TRUE(zoneLog.Entered.empty());

    controller.SetEnabled(true);
    Frames(1, kStep);
    // Enabling inside the zone counts as entering it, and exactly once.
    EXPECT_EQ(zoneLog.Entered, std::vector<std::string>{"robot"});
}

TEST_F(CharacterControllerTest, PassesThroughTriggersAndItsOwnChildren) {
    CharacterController& controller = Robot(glm::vec3(-10, 0.02f, -2));
    auto& walker = controller.GetSceneObject().AddComponent<Walker>();
    Engine::SceneObject& child = controller.GetSceneObject().CreateChild("hitbox");
    child.GetTransform().SetLocalPosition(glm::vec3(0, 1, 0));
    // Half of 1.2 is 0.6, wider than the capsule's radius of 0.5, so the child encloses the
    // controller's sides and would hold it in place if it could block its own parent.
    child.AddComponent<Engine::BoxCollider>().SetSize(glm::vec3(1.2f));
    auto& gateLog = Box("gate", glm::vec3(-5, 1.5f, -2), glm::vec3(1, 2, 6), 0, true)
                        .GetSceneObject()
                        .AddComponent<EntryRecorder>();
    walker.Speed = glm::vec3(5, 0, 0);
    Frames(100, kStep);  // 10 units
    EXPECT_NEAR(controller.GetTransform().Position().x, 0.0f, 0.05f);
    // The parent and the child may be reported in either order; sorting makes the comparison
    // independent of it.
    std::sort(gateLog.Entered.begin(), gateLog.Entered.end());
    EXPECT_EQ(gateLog.Entered, (std::vector<std::string>{"hitbox", "robot"}));
}

}  // namespace
}  // namespace PhysicsTests
