/*
 * Checks the game harness itself: taps by object path, waits with a frame limit, application
 * calls, joystick input, log queries and the data folder. Each test builds a harness on the same
 * menu content, drives it from outside and then reads the scene, the runtime or a probe component.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Behaviour.h"
#include "engine/input/InputState.h"
#include "tests/support/GameHarness.h"

namespace {

using TestSupport::GameHarness;
using TestSupport::GameHarnessOptions;

GameHarnessOptions MenuContent() {
    GameHarnessOptions options;
    options.Content = std::filesystem::path(ROBOT_SOURCE_DIR) / "tests/game/foundation/harness";
    return options;
}

TEST(FoundationHarnessTest, ATapRunsTheButtonsDesignerCallsOnTheComposedScene) {
    GameHarness game(MenuContent());
    Engine::SceneObject* target = game.Require("Menu/Panel/Target");
    ASSERT_NE(target, nullptr);
    EXPECT_FALSE(target->ActiveSelf());

    // One button is tapped twice: the first tap shows the target and the second hides it again, so
    // the designer calls must run on each tap.
    ASSERT_TRUE(game.Tap("Menu/Canvas/Toggle"));
    EXPECT_TRUE(target->ActiveSelf());
    ASSERT_TRUE(game.Tap("Menu/Canvas/Toggle"));
    EXPECT_FALSE(target->ActiveSelf());
}

TEST(FoundationHarnessTest, StepsThatCannotHappenFailTheTestWithWhatWasWrong) {
    GameHarness game(MenuContent());
    // EXPECT_NONFATAL_FAILURE absorbs the failure that the statement records, and passes only if
    // there was exactly one and its text contains the given part.
    EXPECT_NONFATAL_FAILURE(game.Tap("Menu/Canvas/Missing"), "\"Menu/Canvas/Missing\": no such object");
    EXPECT_NONFATAL_FAILURE(game.Tap("Menu/Canvas/Hidden"), "the object is inactive");
    EXPECT_NONFATAL_FAILURE(game.Tap("Menu/Canvas/Label"), "nothing took the tap");
    EXPECT_NONFATAL_FAILURE(game.RunUntil([] { return false; }, 5, "the panel to open"),
                            "still waiting after 5 frames for: the panel to open");

    const std::int64_t before = game.Runtime().GetTime().FrameCount();
    int polls = 0;
    EXPECT_TRUE(game.RunUntil([&] { return ++polls == 3; }, 10, "three polls"));
    // The condition is tested before a frame is run: polls 1 and 2 are false and each costs a
    // frame, poll 3 is true at once, so three polls take two frames.
    EXPECT_EQ(game.Runtime().GetTime().FrameCount() - before, 2);
}

// Notes the application calls it receives.
class AppProbe : public Engine::Behaviour {
public:
    std::vector<std::string> Calls;

protected:
    void OnApplicationPaused(bool paused) override { Calls.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocusChanged(bool focused) override { Calls.push_back(focused ? "focus" : "defocus"); }
    void OnApplicationQuitting() override { Calls.push_back("quit"); }
};

TEST(FoundationHarnessTest, ApplicationCallsJoystickAndDataFolderReachTheRun) {
    // Declared outside the inner block so that the path outlives the harness: the folder must
    // exist while the harness lives and be gone once it is destroyed.
    std::filesystem::path dataDir;
    {
        GameHarness game(MenuContent());
        dataDir = game.DataDir();
        EXPECT_TRUE(std::filesystem::is_directory(dataDir));
        EXPECT_EQ(game.Runtime().App().PersistentDataPath(), dataDir);

        AppProbe& probe = game.Require("Menu/Panel")->AddComponent<AppProbe>();
        game.Pause(true);
        game.Pause(false);
        game.Focus(false);
        game.Focus(true);
        game.SetJoystick({3.0f, 0.0f});
        // A stick vector of length 3 reads back as x = 1, so an overlong input does not pass
        // through unchanged.
        EXPECT_FLOAT_EQ(Engine::InputState::Of(game.Runtime()).JoystickDirection().x, 1.0f);
        game.Quit();
        EXPECT_TRUE(game.Runtime().App().HasQuit());
        // The probe is read after Quit, which relies on the scene staying alive until the harness
        // is destroyed.
        EXPECT_EQ(probe.Calls, (std::vector<std::string>{"pause", "resume", "defocus", "focus", "quit"}));
        game.Runtime().GetLog().Info("a line of the run");
        EXPECT_TRUE(game.Logged("a line of the run", Engine::LogLevel::Info));
        // Same text at another level: a match needs both to agree.
        EXPECT_FALSE(game.Logged("a line of the run", Engine::LogLevel::Error));
    }
    EXPECT_FALSE(std::filesystem::exists(dataDir));
}

}  // namespace
