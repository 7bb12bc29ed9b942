// The player's robot parts that stand on their own: the joystick reading, the direction marker, the camera's
// focus point and the camera controller.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Camera.h"
#include "engine/input/InputState.h"
#include "engine/ui/Joystick.h"
#include "game/combat/player/CameraController.h"
#include "game/combat/player/PlayerCameraFocusPoint.h"
#include "game/combat/player/PlayerDirectionPointer.h"
#include "game/combat/player/PlayerInputHandler.h"
#include "tests/game/combat/player/PlayerContent.h"

namespace {

using Kelvadon::Game::Player::CameraController;
using Kelvadon::Game::Player::PlayerDirectionPointer;
using Kelvadon::Game::Player::PlayerInputHandler;

constexpr float kTolerance = 1e-4f;

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

class PlayerPartsTest : public PlayerTest::ContentFixture {
protected:
    Engine::Joystick& MakeJoystick() {
        auto& joystick = scene->CreateObject("Joystick").AddComponent<Engine::Joystick>();
        Frames(1);
        return joystick;
    }
    Engine::InputState& Input() { return Engine::InputState::Of(runtime); }
};

TEST_F(PlayerPartsTest, TheJoystickIsReadOnTheGroundPlaneUnlessTheInputIsBlocked) {
    PlayerInputHandler input(MakeJoystick());
    EXPECT_EQ(input.Direction(), glm::vec3(0.0f));
    EXPECT_FALSE(input.BlockInput());

    Input().SetJoystickDirection({1.0f, 0.0f});
    input.Tick();
    EXPECT_EQ(input.Direction(), glm::vec3(1.0f, 0.0f, 0.0f));  // stick right is world +x

    Input().SetJoystickDirection({0.3f, -0.4f});
    input.Tick();
    ExpectNear(input.Direction(), {0.3f, 0.0f, -0.4f});  // stick up is world +z

    Input().SetJoystickDirection({3.0f, 4.0f});  // dragged past the rim
    input.Tick();
    EXPECT_NEAR(glm::length(input.Direction()), 1.0f, kTolerance);

    // Blocked: the last direction stays, and a direction written from outside steers.
    input.SetBlockInput(true);
    Input().SetJoystickDirection({0.0f, 0.0f});
    input.Tick();
    EXPECT_NEAR(glm::length(input.Direction()), 1.0f, kTolerance);
    input.SetDirection({0.0f, 0.0f, 1.0f});
    input.Tick();
    EXPECT_EQ(input.Direction(), glm::vec3(0.0f, 0.0f, 1.0f));

    // Released: centred joystick, zero direction.
    input.SetBlockInput(false);
    input.Tick();
    EXPECT_EQ(input.Direction(), glm::vec3(0.0f));
}

TEST_F(PlayerPartsTest, AJoystickThatIsGoneReadsAsCentred) {
    Engine::Joystick& joystick = MakeJoystick();
    PlayerInputHandler input(joystick);
    Input().SetJoystickDirection({1.0f, 0.0f});
    input.Tick();
    Engine::Destroy(joystick.GetSceneObject());
    Frames(1);
    input.Tick();
    EXPECT_EQ(input.Direction(), glm::vec3(0.0f));
}

struct PointerCase {
    glm::vec3 motion;
    bool shown;
    glm::vec3 offset;  // from the body when shown
};

TEST_F(PlayerPartsTest, TheMarkerSitsInTheDirectionOfMotionBetweenItsRadii) {
    Engine::SceneObject& body = Spawn("pointer");
    Frames(1);
    auto& pointer = *body.GetComponent<PlayerDirectionPointer>();
    Engine::SceneObject& marker = *body.Find("Marker");
    const glm::vec3 origin = body.GetTransform().Position();

    const PointerCase cases[] = {
        {{0.5f, 0.0f, 0.0f}, true, {1.5f, 0.0f, 0.0f}},     // half deflection: half way between the radii
        {{0.0f, 0.0f, -3.5f}, true, {0.0f, 0.0f, -2.0f}},   // walking speed: at the full radius
        {{0.0f, 0.0f, 0.0f}, false, {}},                    // standing: hidden
        {{1e-3f, 0.0f, 0.0f}, true, {1.001f, 0.0f, 0.0f}},  // barely moving: at the inner radius
        {{0.0f, 0.0f, 0.0f}, false, {}},
    };
    for (const PointerCase& c : cases) {
        pointer.SetMovingPower(c.motion);
        EXPECT_EQ(marker.ActiveSelf(), c.shown) << c.motion.x << " " << c.motion.z;
        if (c.shown) {
            ExpectNear(marker.GetTransform().Position() - origin, c.offset);
        }
    }
}

TEST_F(PlayerPartsTest, TheFocusPointTrailsItsTargetAtItsSpeedAndTheCameraFollowsWhatItIsTold) {
    Engine::SceneObject& rig = Spawn("focus-rig");
    Engine::Transform& focus = rig.Find("FocusPoint")->GetTransform();
    Engine::Transform& robot = rig.Find("Robot")->GetTransform();
    auto& controller = *rig.Find("CameraController")->GetComponent<CameraController>();
    auto& camera = *rig.Find("VirtualCamera")->GetComponent<Engine::VirtualCamera>();

    // From the world origin toward (6, 0, 8), ten units away, at five units per second.
    Frames(1, 0.1f);
    ExpectNear(focus.Position(), {0.3f, 0.0f, 0.4f});
    Frames(9, 0.1f);
    ExpectNear(focus.Position(), {3.0f, 0.0f, 4.0f});
    Frames(11, 0.1f);
    EXPECT_EQ(focus.Position(), robot.Position()) << "reaches the target and stops there";

    robot.SetPosition({6.0f, 0.0f, 7.9f});
    Frames(1, 0.1f);
    EXPECT_EQ(focus.Position(), robot.Position()) << "a step shorter than the frame's travel lands on it";

    controller.Follow(&focus);
    EXPECT_EQ(camera.FollowTarget(), &focus);
    controller.Follow(nullptr);
    EXPECT_EQ(camera.FollowTarget(), nullptr);
}

}  // namespace
