#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputState.h"

namespace Engine {
namespace {

constexpr float Dt = 1.0f / 60.0f;

TEST(InputStateTest, IsOneServicePerRuntime) {
    Runtime first;
    Runtime second;
    EXPECT_EQ(&InputState::Of(first), &InputState::Of(first));
    EXPECT_NE(&InputState::Of(first), &InputState::Of(second));
    EXPECT_EQ(first.Services().Find<InputState>(), &InputState::Of(first));
}

TEST(InputStateTest, APressedKeyIsDownForOneFrameThenUp) {
    Runtime runtime;
    InputState& input = InputState::Of(runtime);
    runtime.Frame(Dt);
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
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Left));

    input.SetKeyHeld(KeyCode::Left, false);
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Left));
    EXPECT_FALSE(input.GetKey(KeyCode::Left));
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
    input.SetJoystickDirection({3.0f, 4.0f});
    EXPECT_FLOAT_EQ(input.JoystickDirection().x, 0.6f);
    EXPECT_FLOAT_EQ(input.JoystickDirection().y, 0.8f);
    runtime.Frame(Dt);
    EXPECT_FLOAT_EQ(input.JoystickDirection().y, 0.8f) << "the direction is kept across frames";
}

TEST(InputStateTest, TapsGoToTheInstalledHandler) {
    Runtime runtime;
    InputState& input = InputState::Of(runtime);
    SceneObject& button = runtime.Scenes().CreateScene("Menu").CreateObject("Button");
    EXPECT_FALSE(input.Tap(button));

    std::vector<SceneObject*> tapped;
    input.SetTapHandler([&](SceneObject& target) { tapped.push_back(&target); });
    EXPECT_TRUE(input.HasTapHandler());
    EXPECT_TRUE(input.Tap(button));
    EXPECT_EQ(tapped, std::vector<SceneObject*>{&button});

    input.SetTapHandler(nullptr);
    EXPECT_FALSE(input.Tap(button));
    EXPECT_EQ(tapped.size(), 1u);
}

}  // namespace
}  // namespace Engine
