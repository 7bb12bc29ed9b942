#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/di/DiContainer.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SceneContext.h"
#include "game/app/levels/LevelsConfig.h"
#include "game/combat/player/tiers/PlayerTierHandler.h"
#include "tests/launcher/autoplay/AutoplayLaunch.h"
#include "tests/support/GameHarness.h"

namespace {

using AutoplayTest::PlayOneAttempt;
using Kelvadon::Game::Level::WinConditions::WinConditionType;

// The shipped levels as the automated player meets them, with the fixed seed of every run (0x5EED1234) and
// fixed frames of 1/60 s. The budget is the most frames an attempt may take, from the Game scene's load to
// the win popup. Started directly, a level is played with the robot tier a player brings to it: the starting
// robot, except on the boss level, where the starting robot alone is beaten by the boss and its escort (the
// collect-all levels before it hand out 40 units, the third tier).
struct ShippedLevel {
    int Level;
    WinConditionType Condition;
    std::int64_t FrameBudget;
    int DirectTier;
};
constexpr ShippedLevel kShippedLevels[] = {
    {1, WinConditionType::CollectAll, 800, 0},   // tutorial 1
    {2, WinConditionType::KillAll, 1800, 0},     // tutorial 2
    {3, WinConditionType::CollectAll, 3600, 0},  // main 1
    {4, WinConditionType::KillAll, 3000, 0},     // main 2
    {5, WinConditionType::CollectAll, 5400, 0},  // main 3
    {6, WinConditionType::KillAll, 3600, 1},     // main 4, the boss
};
// What a launch may take besides: the start-up, the agreement, the loading views.
constexpr int kStartUpFrames = 600;

struct ShippedConfig {
    int Levels = 0;
    std::vector<int> TierUnits;
};

// The length of the level lists and the units each robot tier needs, as the Game scene's context holds them.
ShippedConfig ReadShippedConfig() {
    TestSupport::GameHarnessOptions options;
    options.Validate = false;
    options.PrepareDataDir = [](const std::filesystem::path& dir) {
        std::ofstream(dir / "save.kd", std::ios::binary) << AutoplayTest::SaveWithCompletedLevels(0);
    };
    TestSupport::GameHarness game(options);
    ShippedConfig config;
    const auto& levels = Engine::ProjectContext::Find(game.Runtime())
                             ->Container()
                             .Resolve<Kelvadon::Core::LevelSystem::LevelsConfig>();
    config.Levels = static_cast<int>(levels.Tutorial().size() + levels.Main().size());
    Engine::SceneContext* context = nullptr;
    game.RunUntil(
        [&] {
            context = game.Find("Game/GameContext") != nullptr
                          ? game.Find("Game/GameContext")->GetComponent<Engine::SceneContext>()
                          : nullptr;
            return context != nullptr && context->GetContext() != nullptr;
        },
        300, "the Game scene's context");
    if (context != nullptr && context->GetContext() != nullptr) {
        for (const auto* tier : context->Container()
                                    .Resolve<Kelvadon::Game::Player::Tiers::PlayerTierHandler::Settings>()
                                    .Tiers) {
            config.TierUnits.push_back(tier->UnitCountForUnlock);
        }
    }
    return config;
}

TEST(AutoplayLevelsTest, EveryShippedLevelHasABudget) {
    EXPECT_EQ(ReadShippedConfig().Levels, static_cast<int>(std::size(kShippedLevels)))
        << "a level was added or removed: give each shipped level its line in kShippedLevels";
}

// From a fresh profile the player clears the levels one after another, one launch each, every launch going
// on from the profile the last one saved.
TEST(AutoplayLevelsTest, TheAutomatedPlayerClearsEveryLevelInOrderFromAFreshProfile) {
    std::string save;
    for (const ShippedLevel& level : kShippedLevels) {
        SCOPED_TRACE("level " + std::to_string(level.Level));
        const AutoplayTest::LaunchResult launch = PlayOneAttempt(save, level.FrameBudget + kStartUpFrames);
        ASSERT_TRUE(launch.Attempt.has_value());
        EXPECT_EQ(launch.Attempt->Level, level.Level)
            << "a launch goes on at the level after the last one saved";
        EXPECT_EQ(launch.Attempt->Condition, level.Condition);
        EXPECT_TRUE(launch.Attempt->Won) << launch.Attempt->Line();
        EXPECT_LE(launch.Attempt->Frames, level.FrameBudget) << launch.Attempt->Line();
        EXPECT_EQ(launch.Errors, "");
        ASSERT_NE(launch.Save.find("\"CompletedLevels\":" + std::to_string(level.Level) + ","),
                  std::string::npos)
            << launch.Save;
        save = launch.Save;
    }
}

// Every level started directly, with the robot a player brings to it, is won.
TEST(AutoplayLevelsTest, TheAutomatedPlayerWinsEveryLevelStartedDirectly) {
    const ShippedConfig config = ReadShippedConfig();
    for (const ShippedLevel& level : kShippedLevels) {
        SCOPED_TRACE("level " + std::to_string(level.Level));
        ASSERT_LT(level.DirectTier, static_cast<int>(config.TierUnits.size()));
        const std::string save = AutoplayTest::SaveWithCompletedLevels(
            level.Level - 1, config.TierUnits[static_cast<std::size_t>(level.DirectTier)], level.DirectTier);
        const AutoplayTest::LaunchResult launch = PlayOneAttempt(save, level.FrameBudget + kStartUpFrames);
        ASSERT_TRUE(launch.Attempt.has_value());
        EXPECT_EQ(launch.Attempt->Level, level.Level);
        EXPECT_TRUE(launch.Attempt->Won) << launch.Attempt->Line();
        EXPECT_LE(launch.Attempt->Frames, level.FrameBudget) << launch.Attempt->Line();
        EXPECT_EQ(launch.Errors, "");
    }
}

}  // namespace
