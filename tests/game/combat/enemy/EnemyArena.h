#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>
#include "engine/core/SceneObject.h"
#include "engine/data/AssetDatabase.h"
#include "engine/di/HierarchyInjector.h"
#include "engine/di/ObjectContext.h"
#include "engine/di/SceneContext.h"
#include "game/combat/damage/Team.h"
#include "game/combat/enemy/EnemyFacade.h"
#include "game/combat/enemy/EnemyRegistry.h"
#include "game/combat/enemy/EnemyView.h"
#include "game/combat/player/PlayerFacade.h"
#include "tests/support/GameHarness.h"

namespace EnemyTest {

namespace Enemy = Kelvadon::Game::Enemy;
namespace Player = Kelvadon::Game::Player;
using EnemyState = Enemy::States::EnemyState;

constexpr const char* kBasicEnemy = "8d63f835-f165-4d8c-8448-50b2c4d2da73";
constexpr const char* kHeavyEnemy = "9e1f97a7-787c-4b42-a2e1-c8753c7abaa8";
constexpr const char* kBossEnemy = "1cbb875b-7856-4ffc-8b3f-0e9216908a06";
constexpr const char* kTurret = "c1bf8aba-1ac1-4a8b-a113-e0f1c74a6de6";
constexpr const char* kPlayerTeam = "2ef858f1-7718-4725-8a27-5fa972d30c7c";
constexpr const char* kStartPopup = "Popups/Canvas/StartGamePopup(Clone)";

// The shipped content with tests/fixtures/enemy laid over it: each fixture file replaces the shipped file
// of the same identifier (the levels configuration) or joins it (the arena level). Made once per process.
inline const std::filesystem::path& ArenaContent() {
    static const std::filesystem::path root = [] {
        namespace fs = std::filesystem;
        const fs::path source = fs::path(ROBOT_SOURCE_DIR);
        const fs::path made =
            fs::temp_directory_path() / ("robot-game-enemy-arena-" + std::to_string(::getpid()));
        fs::remove_all(made);
        fs::copy(source / "content", made, fs::copy_options::recursive);
        static fs::path removeAtExit;
        removeAtExit = made;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(removeAtExit, ignored);
        });
        const fs::path overlay = source / "tests/fixtures/enemy";
        auto idOf = [](const fs::path& file) -> std::string {
            try {
                std::ifstream in(file);
                const nlohmann::json json = nlohmann::json::parse(in);
                return json.is_object() && json.contains("Id") ? json["Id"].get<std::string>() : "";
            } catch (const std::exception&) {
                return "";
            }
        };
        for (const auto& entry : fs::recursive_directory_iterator(overlay)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") {
                continue;
            }
            const std::string id = idOf(entry.path());
            for (const auto& shipped : fs::recursive_directory_iterator(made)) {
                if (shipped.is_regular_file() && shipped.path().extension() == ".json" &&
                    idOf(shipped.path()) == id) {
                    fs::remove(shipped.path());
                    break;
                }
            }
            const fs::path target = made / "fixture" / fs::relative(entry.path(), overlay);
            fs::create_directories(target.parent_path());
            fs::copy_file(entry.path(), target);
        }
        return made;
    }();
    return root;
}

// A run of the game on the arena whose agreement was accepted on an earlier start, stopped at the start
// popup (hostiles already act then). Hostiles can be added at any point of the level through its container.
class EnemyArenaTest : public ::testing::Test {
protected:
    // The saved profile: collected units and the chosen robot (0 the Scout, 1 the Gunner from 15 units).
    explicit EnemyArenaTest(int collectedUnits = 0, int robotIndex = 0)
        : game(Options(collectedUnits, robotIndex)) {
        const bool shown = game.RunUntil(
            [&] {
                Engine::SceneObject* popup = game.Find(kStartPopup);
                return popup != nullptr && popup->ActiveInHierarchy();
            },
            600, "the start popup");
        if (!shown) {
            throw std::runtime_error("the arena's level did not start");
        }
    }

    void TearDown() override { EXPECT_EQ(game.LogText(Engine::LogLevel::Error), ""); }

    static TestSupport::GameHarnessOptions Options(int collectedUnits, int robotIndex) {
        TestSupport::GameHarnessOptions options;
        options.Content = ArenaContent();
        options.PrepareDataDir = [collectedUnits, robotIndex](const std::filesystem::path& dir) {
            std::ofstream(dir / "save.kd", std::ios::binary)
                << R"({"Player":{"CompletedLevels":0,"LicenseAccept":true,)"
                << R"("TimeInGame":{"TimeInGame":0.0,"TargetTime":10.0},"Currencies":[],)"
                << R"("_collectedUnits":)" << collectedUnits << R"(,"_selectedRobotIndex":)" << robotIndex
                << "}}";
        };
        return options;
    }

    Engine::SceneObject& Level() { return *game.Require("Game/EnemyArena(Clone)"); }
    Engine::DiContainer& LevelContainer() {
        return Level().GetComponent<Engine::ObjectContext>()->Container();
    }
    Player::PlayerFacade& ThePlayer() { return *game.RequireComponent<Player::PlayerFacade>("Game/Player"); }
    Enemy::EnemyRegistry& Registry() { return LevelContainer().Resolve<Enemy::EnemyRegistry>(); }
    Kelvadon::Game::DamageSystem::Team& PlayerSide() {
        return Engine::AssetDatabase::Of(game.Runtime())
            .LoadAsset<Kelvadon::Game::DamageSystem::Team>(kPlayerTeam);
    }

    // A hostile from its shipped template, placed in the level at `position` before it is created.
    Engine::SceneObject& Place(const char* templateId, glm::vec3 position, const std::string& name = "") {
        const Engine::SceneObject& source =
            Engine::AssetDatabase::Of(game.Runtime()).LoadTemplate(templateId);
        Engine::SceneObject& made = Engine::HierarchyInjector::Instantiate(
            LevelContainer(), source, &Level(), [&](Engine::SceneObject& clone) {
                clone.GetTransform().SetPosition(position);
                if (!name.empty()) {
                    clone.SetName(name);
                }
            });
        return made;
    }

    // The enemy robot of a placed enemy template.
    static Enemy::EnemyFacade& FacadeOf(Engine::SceneObject& enemy) {
        return *enemy.GetComponentInChildren<Enemy::EnemyFacade>();
    }
    // An enemy robot's view, on the object of its facade (it walks with the hit collider).
    static Enemy::EnemyView& ViewOf(Enemy::EnemyFacade& facade) {
        return *facade.GetSceneObject().GetComponent<Enemy::EnemyView>();
    }

    // Runs frames until the hostile's health is 0 or the player is dead; whether the hostile died.
    bool FightUntilDeath(const Kelvadon::Game::DamageSystem::DamageHandler& hostile, int frameLimit) {
        for (int frame = 0; frame < frameLimit && hostile.IsAlive() && !ThePlayer().IsDeath(); ++frame) {
            game.Frames(1);
        }
        return !hostile.IsAlive();
    }

    // Puts the player's robot at a point of the floor (it stands there from the next physics step).
    void MovePlayer(glm::vec3 position) { ThePlayer().SetPosition(position); }

    TestSupport::GameHarness game;
};

}  // namespace EnemyTest
