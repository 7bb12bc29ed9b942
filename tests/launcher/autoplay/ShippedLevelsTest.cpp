#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/di/DiContainer.h"
#include "engine/di/ProjectContext.h"
#include "game/app/levels/LevelsConfig.h"
#include "tests/launcher/autoplay/AutoplayLaunch.h"
#include "tests/support/GameHarness.h"

namespace {

using AutoplayTest::PlayOneAttempt;
using Kelvadon::Game::Level::WinConditions::WinConditionType;

// How many levels the shipped configuration lists, tutorial first.
int ShippedLevelCount() {
    TestSupport::GameHarness game;
    const auto& config = Engine::ProjectContext::Find(game.Runtime())
                             ->Container()
                             .Resolve<Kelvadon::Core::LevelSystem::LevelsConfig>();
    return static_cast<int>(config.Tutorial().size() + config.Main().size());
}

// The frames an attempt at a shipped level may take, from the Game scene's load to the win popup, with the
// fixed seed of every run (0x5EED1234) and fixed frames of 1/60 s.
constexpr std::int64_t kFrameBudget = 3600;
// What a launch may take besides: the start-up, the agreement, the loading views.
constexpr int kStartUpFrames = 600;

// From a fresh profile the player clears the levels one after another, one launch each, every launch going
// on from the profile the last one saved.
TEST(ShippedLevelsTest, TheAutomatedPlayerClearsEveryLevelInOrderFromAFreshProfile) {
    const int levels = ShippedLevelCount();
    ASSERT_GE(levels, 1);
    std::string save;
    for (int level = 1; level <= levels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const AutoplayTest::LaunchResult launch = PlayOneAttempt(save, kFrameBudget + kStartUpFrames);
        ASSERT_TRUE(launch.Attempt.has_value());
        EXPECT_EQ(launch.Attempt->Level, level) << "a launch goes on at the level after the last one saved";
        EXPECT_TRUE(launch.Attempt->Won) << launch.Attempt->Line();
        EXPECT_LE(launch.Attempt->Frames, kFrameBudget) << launch.Attempt->Line();
        EXPECT_EQ(launch.Errors, "");
        EXPECT_NE(launch.Save.find("\"CompletedLevels\":" + std::to_string(level) + ","), std::string::npos)
            << launch.Save;
        save = launch.Save;
    }
}

// Every level of the configuration, started directly with the starting robot, is won.
TEST(ShippedLevelsTest, TheAutomatedPlayerWinsEveryLevelStartedDirectly) {
    const int levels = ShippedLevelCount();
    for (int completed = 0; completed < levels; ++completed) {
        SCOPED_TRACE("level " + std::to_string(completed + 1));
        const AutoplayTest::LaunchResult launch =
            PlayOneAttempt(AutoplayTest::SaveWithCompletedLevels(completed), kFrameBudget + kStartUpFrames);
        ASSERT_TRUE(launch.Attempt.has_value());
        EXPECT_EQ(launch.Attempt->Level, completed + 1);
        EXPECT_TRUE(launch.Attempt->Won) << launch.Attempt->Line();
        EXPECT_LE(launch.Attempt->Frames, kFrameBudget) << launch.Attempt->Line();
        EXPECT_EQ(launch.Errors, "");
    }
}

}  // namespace
