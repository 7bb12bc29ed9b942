// A level's template is held while the level stands and released when the level is removed: a restart or
// the move to the next level leaves each template held once by the level standing, never by the removed one.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/AssetDatabase.h"
#include "engine/di/ProjectContext.h"
#include "game/app/startup/GameTestActions.h"
#include "game/play/level/ILevelManager.h"
#include "game/play/level/LevelFacade.h"
#include "tests/support/GameHarness.h"

namespace {

using TestSupport::GameHarness;

constexpr const char* kStart = "Popups/Canvas/StartGamePopup(Clone)";
constexpr const char* kWin = "Popups/Canvas/WinPopup(Clone)";
constexpr const char* kLose = "Popups/Canvas/LosePopup(Clone)";

// A profile that accepted the agreement on an earlier start and completed `completed` levels.
TestSupport::GameHarnessOptions AcceptedEarlier(int completed) {
    TestSupport::GameHarnessOptions options;
    options.PrepareDataDir = [completed](const std::filesystem::path& dir) {
        std::ofstream(dir / "save.kd", std::ios::binary)
            << R"({"Player":{"CompletedLevels":)" << completed
            << R"(,"LicenseAccept":true,"TimeInGame":{"TimeInGame":0.0,"TargetTime":10.0},"Currencies":[],)"
            << R"("_collectedUnits":0,"_selectedRobotIndex":0}})";
    };
    return options;
}

class LevelTemplateReleaseTest : public ::testing::Test {
protected:
    LevelTemplateReleaseTest() : game(AcceptedEarlier(1)) {}

    Kelvadon::Game::Level::LevelFacade* Level() {
        return Engine::ProjectContext::Find(game.Runtime())
            ->Container()
            .Resolve<Kelvadon::Core::LevelSystem::ILevelManager>()
            .LoadedLevel();
    }
    int HoldCount(const std::string& id) { return Engine::AssetDatabase::Of(game.Runtime()).HoldCount(id); }

    bool RunUntilShown(const std::string& path, int frameLimit = 600) {
        return game.RunUntil(
            [&] {
                NoteHolds();
                Engine::SceneObject* object = game.Find(path);
                return object != nullptr && object->ActiveInHierarchy();
            },
            frameLimit, path);
    }

    // Notes each change of the hold counts of the two templates watched.
    void NoteHolds() {
        const std::vector<int> now{HoldCount(first), second.empty() ? 0 : HoldCount(second)};
        if (holds.empty() || holds.back() != now) {
            holds.push_back(now);
        }
    }

    bool StartShown() {
        Engine::SceneObject* popup = game.Find(kStart);
        return popup != nullptr && popup->ActiveInHierarchy();
    }

    // Closes the start popup with its button and waits until play has begun.
    void StartPlay() {
        game.Frames(20);  // the popup's show animation
        ASSERT_TRUE(game.Tap(std::string(kStart) + "/Panel/Start"));
        ASSERT_TRUE(game.RunUntil([&] { return game.Find(kStart) == nullptr; }, 600, "the start popup gone"));
    }

    // Ends the level with the test key, closes the popup that follows with `button` and waits until the
    // level that comes next stands with its start popup shown, noting the hold counts on every frame.
    void EndWith(bool won, const std::string& popup, const std::string& button) {
        StartPlay();
        const Engine::Ref<Kelvadon::Game::Level::LevelFacade> ended = Level();
        auto& actions =
            *game.RequireComponent<Kelvadon::_Development::GameTestActions>("Game/GameTestActions");
        if (won) {
            actions.LoadNextLevel();
        } else {
            actions.ReloadLevel();
        }
        ASSERT_TRUE(RunUntilShown(popup, 200));
        game.Frames(20);  // the popup's show animation
        ASSERT_TRUE(game.Tap(popup + "/Panel/" + button));
        ASSERT_TRUE(game.RunUntil(
            [&] {
                NoteHolds();
                return !ended && Level() != nullptr && StartShown();
            },
            600, "the next level's start popup"));
    }

    void SetUp() override {
        ASSERT_TRUE(
            game.RunUntil([&] { return StartShown() && Level() != nullptr; }, 600, "the start popup"));
        first = Level()->LevelData().Template.AssetGuid();
        ASSERT_FALSE(first.empty());
        NoteHolds();
    }

    GameHarness game;
    std::string first;   // the template of the level played first
    std::string second;  // the template of the level after it
    std::vector<std::vector<int>> holds;
};

TEST_F(LevelTemplateReleaseTest, ARestartReleasesTheTemplateBeforeTheLevelIsLoadedAgain) {
    EndWith(false, kLose, "Retry");
    EXPECT_EQ(Level()->LevelData().Template.AssetGuid(), first);
    EXPECT_EQ(holds, (std::vector<std::vector<int>>{{1, 0}, {0, 0}, {1, 0}}))
        << "held by the standing level, released with it, held again by the new one";

    EndWith(false, kLose, "Retry");
    EXPECT_EQ(HoldCount(first), 1) << "as many holds after each restart";
    EXPECT_EQ(game.LogText(Engine::LogLevel::Error), "");
}

TEST_F(LevelTemplateReleaseTest, TheNextLevelHoldsItsTemplateAndTheClearedOneIsReleased) {
    EndWith(true, kWin, "Continue");
    second = Level()->LevelData().Template.AssetGuid();
    ASSERT_NE(second, first) << "the second and third levels have templates of their own";
    EXPECT_EQ(HoldCount(first), 0);
    EXPECT_EQ(HoldCount(second), 1);
    EXPECT_EQ(game.LogText(Engine::LogLevel::Error), "");
}

}  // namespace
