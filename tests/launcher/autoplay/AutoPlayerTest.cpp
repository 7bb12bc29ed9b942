#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Scene.h"
#include "engine/di/DiContainer.h"
#include "engine/di/ProjectContext.h"
#include "engine/input/InputState.h"
#include "engine/ui/ScreenTrace.h"
#include "game/app/levels/LevelsConfig.h"
#include "game/combat/enemy/IEnemy.h"
#include "game/combat/player/PlayerFacade.h"
#include "game/services/saving/PlayerData.h"
#include "launcher/autoplay/AttemptRecorder.h"
#include "launcher/autoplay/AutoPlayer.h"
#include "launcher/autoplay/FieldView.h"
#include "launcher/autoplay/ScreenReader.h"
#include "tests/launcher/autoplay/AutoplayLaunch.h"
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
    // The marker is plain state: the test writes the field directly and SetSelectType writes the
    // same field, so the last write is what a reader gets.
    AttackSelector::SelectType SelectType() const override { return Marker; }
    void SetSelectType(AttackSelector::SelectType type) override { Marker = type; }
    void StartAttack() override {}

    AttackSelector::SelectType Marker = AttackSelector::SelectType::None;
};

// Presses a developer's key in the next frame (the level flow's test keys end a level at once).
void PressKey(GameHarness& game, Engine::KeyCode key) {
    Engine::Runtime& runtime = game.Runtime();
    // The hook presses the key at the start of the one frame run here. It must come off again
    // before returning, or later frames would press the key too and end further levels.
    const Engine::HookToken press = runtime.AddHook(
        Engine::FramePhase::BeginFrame, [&runtime, key] { Engine::InputState::Of(runtime).PressKey(key); });
    game.Frames(1);
    runtime.RemoveHook(press);
}

class AutoPlayerTest : public ::testing::Test {
protected:
    // The harness member is built before this body runs, so there is a runtime to attach to. No
    // test has asked for a frame yet, so the recorder sees the first level start.
    AutoPlayerTest() {
        Engine::ScreenTrace::Enable(game.Runtime());
        AutoPlayer::Attach(game.Runtime());
        attempts = &AttemptRecorder::Attach(game.Runtime());
    }

    // Reads the live object from the running game's container, not the save file, so a test can
    // check the profile without a save having been written.
    Kelvadon::Game::Player::PlayerData& Profile() {
        return Engine::ProjectContext::Find(game.Runtime())
            ->Container()
            .Resolve<Kelvadon::Game::Player::PlayerData>();
    }

    // Counts matching lines, not occurrences, over the whole log so far. The match is on any part
    // of the line, so a text that begins a longer one is found in both.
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
                // The count covers the log from the beginning, so a start that was already logged
                // satisfies it at once. To wait for a replay of a level, pass the total number of
                // starts expected, not 1.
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
    // A record is added when an attempt ends, so an attempt under way shows in InAttempt while the
    // list is still empty.
    EXPECT_TRUE(attempts->Attempts().empty());
}

