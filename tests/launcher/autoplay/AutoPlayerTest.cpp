#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Scene.h"
#include "engine/di/DiContainer.h"
#include "engine/di/ProjectContext.h"
#include "engine/input/InputState.h"
#include "engine/ui/ScreenTrace.h"
#include "game/combat/enemy/IEnemy.h"
#include "game/combat/player/PlayerFacade.h"
#include "game/services/saving/PlayerData.h"
#include "launcher/autoplay/AttemptRecorder.h"
#include "launcher/autoplay/AutoPlayer.h"
#include "launcher/autoplay/FieldView.h"
#include "launcher/autoplay/ScreenReader.h"
#include "tests/support/GameHarness.h"

namespace {

using Autoplay::AttemptRecorder;
using Autoplay::AutoPlayer;
using Kelvadon::Game::UI::AttackSelector;
using TestSupport::GameHarness;

// A hostile for the player to see: it stands where the test puts it, and its marker says what the test says.
class StandInHostile : public Engine::Behaviour, public Kelvadon::Game::Enemy::IEnemy {
public:
    void AlertAboutEnemy() override {}
    Engine::Collider* Collider() const override { return nullptr; }
    AttackSelector::SelectType SelectType() const override { return Marker; }
    void SetSelectType(AttackSelector::SelectType type) override { Marker = type; }
    void StartAttack() override {}

    AttackSelector::SelectType Marker = AttackSelector::SelectType::None;
};

// Presses a developer's key in the next frame (the level flow's test keys end a level at once).
void PressKey(GameHarness& game, Engine::KeyCode key) {
    Engine::Runtime& runtime = game.Runtime();
    const Engine::HookToken press = runtime.AddHook(
        Engine::FramePhase::BeginFrame, [&runtime, key] { Engine::InputState::Of(runtime).PressKey(key); });
    game.Frames(1);
    runtime.RemoveHook(press);
}

class AutoPlayerTest : public ::testing::Test {
protected:
    AutoPlayerTest() {
        Engine::ScreenTrace::Enable(game.Runtime());
        AutoPlayer::Attach(game.Runtime());
        attempts = &AttemptRecorder::Attach(game.Runtime());
    }

    Kelvadon::Game::Player::PlayerData& Profile() {
        return Engine::ProjectContext::Find(game.Runtime())
            ->Container()
            .Resolve<Kelvadon::Game::Player::PlayerData>();
    }

    int Count(const std::string& text) {
        return static_cast<int>(std::count_if(
            game.LogLines().begin(), game.LogLines().end(),
            [&text](const Engine::LogLine& line) { return line.Text.find(text) != std::string::npos; }));
    }

    // Runs until the level numbered `level` has started for the `times`-th time and the joystick is the
    // player's.
    bool RunUntilPlay(int level, int times = 1, int frameLimit = 600) {
        const std::string started = "LevelStartedEvent " + std::to_string(level);
        return game.RunUntil(
            [&] {
                return Count(started) >= times &&
                       Autoplay::ScreenReader::ShownPopups(game.Runtime()).empty() &&
                       Autoplay::ScreenReader::JoystickShown(game.Runtime());
            },
            frameLimit, "play of level " + std::to_string(level));
    }

