// A level's template is held while the level stands and released when the level is removed: a restart or
// the move to the next level leaves each template held once by the level standing, never by the removed one.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/AssetDatabase.h"
#include "game/app/startup/GameTestActions.h"
#include "game/play/level/LevelFacade.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LevelFlow.h"

namespace {

using TestSupport::GameHarness;
using TestSupport::kLosePopup;
using TestSupport::kStartPopup;
using TestSupport::kWinPopup;

class LevelTemplateReleaseTest : public ::testing::Test {
protected:
    LevelTemplateReleaseTest() : game(TestSupport::AcceptedEarlier(1)) {}

    Kelvadon::Game::Level::LevelFacade* Level() { return TestSupport::LoadedLevel(game); }
    int HoldCount(const std::string& id) { return Engine::AssetDatabase::Of(game.Runtime()).HoldCount(id); }

    // Notes each change of the hold counts of the two templates watched.
    void NoteHolds() {
        const std::vector<int> now{HoldCount(first), second.empty() ? 0 : HoldCount(second)};
        if (holds.empty() || holds.back() != now) {
            holds.push_back(now);
        }
    }

    // Ends the level with the test key, closes the popup that follows with `button` and waits until the
    // level that comes next stands with its start popup shown, noting the hold counts on every frame.
    void EndWith(bool won, const std::string& popup, const std::string& button) {
        TestSupport::StartPlay(game);
        const Engine::Ref<Kelvadon::Game::Level::LevelFacade> ended = Level();
        auto& actions =
            *game.RequireComponent<Kelvadon::_Development::GameTestActions>("Game/GameTestActions");
        if (won) {
            actions.LoadNextLevel();
        } else {
            actions.ReloadLevel();
        }
        ASSERT_TRUE(TestSupport::RunUntilShown(game, popup, 200, [&] { NoteHolds(); }));
        game.Frames(20);  // the popup's show animation
        ASSERT_TRUE(game.Tap(popup + "/Panel/" + button));
        ASSERT_TRUE(game.RunUntil(
            [&] {
                NoteHolds();
                return !ended && Level() != nullptr && TestSupport::IsShown(game, kStartPopup);
            },
            600, "the next level's start popup"));
    }

    void SetUp() override {
        ASSERT_TRUE(
            game.RunUntil([&] { return TestSupport::IsShown(game, kStartPopup) && Level() != nullptr; }, 600,
                          "the start popup"));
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
    EndWith(false, kLosePopup, "Retry");
    EXPECT_EQ(Level()->LevelData().Template.AssetGuid(), first);
    EXPECT_EQ(holds, (std::vector<std::vector<int>>{{1, 0}, {0, 0}, {1, 0}}))
        << "held by the standing level, released with it, held again by the new one";

    EndWith(false, kLosePopup, "Retry");
    EXPECT_EQ(HoldCount(first), 1) << "as many holds after each restart";
    EXPECT_EQ(game.LogText(Engine::LogLevel::Error), "");
}

TEST_F(LevelTemplateReleaseTest, TheNextLevelHoldsItsTemplateAndTheClearedOneIsReleased) {
    EndWith(true, kWinPopup, "Continue");
    second = Level()->LevelData().Template.AssetGuid();
    ASSERT_NE(second, first) << "the second and third levels have templates of their own";
    EXPECT_EQ(HoldCount(first), 0);
    EXPECT_EQ(HoldCount(second), 1);
    EXPECT_EQ(game.LogText(Engine::LogLevel::Error), "");
}

}  // namespace
