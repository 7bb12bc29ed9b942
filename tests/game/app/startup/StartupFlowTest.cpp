/*
 * Drives the game through a GameHarness from its start to a running level and on through a win or
 * a loss. The fixture's tests each build their own harness, run frames until a popup is shown, tap
 * it and go on from there. NoteProgress samples the loading text along the way, and the tests
 * compare the collected list with the steps they expect. Wins and losses come from GameTestActions
 * rather than from fighting, after StartPlay has closed the start popup. The last test needs no
 * harness and checks one conversion of seconds to milliseconds.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/data/AssetDatabase.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SceneContext.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/ui/Text.h"
#include "game/app/startup/GameTestActions.h"
#include "game/combat/damage/DamageHandler.h"
#include "game/combat/enemy/EnemyRegistry.h"
#include "game/combat/player/PlayerFacade.h"
#include "game/play/GameHandler.h"
#include "game/play/level/LevelFacade.h"
#include "game/services/analytics/ftue/FTUETimeInGame.h"
#include "game/services/saving/PlayerData.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LevelFlow.h"

namespace {

using ::testing::ElementsAre;
using TestSupport::AcceptedEarlier;
using TestSupport::GameHarness;

constexpr const char* kProgress = "Loader/Canvas/LoadingScreen(Clone)/Progress";
constexpr const char* kEula = "Popups/Canvas/EulaPopup(Clone)";
constexpr const char* kStart = TestSupport::kStartPopup;
constexpr const char* kWin = TestSupport::kWinPopup;
constexpr const char* kLose = TestSupport::kLosePopup;
// The level expected when no level has been completed yet; compared with the id in the loaded
// level's data.
constexpr const char* kTutorial = "c4d2b8a1-6e3f-4b7a-8c90-1d2e3f4a5b02";
// The second level of the configuration: the second tutorial level.
constexpr const char* kSecond = "25c86893-b88f-46c8-8544-ca6a5fb53069";

// Gives an empty string when the file cannot be opened, so a search in the result finds nothing
// and a check for a saved value fails rather than passes.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A hostile that notes when it is told to attack.
class WaitingHostile : public Kelvadon::Game::Enemy::IEnemy {
public:
    void AlertAboutEnemy() override {}
    Engine::Collider* Collider() const override { return nullptr; }
    Kelvadon::Game::UI::AttackSelector::SelectType SelectType() const override {
        return Kelvadon::Game::UI::AttackSelector::SelectType::None;
    }
    void SetSelectType(Kelvadon::Game::UI::AttackSelector::SelectType) override {}
    // Counts instead of setting a flag, so a test can tell one call from several.
    void StartAttack() override { ++Attacks; }
    int Attacks = 0;
};

class StartupFlowTest : public ::testing::Test {
protected:
    // Runs frames until the object at the path exists and is active, noting every new progress text.
    bool RunUntilShown(GameHarness& game, const std::string& path, int frameLimit = 600) {
        return TestSupport::RunUntilShown(game, path, frameLimit, [&] { NoteProgress(game); });
    }

    bool RunUntilGone(GameHarness& game, const std::string& path, int frameLimit = 600) {
        return TestSupport::RunUntilGone(game, path, frameLimit, [&] { NoteProgress(game); });
    }

    // Adds the text only when it differs from the last entry: 0%, 0%, 50% over three calls gives
    // two entries. A text that comes back after another one is added again, which is how a second
    // loading run becomes visible. Texts that change twice between two calls leave only the later
    // one. Without a label, as when the loading screen is gone, the list stays as it is.
    void NoteProgress(GameHarness& game) {
        Engine::SceneObject* label = game.Find(kProgress);
        const Engine::Text* text = label != nullptr ? label->GetComponent<Engine::Text>() : nullptr;
        if (text != nullptr && (progress.empty() || progress.back() != text->GetText())) {
            progress.push_back(text->GetText());
        }
    }

    // The Game scene's level once it stands, and the level manager's record of it.
    Kelvadon::Game::Level::LevelFacade* Level(GameHarness& game) { return TestSupport::LoadedLevel(game); }

    // Resolved from the project container, not from the Game scene's, so the tests can read it
    // before and after a level change.
    Kelvadon::Game::Player::PlayerData& Profile(GameHarness& game) {
        return Engine::ProjectContext::Find(game.Runtime())
            ->Container()
            .Resolve<Kelvadon::Game::Player::PlayerData>();
    }

    // Looked up anew on each call because a restart brings a new Game scene; do not keep the
    // reference across one.
    Kelvadon::_Development::GameTestActions& TestActions(GameHarness& game) {
        return *game.RequireComponent<Kelvadon::_Development::GameTestActions>("Game/GameTestActions");
    }

    // Closes the start popup with its button and waits until play has begun.
    void StartPlay(GameHarness& game) {
        TestSupport::StartPlay(game, [&] { NoteProgress(game); });
    }

    // Starts empty in each test, since GoogleTest builds a new fixture object for each. A test
    // that checks a later loading run has to clear it first.
    std::vector<std::string> progress;
};

TEST_F(StartupFlowTest, AFirstStartShowsTheAgreementOverTheLoadingScreenThenLoadsTheLevel) {
    GameHarness game;
    Engine::DiContainer& project = Engine::ProjectContext::Find(game.Runtime())->Container();
    EXPECT_EQ(game.Runtime().App().TargetFrameRate(), 60) << "the application setup ran at composition";
    EXPECT_FALSE(game.Runtime().App().MultiTouchEnabled());
    EXPECT_NE(project.TryResolve<Kelvadon::Analytics::FTUE::FTUETimeInGame::Settings>(), nullptr)
        << "the project settings bind the play-time milestones record itself";
    ASSERT_TRUE(RunUntilShown(game, kEula));
    EXPECT_THAT(progress, ElementsAre("Loading 0%...")) << "nothing goes on while the agreement is open";
    game.Frames(30);
    EXPECT_THAT(progress, ElementsAre("Loading 0%..."));

    ASSERT_TRUE(game.Tap(std::string(kEula) + "/Panel/Accept"));
    ASSERT_TRUE(RunUntilShown(game, kStart));
    EXPECT_EQ(game.Find(kProgress), nullptr) << "the loading screen is gone once the start popup shows";
    // The analytics kits were ready before the agreement closed, so 25% and 50% come in one frame.
    EXPECT_THAT(progress,
                ElementsAre("Loading 0%...", "Loading 50%...", "Loading 75%...", "Loading 100%..."));
    ASSERT_NE(Level(game), nullptr);
    EXPECT_EQ(Level(game)->LevelData().Id(), kTutorial);
    EXPECT_EQ(Level(game)->GetSceneObject().Parent(), nullptr) << "the level stands among the scene's roots";
    EXPECT_EQ(game.Find("Startup/ProjectEnterPoint"), nullptr) << "the start-up scene is gone";

    // The save file is read after the quit, so the check covers what is on disk once the game has
    // ended.
    game.Quit();
    // Key and value are searched for together, so another field that is true cannot satisfy the
    // check. The text has to match exactly, with no space after the colon.
    EXPECT_NE(ReadFile(game.DataDir() / "save.kd").find(R"("LicenseAccept":true)"), std::string::npos);
    EXPECT_EQ(game.LogText(Engine::LogLevel::Error), "");
}

TEST_F(StartupFlowTest, ASecondStartPassesTheGateAtOnce) {
    GameHarness game(AcceptedEarlier());
    ASSERT_TRUE(RunUntilShown(game, kStart));
    EXPECT_TRUE(Profile(game).LicenseAccept);
    EXPECT_FALSE(game.Logged("EulaPopup"));
    // Ends the test here if fewer than two texts were noted, because progress[1] is read below.
    // The steps between the first and the last are not pinned down.
    ASSERT_GE(progress.size(), 2u);
    EXPECT_EQ(progress[0], "Loading 0%...");
    EXPECT_NE(progress[1], "Loading 0%...");
    EXPECT_EQ(progress.back(), "Loading 100%...");
}

TEST_F(StartupFlowTest, DecliningTheAgreementQuitsWithTheSaveWritten) {
    GameHarness game;
    ASSERT_TRUE(RunUntilShown(game, kEula));
    game.Frames(20);
    // The tap goes to the dimmer, not to a button of the popup; it counts as declining.
    ASSERT_TRUE(game.Tap("Popups/Canvas/Dimmer"));
    ASSERT_TRUE(game.RunUntil([&] { return game.Runtime().App().IsQuitRequested(); }, 120, "the quit"));
    // The request and the quit itself are two states: one more frame runs before HasQuit is
    // checked.
    game.Frames(1);
    EXPECT_TRUE(game.Runtime().App().HasQuit());
    EXPECT_FALSE(Profile(game).LicenseAccept);
    // Looks for an explicit false. A missing or empty save file would fail here, so this also
    // proves that the save was written.
    EXPECT_NE(ReadFile(game.DataDir() / "save.kd").find(R"("LicenseAccept":false)"), std::string::npos);
}

TEST_F(StartupFlowTest, TheLevelPlacesTheRobotAndPlayStartsTheHostilesWhenTheStartPopupCloses) {
    GameHarness game(AcceptedEarlier());
    ASSERT_TRUE(RunUntilShown(game, kStart));
    auto* player = game.RequireComponent<Kelvadon::Game::Player::PlayerFacade>("Game/Player");
    const glm::vec3 start =
        Level(game)->GetSceneObject().Find("PlayerStartingPoint")->GetTransform().Position();
    EXPECT_EQ(player->Position(), start);
    EXPECT_EQ(player->DamageHandler().Health(), 100) << "full health from the game settings";
    EXPECT_EQ(game.Find("Persistent/SaveInvoker") != nullptr, true)
        << "the save invoker outlives the start-up";

    auto& registry = game.RequireComponent<Engine::SceneContext>("Game/GameContext")
                         ->Container()
                         .Resolve<Kelvadon::Game::Enemy::EnemyRegistry>();
    WaitingHostile hostile;
    // The registry gets the address of a local object. The object is declared after the game and
    // so is destroyed before it, which is why it has to be removed from the registry at the end.
    registry.Add(&hostile);
    game.Frames(20);
    EXPECT_EQ(hostile.Attacks, 0) << "hostiles wait for the start popup";
    ASSERT_TRUE(game.Tap(std::string(kStart) + "/Panel/Start"));
    ASSERT_TRUE(RunUntilGone(game, kStart));
    // Exactly one call: closing the popup must not start a hostile twice.
    EXPECT_EQ(hostile.Attacks, 1);
    registry.Remove(&hostile);
}

TEST_F(StartupFlowTest, ClearingTheLevelShowsTheWinPopupAndItsCloseLoadsTheNextLevel) {
    GameHarness game(AcceptedEarlier());
    StartPlay(game);
    EXPECT_TRUE(game.Logged("ANALYTIC: Ombrelin LevelStartedEvent 1"));
    // Drops the texts of the first loading run, so that the list compared below holds only the run
    // after the win.
    progress.clear();
    TestActions(game).LoadNextLevel();
    EXPECT_TRUE(game.Logged("ANALYTIC: Ombrelin LevelEndedEvent 1: Success"));
    EXPECT_EQ(Profile(game).CompletedLevels, 1);
    // At 60 frames a second, 50 frames are about 0.83 s, still short of the 1 s delay. The limit
    // of 30 more below ends at about 1.33 s, so the popup has to come close to its time, neither
    // early nor late.
    game.Frames(50);
    EXPECT_EQ(game.Find(kWin), nullptr) << "the win popup waits for its delay (1 s)";
    ASSERT_TRUE(RunUntilShown(game, kWin, 30));
    game.Frames(20);
    ASSERT_TRUE(game.Tap(std::string(kWin) + "/Panel/Continue"));
    ASSERT_TRUE(RunUntilShown(game, kStart));
    EXPECT_THAT(progress, ElementsAre("Loading 0%...", "Loading 50%...", "Loading 100%..."));
    ASSERT_NE(Level(game), nullptr);
    EXPECT_EQ(Level(game)->LevelData().Id(), kSecond) << "the next level of the configuration";
    // One hold belongs to the level that stands now. A hold left over on the same template would
    // raise the count above 1.
    EXPECT_EQ(
        Engine::AssetDatabase::Of(game.Runtime()).HoldCount(Level(game)->LevelData().Template.AssetGuid()), 1)
        << "the removed level's template was released before it was loaded again";
    EXPECT_EQ(game.LogText(Engine::LogLevel::Error), "");
}

TEST_F(StartupFlowTest, DyingShowsTheLosePopupAndItsCloseLoadsTheSameLevelAgain) {
    // Starts with one completed level, so the level to play is the second one and the events carry
    // the number 2.
    GameHarness game(AcceptedEarlier(1));
    StartPlay(game);
    EXPECT_TRUE(game.Logged("ANALYTIC: Ombrelin LevelStartedEvent 2"));
    Kelvadon::Game::Level::LevelFacade* before = Level(game);
    const auto* surface = before->GetSceneObject().GetComponent<Engine::NavMeshSurface>();
    ASSERT_NE(surface->Data(), nullptr);
    // Copied as a number because the surface belongs to the level that the restart replaces. After
    // the restart, the old level's pointer is only compared and no longer followed.
    const int bakes = surface->BakeCount();

    TestActions(game).ReloadLevel();
    EXPECT_TRUE(game.Logged("ANALYTIC: Ombrelin LevelEndedEvent 2: Failure"));
    ASSERT_TRUE(RunUntilShown(game, kLose, 200));
    game.Frames(20);
    ASSERT_TRUE(game.Tap(std::string(kLose) + "/Panel/Retry"));
    ASSERT_TRUE(RunUntilShown(game, kStart));
    ASSERT_NE(Level(game), nullptr);
    EXPECT_NE(Level(game), before) << "a new level in a new Game scene";
    EXPECT_EQ(Level(game)->LevelData().Id(), kSecond);
    const auto* again = Level(game)->GetSceneObject().GetComponent<Engine::NavMeshSurface>();
    ASSERT_NE(again->Data(), nullptr);
    EXPECT_EQ(again->BakeCount(), bakes) << "the same template at the same place is not baked again";
    // A loss leaves the count where the profile started; a win would have made it 2.
    EXPECT_EQ(Profile(game).CompletedLevels, 1);
}

TEST_F(StartupFlowTest, BothEndingsInOneAttemptGiveOnePopupAndOneRestart) {
    GameHarness game(AcceptedEarlier());
    StartPlay(game);
    TestActions(game).LoadNextLevel();
    // Called with no frame in between, so the second ending arrives while the win popup is still
    // waiting for its delay.
    TestActions(game).ReloadLevel();
    // The number is 2 because the win has already raised the completed levels to 1, and an event
    // carries that count plus one.
    EXPECT_FALSE(game.Logged("LevelEndedEvent 2: Failure")) << "the later ending reports nothing";
    ASSERT_TRUE(RunUntilShown(game, kWin, 120));
    // The win popup takes about 60 frames to come, so with these 150 some 210 have passed since
    // the endings. That is more than the 200 within which the losing test expects its popup, so a
    // pending one would have shown.
    game.Frames(150);
    EXPECT_EQ(game.Find(kLose), nullptr);
    progress.clear();
    ASSERT_TRUE(game.Tap(std::string(kWin) + "/Panel/Continue"));
    ASSERT_TRUE(RunUntilShown(game, kStart));
    // Keeps sampling for 2 s after the start popup has come. Frames does not note progress itself,
    // hence the single steps; a second restart would add another "Loading 0%..." to the list.
    for (int i = 0; i < 120; ++i) {
        game.Frames(1);
        NoteProgress(game);
    }
    EXPECT_THAT(progress, ElementsAre("Loading 0%...", "Loading 50%...", "Loading 100%...")) << "one restart";
    EXPECT_EQ(Profile(game).CompletedLevels, 1);
    EXPECT_EQ(game.Find(kLose), nullptr);
    EXPECT_EQ(game.LogText(Engine::LogLevel::Error), "");
}

// The fraction of a millisecond is cut off, not rounded: 0.0009 s is 0.9 ms and gives 0, where
// rounding would give 1; 1.2345 s is 1234.5 ms and gives 1234.
TEST(GameHandlerTest, PopupDelaysAreWholeMillisecondsTruncated) {
    EXPECT_EQ(Kelvadon::Game::GameHandler::DelayMilliseconds(0.0009f), 0);
    EXPECT_EQ(Kelvadon::Game::GameHandler::DelayMilliseconds(1.2345f), 1234);
    EXPECT_EQ(Kelvadon::Game::GameHandler::DelayMilliseconds(1.0f), 1000);
}

}  // namespace
