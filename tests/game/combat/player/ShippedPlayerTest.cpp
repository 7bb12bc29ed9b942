// The player's robot as the shipped game composes it in the Game scene: the saved tier, walking with the
// joystick on the first level, and dying into the lose popup.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <glm/geometric.hpp>

#include "engine/data/AssetDatabase.h"
#include "engine/di/ProjectContext.h"
#include "game/combat/detection/EnemyDetector.h"
#include "game/combat/player/PlayerFacade.h"
#include "game/combat/robot/RobotView.h"
#include "game/services/saving/PlayerData.h"
#include "tests/support/GameHarness.h"

namespace {

using TestSupport::GameHarness;

constexpr const char* kStart = "Popups/Canvas/StartGamePopup(Clone)";
constexpr const char* kLose = "Popups/Canvas/LosePopup(Clone)";

// A save of an earlier run that accepted the agreement, collected 20 units and chose the second robot.
TestSupport::GameHarnessOptions SavedGunner() {
    TestSupport::GameHarnessOptions options;
    options.PrepareDataDir = [](const std::filesystem::path& dir) {
        std::ofstream(dir / "save.kd", std::ios::binary)
            << R"({"Player":{"CompletedLevels":0,"LicenseAccept":true,)"
            << R"("TimeInGame":{"TimeInGame":0.0,"TargetTime":10.0},"Currencies":[],)"
            << R"("_collectedUnits":20,"_selectedRobotIndex":1}})";
    };
    return options;
}

class ShippedPlayerTest : public ::testing::Test {
protected:
    bool RunUntilShown(GameHarness& game, const std::string& path, int frameLimit = 600) {
        return game.RunUntil(
            [&] {
                Engine::SceneObject* object = game.Find(path);
                return object != nullptr && object->ActiveInHierarchy();
            },
            frameLimit, path);
    }
};

TEST_F(ShippedPlayerTest, TheSavedTierWalksTheFirstLevelAndDyingBringsTheLosePopup) {
    GameHarness game(SavedGunner());
    ASSERT_TRUE(RunUntilShown(game, kStart));
    auto* facade = game.RequireComponent<Kelvadon::Game::Player::PlayerFacade>("Game/Player");
    ASSERT_NE(facade, nullptr);
    EXPECT_EQ(facade->CurrentRobotView()->GetSceneObject().Name(), "GunnerRobot(Clone)");
    EXPECT_EQ(facade->IndexOfLastUnlockedRobot(), 1) << "20 units: the Gunner (15) but not the Blaster (40)";
    const auto* detector = facade->GetSceneObject().GetComponentInChildren<Kelvadon::Game::EnemyDetector>();
    ASSERT_NE(detector, nullptr);
    EXPECT_EQ(detector->Radius(), 6.0f);
    EXPECT_EQ(facade->DamageHandler().Health(), 100) << "the game settings' health, set by the level";
    EXPECT_FALSE(facade->IsDeath());

    // Start the level, then walk right for a second.
    game.Frames(20);
    ASSERT_TRUE(game.Tap(std::string(kStart) + "/Panel/Start"));
    game.Frames(5);
    const glm::vec3 from = facade->Position();
    game.SetJoystick({1.0f, 0.0f});
    game.Frames(60);
    game.SetJoystick({0.0f, 0.0f});
    game.Frames(5);
    const glm::vec3 walked = facade->Position() - from;
    // Two frames pass before the machine walks (it reads the previous frame's stick), one more at the end.
    EXPECT_NEAR(walked.x, 3.5f * 59.0f / 60.0f, 0.05f);
    EXPECT_NEAR(walked.z, 0.0f, 0.01f);
    EXPECT_NEAR(glm::dot(facade->GetTransform().Forward(), glm::vec3(1.0f, 0.0f, 0.0f)), 1.0f, 1e-3f);

    // A lethal hit from the hostiles' side.
    auto& hostiles =
        Engine::AssetDatabase::Of(game.Runtime())
            .LoadAsset<Kelvadon::Game::DamageSystem::Team>("4f3602f0-2b08-4d6d-b993-d7a54efa76ea");
    EXPECT_TRUE(facade->DamageHandler().TryDealDamage(1000, &hostiles));
    EXPECT_TRUE(facade->IsDeath());
    EXPECT_TRUE(facade->BlockInput());
    ASSERT_TRUE(RunUntilShown(game, kLose, 200));
    EXPECT_TRUE(game.Logged("LevelEndedEvent 1: Failure"));
    EXPECT_EQ(game.LogText(Engine::LogLevel::Error), "");
}

}  // namespace
