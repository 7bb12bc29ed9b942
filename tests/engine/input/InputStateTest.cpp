/*
 * Tests the per-runtime input state: key transitions, the joystick direction and its link to the
 * on-screen joystick. Calls such as PressKey take effect at once, and runtime.Frame then moves the
 * state on, ending a press or clearing a transition. The order of setting, checking and running a
 * frame is therefore what each key test is about.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Joystick.h"

namespace Engine {
namespace {

constexpr float Dt = 1.0f / 60.0f;

TEST(InputStateTest, IsOneServicePerRuntime) {
    Runtime first;
    Runtime second;
    EXPECT_EQ(&InputState::Of(first), &InputState::Of(first));
    EXPECT_NE(&InputState::Of(first), &InputState::Of(second));
    // Of registers the state among the runtime's services, so a plain lookup finds the same
    // object.
    EXPECT_EQ(first.Services().Find<InputState>(), &InputState::Of(first));
}

TEST(InputStateTest, APressedKeyIsDownForOneFrameThenUp) {
    Runtime runtime;
    InputState& input = InputState::Of(runtime);
    runtime.Frame(Dt);
    // Pressed after a frame, the key reads as held and down at once. The next frame turns that
    // into an up, and the one after clears the up.
    input.PressKey(KeyCode::Space);
    EXPECT_TRUE(input.GetKey(KeyCode::Space));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(input.GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(input.GetKey(KeyCode::Enter));

    runtime.Frame(Dt);
    EXPECT_FALSE(input.GetKey(KeyCode::Space));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Space));

    runtime.Frame(Dt);
    EXPECT_FALSE(input.GetKeyUp(KeyCode::Space));
}

TEST(InputStateTest, AHeldKeyStaysHeldAcrossFramesUntilReleased) {
    Runtime runtime;
    InputState& input = InputState::Of(runtime);
    input.SetKeyHeld(KeyCode::Left, true);
    runtime.Frame(Dt);
    runtime.Frame(Dt);
    EXPECT_TRUE(input.GetKey(KeyCode::Left));
    // The down transition belongs to the start of the hold and is gone after two frames, while the
    // key itself stays held.
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Left));

    input.SetKeyHeld(KeyCode::Left, false);
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Left));
    EXPECT_FALSE(input.GetKey(KeyCode::Left));
    // Releasing a key that is already up must not start another up transition, which would still
    // show after the next frame.
    input.SetKeyHeld(KeyCode::Left, false);  // no second transition
    runtime.Frame(Dt);
    EXPECT_FALSE(input.GetKeyUp(KeyCode::Left));
}

TEST(InputStateTest, NoneIsNotAKey) {
    Runtime runtime;
    EXPECT_THROW(InputState::Of(runtime).GetKey(KeyCode::None), std::invalid_argument);
}

TEST(InputStateTest, JoystickDirectionIsShortenedToLengthOne) {
    Runtime runtime;
    InputState& input = InputState::Of(runtime);
    input.SetJoystickDirection({0.3f, -0.4f});
    EXPECT_EQ(input.JoystickDirection(), glm::vec2(0.3f, -0.4f));
    // A direction of length 0.5 is kept exactly, while (3, 4) has length 5 and becomes (0.6, 0.8).
    input.SetJoystickDirection({3.0f, 4.0f});
    EXPECT_FLOAT_EQ(input.JoystickDirection().x, 0.6f);
    EXPECT_FLOAT_EQ(input.JoystickDirection().y, 0.8f);
    runtime.Frame(Dt);
    EXPECT_FLOAT_EQ(input.JoystickDirection().y, 0.8f) << "the direction is kept across frames";
}

TEST(InputStateTest, AJoystickDirectionNearTheLargestFloatsIsShortenedWithoutOverflow) {
    Runtime runtime;
    InputState& input = InputState::Of(runtime);
    // Squaring this value overflows a float to infinity, so a plain division by the length would
    // give zero. Two equal components must still come out as 1/√2, about 0.7071.
    const float huge = std::numeric_limits<float>::max();
    input.SetJoystickDirection({huge, -huge});
    EXPECT_FLOAT_EQ(input.JoystickDirection().x, 0.70710677f);
    EXPECT_FLOAT_EQ(input.JoystickDirection().y, -0.70710677f);
    input.SetJoystickDirection({0.0f, huge});
    EXPECT_EQ(input.JoystickDirection(), glm::vec2(0.0f, 1.0f));
}

TEST(InputStateTest, FeedsTheOnScreenJoystick) {
    Runtime runtime;
    SceneObject& canvas = runtime.Scenes().CreateScene("Game").CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    Joystick& joystick = canvas.CreateChild("Move").AddComponent<Joystick>();
    runtime.Frame(Dt);
    EXPECT_EQ(joystick.Direction(), glm::vec2(0.0f)) << "no input state yet: centred";

    // The joystick and its canvas have already run a frame when the state is first created, so it
    // must connect to an existing event system.
    InputState& input = InputState::Of(runtime);
    EXPECT_EQ(EventSystem::Of(runtime).JoystickInput(), &input);
    input.SetJoystickDirection({-0.5f, 0.25f});
    EXPECT_EQ(joystick.Direction(), glm::vec2(-0.5f, 0.25f));
}

}  // namespace
}  // namespace Engine
