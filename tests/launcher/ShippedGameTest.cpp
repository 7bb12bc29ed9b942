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
    // The start-up scene, beside the persistent scene of the objects that live for the whole run.
    Engine::Scene* first = game.Runtime().Scenes().GetSceneByBuildIndex(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "Startup");
    EXPECT_EQ(game.Runtime().Scenes().GetSceneAt(0), first);

    game.Frames(120);
    EXPECT_EQ(game.LogText(Engine::LogLevel::Warning) + game.LogText(Engine::LogLevel::Error), "");
    game.Quit();
    EXPECT_TRUE(game.Runtime().App().HasQuit());
}

}  // namespace
