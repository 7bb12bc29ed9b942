#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/di/ProjectContext.h"
#include "engine/loop/GameComposition.h"
#include "game/GameTypes.h"
#include "tests/support/GameHarness.h"

namespace {

using TestSupport::GameHarness;

// The shipped content as robot-game runs it: checked, composed, its first scene loaded and run.
TEST(ShippedGameTest, TheShippedContentIsValidComposesAndRunsWithoutWarnings) {
    EXPECT_EQ(Engine::FormatIssues(
                  Engine::ValidateGameContent(TestSupport::ShippedContent(), Kelvadon::GameDefinition())),
              "");
    GameHarness game;
    ASSERT_NE(Engine::ProjectContext::Find(game.Runtime()), nullptr);
    ASSERT_EQ(game.Runtime().Scenes().SceneCount(), 1);
    Engine::Scene* first = game.Runtime().Scenes().GetSceneAt(0);
    EXPECT_EQ(first->Name(), "Startup");
    EXPECT_EQ(first->BuildIndex(), 0);

    game.Frames(120);
    EXPECT_EQ(game.LogText(Engine::LogLevel::Warning) + game.LogText(Engine::LogLevel::Error), "");
    game.Quit();
    EXPECT_TRUE(game.Runtime().App().HasQuit());
}

}  // namespace
