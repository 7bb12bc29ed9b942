/*
 * Runs three transform components in a live scene, frame by frame, and checks the rotation or
 * position that comes out. Each test puts the component on a fresh object, sets its input (the
 * enabled flag, the pointer or the camera's rotation), runs frames through the fixture and then
 * reads the transform, since the components do their work during a frame. Rotations are compared
 * through the directions they produce or as one heading angle, so the two quaternions that stand
 * for the same rotation count as equal.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Camera.h"
#include "engine/core/MathUtil.h"
#include "engine/input/InputState.h"
#include "game/foundation/transforms/Rotatable.h"
#include "game/foundation/transforms/SyncWithCursor.h"
#include "game/foundation/transforms/billboards/CameraBillboardFull.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using Kelvadon::Utils::Transforms::Rotatable;
using Kelvadon::Utils::Transforms::SyncWithCursor;
using Kelvadon::Utils::Transforms::Billboards::CameraBillboardFull;

// The tolerance bounds each axis on its own, not the distance between the vectors, so a failure
// names the axis that is off.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Degrees turned about the vertical axis, in [0, 360).
float Yaw(const Engine::Transform& transform) {
    // Gives 90 when the turned forward axis points along +x. atan2 answers between -180 and 180,
    // so negative results are lifted by a full turn: -108 becomes 252.
    const glm::vec3 forward = transform.LocalRotation() * Engine::kVectorForward;
    float degrees = glm::degrees(std::atan2(forward.x, forward.z));
    return degrees < 0.0f ? degrees + 360.0f : degrees;
}

using RotatableTest = TestSupport::RuntimeFixture;

TEST_F(RotatableTest, WithTheDefaultsTurnsSeventyTwoDegreesASecondWithoutEnd) {
    auto& spinner = scene->CreateObject("Spinner");
    spinner.AddComponent<Rotatable>();
    struct Check {
        // Frames since the previous check, not since the start: the totals are 50, 100, 175, 250,
        // 300 and 550. The last is 11 s, or 792 degrees, which is two whole turns and 72.
        int Frames;
        float Yaw;
    };
    // 1/50 s frames: after 50 frames one second has passed.
    const Check checks[] = {{50, 72.0f}, {50, 144.0f}, {75, 252.0f}, {75, 0.0f}, {50, 72.0f}, {250, 72.0f}};
    for (const Check& check : checks) {
        Frames(check.Frames, 0.02f);
        const float yaw = Yaw(spinner.GetTransform());
        // After a whole turn the yaw may read 359.99 instead of 0. Adding 0.5 before the modulo
        // and removing it afterwards turns that into -0.01, within the tolerance of 0, while 72
        // stays 72.
        EXPECT_NEAR(std::fmod(yaw + 0.5f, 360.0f) - 0.5f, check.Yaw, 0.05f)
            << "at " << runtime.GetTime().TimeSinceStart() << " s";
    }
    // The yaw alone would not reveal a tilt; an unmoved up vector shows that the turn is about the
    // vertical axis only.
    ExpectNear(spinner.GetTransform().LocalRotation() * Engine::kVectorUp, Engine::kVectorUp);
}

TEST_F(RotatableTest, DisablingStopsWhereItIsAndEnablingTurnsOnFromThere) {
    auto& spinner = scene->CreateObject("Spinner");
    auto& rotatable = spinner.AddComponent<Rotatable>();
    Frames(50, 0.02f);
    rotatable.SetEnabled(false);
    const float stoppedAt = Yaw(spinner.GetTransform());
    EXPECT_NEAR(stoppedAt, 72.0f, 0.05f);
    Frames(100, 0.02f);
    // Compared with the angle measured at the stop and not with 72, so the tolerance can be far
    // tighter: no motion is allowed in these 2 s.
    EXPECT_NEAR(Yaw(spinner.GetTransform()), stoppedAt, 1e-3f);

    rotatable.SetEnabled(true);
    // One more second adds 72 to the 72 held. Starting over from the initial rotation would give
    // 72 here, and counting the two disabled seconds would give 288.
    Frames(50, 0.02f);
    EXPECT_NEAR(Yaw(spinner.GetTransform()), 144.0f, 0.05f);
    // A whole turn from the restart point comes back to it without a jump at the loop's end.
    Frames(250, 0.02f);
    EXPECT_NEAR(Yaw(spinner.GetTransform()), 144.0f, 0.05f);
    // Half a second is 36 degrees, so 144 becomes 180: the turning goes on after the loop's end.
    Frames(25, 0.02f);
    EXPECT_NEAR(Yaw(spinner.GetTransform()), 180.0f, 0.05f);
}

using SyncWithCursorTest = TestSupport::RuntimeFixture;

TEST_F(SyncWithCursorTest, FollowsThePointerInScreenPixelsEachFrame) {
    auto& parent = scene->CreateObject("Canvas");
    // Moving the parent off the origin tells world from local coordinates: a pointer x of 120
    // written as a local position would read back as 125.
    parent.GetTransform().SetPosition({5.0f, 5.0f, 5.0f});
    auto& cursor = parent.CreateChild("Cursor");
    cursor.AddComponent<SyncWithCursor>();
    auto& input = Engine::InputState::Of(runtime);

    input.SetPointerPosition({120.0f, 640.0f});
    Frames(1);
    ExpectNear(cursor.GetTransform().Position(), {120.0f, 640.0f, 0.0f});
    input.SetPointerPosition({0.0f, 1919.0f});
    Frames(1);
    ExpectNear(cursor.GetTransform().Position(), {0.0f, 1919.0f, 0.0f});
}

using CameraBillboardFullTest = TestSupport::RuntimeFixture;

TEST_F(CameraBillboardFullTest, FacesTheWayTheMainCameraFacesTurnedByTheOffset) {
    auto& cameraObject = scene->CreateObject("Main Camera");
    // The tag and the camera have to be there before the billboard is added, because its target is
    // checked before any frame has run.
    cameraObject.SetTag(Engine::Camera::kMainCameraTag);
    cameraObject.AddComponent<Engine::Camera>();
    cameraObject.GetTransform().SetRotation(Engine::EulerToQuat({20.0f, 30.0f, 0.0f}));

    auto& label = scene->CreateObject("Label");
    auto& billboard = label.AddComponent<CameraBillboardFull>();
    billboard.rotationOffset = {0.0f, 180.0f, 0.0f};
    ASSERT_EQ(billboard.Target(), &cameraObject.GetTransform());
    Frames(1);

    const Engine::Transform& camera = cameraObject.GetTransform();
    const Engine::Transform& own = label.GetTransform();
    // Half a turn about the camera's own vertical axis: forward and right reversed, up shared.
    ExpectNear(own.Forward(), -camera.Forward());
    ExpectNear(own.Right(), -camera.Right());
    ExpectNear(own.Up(), camera.Up());

    // The camera turns; the billboard follows after that frame's updates.
    cameraObject.GetTransform().SetRotation(Engine::EulerToQuat({0.0f, -45.0f, 10.0f}));
    billboard.rotationOffset = {0.0f, 0.0f, 0.0f};
    Frames(1);
    // Forward and up together fix the whole orientation, so the camera's roll of 10 degrees is
    // covered as well.
    ExpectNear(own.Forward(), camera.Forward());
    ExpectNear(own.Up(), camera.Up());
}

TEST_F(CameraBillboardFullTest, WithoutAMainCameraReportsItAndLeavesTheObjectAsItIs) {
    auto& label = scene->CreateObject("Label");
    label.GetTransform().SetRotation(Engine::EulerToQuat({0.0f, 10.0f, 0.0f}));
    auto& billboard = label.AddComponent<CameraBillboardFull>();
    // The lookup has already happened while the component was added, so the null target and the
    // log line are there without running a frame.
    EXPECT_EQ(billboard.Target(), nullptr);
    EXPECT_TRUE(log->Contains("CameraBillboardFull on 'Label': no main camera in the loaded scenes"));
    Frames(2);
    EXPECT_NEAR(Yaw(label.GetTransform()), 10.0f, 1e-3f);

    // The camera is looked up again each time the billboard is enabled.
    auto& cameraObject = scene->CreateObject("Main Camera");
    cameraObject.SetTag(Engine::Camera::kMainCameraTag);
    cameraObject.AddComponent<Engine::Camera>();
    // The billboard is already enabled, so it is switched off first to make the next call a real
    // change of state.
    billboard.SetEnabled(false);
    billboard.SetEnabled(true);
    EXPECT_EQ(billboard.Target(), &cameraObject.GetTransform());
}

}  // namespace