TEST_F(AutoPlayerTest, ClosesTheWinAndTheLosePopupAndRecordsEachAttempt) {
    ASSERT_TRUE(RunUntilPlay(1));
    // The level's end comes from the developer's keys here; the player only answers what comes up.
    PressKey(game, Engine::KeyCode::N);
    // The key N ends level 1 as a win. Level 2 can start only after the win popup is answered, so
    // reaching it shows that the player tapped its way on.
    ASSERT_TRUE(RunUntilPlay(2));
    EXPECT_TRUE(game.Logged("tapped Popups/Canvas/WinPopup(Clone)/Panel/Continue"));
    ASSERT_EQ(attempts->Attempts().size(), 1u);
    const Autoplay::AttemptRecord& won = attempts->Attempts()[0];
    EXPECT_EQ(won.Number, 1);
    EXPECT_EQ(won.Level, 1);
    EXPECT_TRUE(won.Won);
    EXPECT_GT(won.Frames, 0);
    EXPECT_TRUE(game.Logged("robot-game: " + won.Line(), Engine::LogLevel::Info));
    // The first 30 characters are the part that does not depend on how the attempt went: 10 for
    // "attempt 1:", 9 for " level 1," and 11 for " CollectAll".
    EXPECT_EQ(won.Line().substr(0, 30), "attempt 1: level 1, CollectAll");

    // The key R ends the level as a loss, so the retry has to bring level 2 back. That is its
    // second start in the log, hence the 2 passed as `times` below.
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

// The number of completed levels that leads to the first kill-all level of the configuration, if any.
std::optional<int> FirstKillAllLevel() {
    // A game of its own, started just to read the configuration; it is gone again when the
    // function returns, before the test starts the game it steers in.
    GameHarness game;
    const auto& config = Engine::ProjectContext::Find(game.Runtime())
                             ->Container()
                             .Resolve<Kelvadon::Core::LevelSystem::LevelsConfig>();
    const int count = static_cast<int>(config.Tutorial().size() + config.Main().size());
    // Walks over completed counts rather than level indices, because the count is what the save
    // stores; LevelIndexFor turns it into an index. With 0 completed the first level is looked at,
    // and the loop stops after as many counts as there are tutorial and main levels.
    for (int completed = 0; completed < count; ++completed) {
        if (config.GetLevelData(config.LevelIndexFor(completed)).WinConditionType ==
            Kelvadon::Game::Level::WinConditions::WinConditionType::KillAll) {
            return completed;
        }
    }
    return std::nullopt;
}

TEST(AutoPlayerSteeringTest, WalksTowardsTheNearestHostileAndStandsStillWhileOneIsInReach) {
    const std::optional<int> killAll = FirstKillAllLevel();
    ASSERT_TRUE(killAll.has_value()) << "the shipped levels have no kill-all level to steer in";
    TestSupport::GameHarnessOptions options;
    const std::string save = AutoplayTest::SaveWithCompletedLevels(*killAll);
    // The callback holds a reference to `save`, so the string has to stay alive for as long as the
    // options may call it.
    options.PrepareDataDir = [&save](const std::filesystem::path& dir) {
        std::ofstream(dir / "save.kd", std::ios::binary) << save;
    };
    GameHarness game(options);
    AutoPlayer& player = AutoPlayer::Attach(game.Runtime());
    ASSERT_TRUE(game.RunUntil(
        [&] {
            // The level number is left out of the text because it follows from the configuration.
            // The save has the agreement accepted already.
            return game.Logged("LevelStartedEvent") &&
                   Autoplay::ScreenReader::ShownPopups(game.Runtime()).empty();
        },
        600, "play"));
    Engine::Scene* scene = game.Runtime().Scenes().GetSceneByName("Game");
    ASSERT_NE(scene, nullptr);
    auto* robot = game.RequireComponent<Kelvadon::Game::Player::PlayerFacade>("Game/Player");
    ASSERT_NE(robot, nullptr);
    // A hostile nearer than any of the level's own.
    Engine::SceneObject& object = scene->CreateObject("StandIn");
    // The offset puts the hostile about 3.2 away on the ground (the root of 4 + 6.25), well
    // outside the 1.0 waited for below, so the robot has to walk to pass.
    object.GetTransform().SetPosition(robot->Position() + glm::vec3(2.0f, 0.0f, 2.5f));
    auto& hostile = object.AddComponent<StandInHostile>();
    const Engine::Ref<Engine::SceneObject> handle(object);
    auto distance = [&] {
        // A hostile that has been destroyed gives -1. The callers therefore also ask for a
        // distance of at least 0; without that, -1 would pass as closer than 1.0.
        if (!handle) {
            return -1.0f;
        }
        const glm::vec3 d = object.GetTransform().Position() - robot->Position();
        // Height is left out: x and z span the ground the robot walks on.
        return glm::length(glm::vec2(d.x, d.z));
    };
    ASSERT_TRUE(game.RunUntil([&] { return distance() >= 0.0f && distance() < 1.0f; }, 240,
                              "the robot at the hostile"));

    // Its marker says it is in reach: the robot stands and fights.
    hostile.Marker = AttackSelector::SelectType::CanAttack;
    // Moved 3.0 away so that standing still is a choice: a player that ignored the marker would
    // set off after it.
    object.GetTransform().SetPosition(robot->Position() + glm::vec3(3.0f, 0.0f, 0.0f));
    // Gives the player time to see the new marker and stop before the position to compare with is
    // taken.
    game.Frames(2);
    const glm::vec3 standing = robot->Position();
    game.Frames(60);
    // If the hostile were gone, standing still would say nothing about the marker.
    ASSERT_TRUE(handle);
    EXPECT_EQ(player.LastDirection(), glm::vec2(0.0f));
    EXPECT_LT(glm::distance(robot->Position(), standing), 0.05f);

    // Out of reach again: the player walks up to it.
    hostile.Marker = AttackSelector::SelectType::Visible;
    // The hostile is still about 3.0 away and only its marker has changed, so closing to under 1.0
    // shows that the marker alone decides between standing and walking.
    ASSERT_TRUE(game.RunUntil([&] { return distance() >= 0.0f && distance() < 1.0f; }, 240,
                              "the robot back at the hostile"));
}

TEST(AttemptRecorderTest, QuitsTheRunOnceItsNumberOfAttemptsHaveEnded) {
    GameHarness game;
    AutoPlayer::Attach(game.Runtime());
    // Attached with a limit of 1, unlike in the fixture, whose recorder gets no limit and lets the
    // game go on after an attempt.
    AttemptRecorder& attempts = AttemptRecorder::Attach(game.Runtime(), 1);
    ASSERT_TRUE(game.RunUntil([&] { return game.Logged("LevelStartedEvent 1"); }, 600, "the level's start"));
    // Starting an attempt must not use up the limit; the quit is due when the attempt ends.
    EXPECT_FALSE(game.Runtime().App().IsQuitRequested());
    PressKey(game, Engine::KeyCode::N);
    ASSERT_TRUE(game.RunUntil([&] { return game.Runtime().App().IsQuitRequested(); }, 600, "the quit"));
    ASSERT_EQ(attempts.Attempts().size(), 1u);
    EXPECT_TRUE(attempts.Attempts()[0].Won);
}

}  // namespace
