#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/input/InputState.h"
#include "game/combat/player/PlayerFacade.h"
#include "launcher/autoplay/AttemptRecorder.h"
#include "launcher/autoplay/AutoPlayer.h"
#include "launcher/autoplay/FieldView.h"
#include "launcher/autoplay/ScreenReader.h"
#include "tests/launcher/autoplay/AutoplayLaunch.h"
#include "tests/support/GameHarness.h"

namespace {

using Autoplay::AttemptRecorder;
using Autoplay::AutoPlayer;
using TestSupport::GameHarness;

// A launch at the level after `completed` levels, with the starting robot; the automated player answers the
// popups and leaves the joystick to the test until the test hands it over.
class LostAttemptTest : public ::testing::Test {
protected:
    void Launch(int completed) {
        TestSupport::GameHarnessOptions options;
        options.Validate = false;
        const std::string save = AutoplayTest::SaveWithCompletedLevels(completed);
        options.PrepareDataDir = [save](const std::filesystem::path& dir) {
            std::ofstream(dir / "save.kd", std::ios::binary) << save;
        };
        game = std::make_unique<GameHarness>(options);
        player = &AutoPlayer::Attach(game->Runtime(), {.Steer = false});
        attempts = &AttemptRecorder::Attach(game->Runtime());
        ASSERT_TRUE(game->RunUntil(
            [&] {
                return game->Logged("LevelStartedEvent") &&
                       Autoplay::ScreenReader::ShownPopups(game->Runtime()).empty() &&
                       Autoplay::ScreenReader::JoystickShown(game->Runtime());
            },
            600, "play"));
    }

    void Steer(glm::vec2 direction) {
        Engine::InputState::Of(game->Runtime()).SetJoystickDirection(direction);
    }

    // The lose popup came up and its "Try again" started the next attempt.
    bool RunUntilRetried(int frameLimit) {
        return game->RunUntil([&] { return attempts->Attempts().size() == 1 && attempts->InAttempt(); },
                              frameLimit, "the lose popup's retry");
    }

    int Count(const std::string& text) const {
        return static_cast<int>(std::count_if(
            game->LogLines().begin(), game->LogLines().end(),
            [&text](const Engine::LogLine& line) { return line.Text.find(text) != std::string::npos; }));
    }

    std::unique_ptr<GameHarness> game;
    AutoPlayer* player = nullptr;
    AttemptRecorder* attempts = nullptr;
};

TEST_F(LostAttemptTest, SteeringIntoTheWaterUntilTheRobotDiesRestartsTheSameLevel) {
    // Main 1, the first level with water.
    Launch(2);
    const Autoplay::FieldView field = Autoplay::FieldView::Look(game->Runtime());
    ASSERT_FALSE(field.Water.empty());
    auto* robot = game->RequireComponent<Kelvadon::Game::Player::PlayerFacade>("Game/Player");
    ASSERT_NE(robot, nullptr);
    // In and out of the nearest pool until the robot is dead: every entry costs health.
    Engine::Bounds pool = field.Water.front();
    for (const Engine::Bounds& water : field.Water) {
        if (glm::distance(water.Center, robot->Position()) < glm::distance(pool.Center, robot->Position())) {
            pool = water;
        }
    }
    const int healthAtStart = robot->DamageHandler().Health();
    // Into the middle of the pool, then out until clear of it, and in again. The level's start faces the
    // pool across open floor.
    bool goingIn = true;
    for (int frame = 0; frame < 3000 && !robot->IsDeath(); ++frame) {
        const glm::vec3 at = robot->Position();
        const glm::vec2 offset(at.x - pool.Center.x, at.z - pool.Center.z);
        const glm::vec2 half(pool.Extents.x, pool.Extents.z);
        if (goingIn && glm::length(offset) < 0.5f) {
            goingIn = false;
        } else if (!goingIn && (std::abs(offset.x) > half.x + 1.5f || std::abs(offset.y) > half.y + 1.5f)) {
            goingIn = true;
        }
        // Straight at it: the floor goes on under the water, where no route leads.
        const glm::vec2 ground = -offset;
        const glm::vec2 direction =
            glm::length(ground) > 1e-3f ? glm::normalize(ground) : glm::vec2(1.0f, 0.0f);
        Steer(goingIn ? direction : -direction);
        game->Frames(1);
    }
    ASSERT_TRUE(robot->IsDeath()) << "health " << robot->DamageHandler().Health() << " of " << healthAtStart;
    Steer({0.0f, 0.0f});
    ASSERT_TRUE(RunUntilRetried(600));
    EXPECT_EQ(attempts->Attempts()[0].Level, 3);
    EXPECT_FALSE(attempts->Attempts()[0].Won);

    // The same level again; this time the player steers and wins it.
    player->SetSteer(true);
    ASSERT_TRUE(game->RunUntil([&] { return attempts->Attempts().size() == 2; }, 4400, "the second attempt"));
    EXPECT_EQ(attempts->Attempts()[1].Level, 3);
    EXPECT_TRUE(attempts->Attempts()[1].Won) << attempts->Attempts()[1].Line();
}

TEST_F(LostAttemptTest, StandingInTheBossesFireRestartsTheSameLevel) {
    // Main 4, the boss level, with the starting robot standing where it starts.
    Launch(5);
    auto* robot = game->RequireComponent<Kelvadon::Game::Player::PlayerFacade>("Game/Player");
    ASSERT_NE(robot, nullptr);
    Steer({0.0f, 0.0f});
    ASSERT_TRUE(game->RunUntil([&] { return robot->IsDeath(); }, 3000, "the robot's death"));
    ASSERT_TRUE(RunUntilRetried(600));
    EXPECT_EQ(attempts->Attempts()[0].Level, 6);
    EXPECT_FALSE(attempts->Attempts()[0].Won);
    EXPECT_EQ(attempts->Attempts()[0].Line().find("lost"),
              attempts->Attempts()[0].Line().find(", lost,") + 2);
    ASSERT_TRUE(game->RunUntil(
        [&] { return game->Logged("LevelStartedEvent 6") && game->Logged("LevelEndedEvent 6: Failure"); },
        600, "the level's start again"));
}

}  // namespace
