#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <filesystem>
#include <fstream>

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

// Every level of the configuration, started directly with the robot a player certainly has there, is won.
TEST(ShippedLevelsTest, TheAutomatedPlayerWinsEveryLevelStartedDirectly) {
    const std::vector<Progress> progress = CertainProgress();
    const int levels = static_cast<int>(progress.size());
    for (int completed = 0; completed < levels; ++completed) {
        SCOPED_TRACE("level " + std::to_string(completed + 1));
        const Progress& here = progress[static_cast<std::size_t>(completed)];
        const AutoplayTest::LaunchResult launch =
            PlayOneAttempt(AutoplayTest::SaveWithCompletedLevels(completed, here.Units, here.Tier),
                           kFrameBudget + kStartUpFrames);
        ASSERT_TRUE(launch.Attempt.has_value());
        EXPECT_EQ(launch.Attempt->Level, completed + 1);
        EXPECT_TRUE(launch.Attempt->Won) << launch.Attempt->Line();
        EXPECT_LE(launch.Attempt->Frames, kFrameBudget) << launch.Attempt->Line();
        EXPECT_EQ(launch.Errors, "");
    }
}

}  // namespace
