/*
 * Prepares saved progress for a harness-driven game and gives tests polling waits and typed access
 * to what is running. The static helpers keep no state: each takes the harness and looks its
 * object up again at every call. StartPlay chains the waits with a tap, so it comes before steps
 * that need play under way.
 */
#pragma once

// Shared steps of the level-play tests: the shipped game started from a save that accepted the agreement,
// the Game scene's container, the level manager's level and the profile.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/data/AssetDatabase.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SceneContext.h"
#include "game/combat/player/PlayerFacade.h"
#include "game/foundation/registries/UnitRegistry.h"
#include "game/play/level/ILevelManager.h"
#include "game/play/level/LevelData.h"
#include "game/play/level/LevelFacade.h"
#include "game/services/saving/PlayerData.h"
#include "tests/support/GameHarness.h"

namespace PlayTest {

using TestSupport::GameHarness;

inline constexpr const char* kStart = "Popups/Canvas/StartGamePopup(Clone)";
inline constexpr const char* kWin = "Popups/Canvas/WinPopup(Clone)";
inline constexpr const char* kLose = "Popups/Canvas/LosePopup(Clone)";

// A save file of an earlier run that accepted the agreement and completed `completed` levels.
inline TestSupport::GameHarnessOptions AcceptedEarlier(int completed = 0, int collectedUnits = 0) {
    TestSupport::GameHarnessOptions options;
    // Captures by value, since the callback runs after this function has returned and its
    // parameters are gone.
    options.PrepareDataDir = [completed, collectedUnits](const std::filesystem::path& dir) {
        // The temporary stream is destroyed at the end of the statement, so the save is flushed
        // and closed before the callback returns.
        std::ofstream(dir / "save.kd", std::ios::binary)
            << R"({"Player":{"CompletedLevels":)" << completed
            << R"(,"LicenseAccept":true,"TimeInGame":{"TimeInGame":0.0,"TargetTime":10.0},"Currencies":[],)"
            << R"("_collectedUnits":)" << collectedUnits << R"(,"_selectedRobotIndex":0}})";
    };
    return options;
}

class PlayFixture : public ::testing::Test {
protected:
    // Looks the path up anew on each check, because the popup may not exist yet; an object that
    // exists but is inactive does not count as shown.
    static bool RunUntilShown(GameHarness& game, const std::string& path, int frameLimit = 600) {
        return game.RunUntil(
            [&] {
                Engine::SceneObject* object = game.Find(path);
                return object != nullptr && object->ActiveInHierarchy();
            },
            frameLimit, path);
    }

    // Also holds for a path that never appeared, so wait for the popup to be shown first, as
    // StartPlay does.
    static bool RunUntilGone(GameHarness& game, const std::string& path, int frameLimit = 600) {
        return game.RunUntil([&] { return game.Find(path) == nullptr; }, frameLimit, "no " + path);
    }

    static Engine::DiContainer& Project(GameHarness& game) {
        return Engine::ProjectContext::Find(game.Runtime())->Container();
    }

    static Engine::DiContainer& GameContainer(GameHarness& game) {
        return game.RequireComponent<Engine::SceneContext>("Game/GameContext")->Container();
    }

    // Null while no level is loaded, so waits that span a level change test the pointer before
    // using it.
    static Kelvadon::Game::Level::LevelFacade* Level(GameHarness& game) {
        return Project(game).Resolve<Kelvadon::Core::LevelSystem::ILevelManager>().LoadedLevel();
    }

    static Kelvadon::Game::Player::PlayerData& Profile(GameHarness& game) {
        return Project(game).Resolve<Kelvadon::Game::Player::PlayerData>();
    }

    // The path holds only while the robot is a root object of the Game scene; take the reference
    // before the finish zone parks it under the end point.
    static Kelvadon::Game::Player::PlayerFacade& Robot(GameHarness& game) {
        return *game.RequireComponent<Kelvadon::Game::Player::PlayerFacade>("Game/Player");
    }

    static Kelvadon::Game::Units::UnitRegistry& Units(GameHarness& game) {
        return GameContainer(game).Resolve<Kelvadon::Game::Units::UnitRegistry>();
    }

    static Kelvadon::Core::LevelSystem::LevelData& LevelAsset(GameHarness& game, const std::string& id) {
        return Engine::AssetDatabase::Of(game.Runtime())
            .LoadAsset<Kelvadon::Core::LevelSystem::LevelData>(id);
    }

    // Closes the start popup with its button and waits until play has begun.
    static void StartPlay(GameHarness& game) {
        // A failed ASSERT returns from this helper only: the failure is recorded, but the calling
        // test carries on with its next line.
        ASSERT_TRUE(RunUntilShown(game, kStart));
        game.Frames(20);  // the popup's show animation
        ASSERT_TRUE(game.Tap(std::string(kStart) + "/Panel/Start"));
        ASSERT_TRUE(RunUntilGone(game, kStart));
    }
};

}  // namespace PlayTest