    GameHarness game;
    AttemptRecorder* attempts = nullptr;
};

TEST_F(AutoPlayerTest, AcceptsTheAgreementAndStartsTheLevelThroughTheirButtons) {
    ASSERT_TRUE(RunUntilPlay(1));
    EXPECT_TRUE(game.Logged("tapped Popups/Canvas/EulaPopup(Clone)/Panel/Accept"));
    EXPECT_TRUE(game.Logged("tapped Popups/Canvas/StartGamePopup(Clone)/Panel/Start"));
    // The link would leave the game for the agreement's text.
    EXPECT_FALSE(game.Logged("tapped Popups/Canvas/EulaPopup(Clone)/Panel/Link"));
    EXPECT_TRUE(Profile().LicenseAccept);
    // One tap each: a popup is tapped once it has finished appearing, so no tap is dropped.
    EXPECT_EQ(Count("tapped "), 2) << game.LogText();
    EXPECT_EQ(game.LogText(Engine::LogLevel::Warning) + game.LogText(Engine::LogLevel::Error), "");
    EXPECT_TRUE(attempts->InAttempt());
    EXPECT_TRUE(attempts->Attempts().empty());
}

TEST_F(AutoPlayerTest, ClosesTheWinAndTheLosePopupAndRecordsEachAttempt) {
    ASSERT_TRUE(RunUntilPlay(1));
    // The level's end comes from the developer's keys here; the player only answers what comes up.
    PressKey(game, Engine::KeyCode::N);
    ASSERT_TRUE(RunUntilPlay(2));
    EXPECT_TRUE(game.Logged("tapped Popups/Canvas/WinPopup(Clone)/Panel/Continue"));
    ASSERT_EQ(attempts->Attempts().size(), 1u);
    const Autoplay::AttemptRecord& won = attempts->Attempts()[0];
    EXPECT_EQ(won.Number, 1);
    EXPECT_EQ(won.Level, 1);
    EXPECT_TRUE(won.Won);
    EXPECT_GT(won.Frames, 0);
    EXPECT_TRUE(game.Logged("robot-game: " + won.Line(), Engine::LogLevel::Info));
    EXPECT_EQ(won.Line().substr(0, 30), "attempt 1: level 1, CollectAll");

    PressKey(game, Engine::KeyCode::R);
    // The same level again.
    ASSERT_TRUE(RunUntilPlay(2, 2));
    EXPECT_TRUE(game.Logged("tapped Popups/Canvas/LosePopup(Clone)/Panel/Retry"));
    ASSERT_EQ(attempts->Attempts().size(), 2u);
    const Autoplay::AttemptRecord& lost = attempts->Attempts()[1];
    EXPECT_EQ(lost.Number, 2);
    EXPECT_EQ(lost.Level, 2);
    EXPECT_FALSE(lost.Won);
    EXPECT_NE(lost.Line().find(", lost, "), std::string::npos);
    EXPECT_TRUE(attempts->InAttempt());
    EXPECT_EQ(game.LogText(Engine::LogLevel::Warning) + game.LogText(Engine::LogLevel::Error), "");
}

TEST_F(AutoPlayerTest, WalksTowardsTheNearestHostileAndStandsStillWhileOneIsInReach) {
    ASSERT_TRUE(RunUntilPlay(1));
    Engine::Scene* scene = game.Runtime().Scenes().GetSceneByName("Game");
    ASSERT_NE(scene, nullptr);
    auto* robot = game.RequireComponent<Kelvadon::Game::Player::PlayerFacade>("Game/Player");
    ASSERT_NE(robot, nullptr);
    Engine::SceneObject& nearObject = scene->CreateObject("NearHostile");
    nearObject.GetTransform().SetPosition(robot->Position() + glm::vec3(4.0f, 0.0f, 5.0f));
    auto& nearHostile = nearObject.AddComponent<StandInHostile>();
    Engine::SceneObject& farObject = scene->CreateObject("FarHostile");
    farObject.GetTransform().SetPosition(robot->Position() + glm::vec3(-8.0f, 0.0f, 14.0f));
    farObject.AddComponent<StandInHostile>();

    auto distanceTo = [&](const Engine::SceneObject& object) {
        const glm::vec3 d = object.GetTransform().Position() - robot->Position();
        return glm::length(glm::vec2(d.x, d.z));
    };
    const float start = distanceTo(nearObject);
    ASSERT_TRUE(
        game.RunUntil([&] { return distanceTo(nearObject) < 1.0f; }, 300, "the robot at the near hostile"));
    EXPECT_LT(distanceTo(nearObject), start);

    // Its marker says it is in reach: the robot stands and fights, whatever else is about.
    nearHostile.Marker = AttackSelector::SelectType::CanAttack;
    nearObject.GetTransform().SetPosition(robot->Position() + glm::vec3(3.0f, 0.0f, 0.0f));
    game.Frames(2);
    const glm::vec3 standing = robot->Position();
    game.Frames(60);
    EXPECT_EQ(AutoPlayer::Find(game.Runtime())->LastDirection(), glm::vec2(0.0f));
    EXPECT_LT(glm::distance(robot->Position(), standing), 0.05f);

    // The hostile is destroyed: the player goes for the next one.
    game.Runtime().Destroy(nearObject);
    ASSERT_TRUE(
        game.RunUntil([&] { return distanceTo(farObject) < 1.0f; }, 600, "the robot at the far hostile"));
}

TEST(AttemptRecorderTest, QuitsTheRunOnceItsNumberOfAttemptsHaveEnded) {
    GameHarness game;
    AutoPlayer::Attach(game.Runtime());
    AttemptRecorder& attempts = AttemptRecorder::Attach(game.Runtime(), 1);
    ASSERT_TRUE(game.RunUntil([&] { return game.Logged("LevelStartedEvent 1"); }, 600, "the level's start"));
    EXPECT_FALSE(game.Runtime().App().IsQuitRequested());
    PressKey(game, Engine::KeyCode::N);
    ASSERT_TRUE(game.RunUntil([&] { return game.Runtime().App().IsQuitRequested(); }, 600, "the quit"));
    ASSERT_EQ(attempts.Attempts().size(), 1u);
    EXPECT_TRUE(attempts.Attempts()[0].Won);
}

}  // namespace
