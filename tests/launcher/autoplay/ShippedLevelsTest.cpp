#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/data/AssetDatabase.h"
#include "engine/di/DiContainer.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SceneContext.h"
#include "game/app/levels/LevelsConfig.h"
#include "game/combat/player/tiers/PlayerTierHandler.h"
#include "game/play/units/UnitFacade.h"
#include "tests/launcher/autoplay/AutoplayLaunch.h"
#include "tests/support/GameHarness.h"

namespace {

using AutoplayTest::PlayOneAttempt;
using Kelvadon::Game::Level::WinConditions::WinConditionType;

// The shipped levels as the automated player meets them, with the fixed seed of every run (0x5EED1234) and
// fixed frames of 1/60 s. The budget is the most frames an attempt may take, from the Game scene's load to
// the win popup (about one and a half times what it takes today).
struct ShippedLevel {
    int Level;
    WinConditionType Condition;
    std::int64_t FrameBudget;
};
constexpr ShippedLevel kShippedLevels[] = {
    {1, WinConditionType::CollectAll, 800},   // tutorial 1
    {2, WinConditionType::KillAll, 1600},     // tutorial 2
    {3, WinConditionType::CollectAll, 3800},  // main 1
    {4, WinConditionType::KillAll, 2000},     // main 2
    {5, WinConditionType::CollectAll, 4600},  // main 3
    {6, WinConditionType::KillAll, 2000},     // main 4, the boss
};
// What a launch may take besides: the start-up, the agreement, the loading views.
constexpr int kStartUpFrames = 600;

// The units a player has certainly collected before each level (those of the earlier collect-all levels:
// placed by hand or made at the start by a spawner that makes no more), and the last tier they unlock.
struct Progress {
    int Units = 0;
    int Tier = 0;
};
std::vector<Progress> CertainProgress() {
    TestSupport::GameHarnessOptions options;
    options.PrepareDataDir = [](const std::filesystem::path& dir) {
        std::ofstream(dir / "save.kd", std::ios::binary) << AutoplayTest::SaveWithCompletedLevels(0);
    };
    TestSupport::GameHarness game(options);
    EXPECT_TRUE(
        game.RunUntil([&] { return game.Find("Game/GameContext") != nullptr; }, 600, "the Game scene"));
    const auto& tiers = game.RequireComponent<Engine::SceneContext>("Game/GameContext")
                            ->Container()
                            .Resolve<Kelvadon::Game::Player::Tiers::PlayerTierHandler::Settings>();
    const auto& config = Engine::ProjectContext::Find(game.Runtime())
                             ->Container()
                             .Resolve<Kelvadon::Core::LevelSystem::LevelsConfig>();
    auto& database = Engine::AssetDatabase::Of(game.Runtime());
    std::vector<const Kelvadon::Core::LevelSystem::LevelData*> order(config.Tutorial().begin(),
                                                                     config.Tutorial().end());
    order.insert(order.end(), config.Main().begin(), config.Main().end());
    std::vector<Progress> progress;
    int units = 0;
    for (const auto* level : order) {
        Progress here;
        here.Units = units;
        for (std::size_t tier = 0; tier < tiers.Tiers.size(); ++tier) {
            if (units >= tiers.Tiers[tier]->UnitCountForUnlock) {
                here.Tier = static_cast<int>(tier);
            }
        }
        progress.push_back(here);
        if (level->WinConditionType == WinConditionType::CollectAll) {
            const Engine::SceneObject& root = database.LoadTemplate(level->Template.AssetGuid());
            units += level->UnitSpawner.CountStartingUnits +
                     static_cast<int>(
                         root.GetComponentsInChildren<Kelvadon::Game::Units::UnitFacade>(true).size());
        }
    }
    return progress;
}

TEST(AutoplayLevelsTest, EveryShippedLevelHasABudget) {
    EXPECT_EQ(CertainProgress().size(), std::size(kShippedLevels))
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

// Every level started directly, with the robot a player certainly has there, is won.
TEST(AutoplayLevelsTest, TheAutomatedPlayerWinsEveryLevelStartedDirectly) {
    const std::vector<Progress> progress = CertainProgress();
    ASSERT_EQ(progress.size(), std::size(kShippedLevels));
    for (const ShippedLevel& level : kShippedLevels) {
        SCOPED_TRACE("level " + std::to_string(level.Level));
        const Progress& here = progress[static_cast<std::size_t>(level.Level - 1)];
        const AutoplayTest::LaunchResult launch =
            PlayOneAttempt(AutoplayTest::SaveWithCompletedLevels(level.Level - 1, here.Units, here.Tier),
                           level.FrameBudget + kStartUpFrames);
        ASSERT_TRUE(launch.Attempt.has_value());
        EXPECT_EQ(launch.Attempt->Level, level.Level);
        EXPECT_TRUE(launch.Attempt->Won) << launch.Attempt->Line();
        EXPECT_LE(launch.Attempt->Frames, level.FrameBudget) << launch.Attempt->Line();
        EXPECT_EQ(launch.Errors, "");
    }
}

}  // namespace
