/*
 * Starts a game from a prepared save and steps it frame by frame until popups appear or vanish.
 * Both waits go through one helper around GameHarness::RunUntil, so a timeout fails the test and
 * gives false. StartPlay chains them around a tap.
 */
#include "tests/support/LevelFlow.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/di/ProjectContext.h"
#include "game/play/level/ILevelManager.h"

namespace TestSupport {

GameHarnessOptions AcceptedEarlier(int completed) {
    GameHarnessOptions options;
    // Captured by value, since the harness calls this after AcceptedEarlier has returned.
    options.PrepareDataDir = [completed](const std::filesystem::path& dir) {
        std::ofstream(dir / "save.kd", std::ios::binary)
            << R"({"Player":{"CompletedLevels":)" << completed
            << R"(,"LicenseAccept":true,"TimeInGame":{"TimeInGame":0.0,"TargetTime":10.0},"Currencies":[],)"
            << R"("_collectedUnits":0,"_selectedRobotIndex":0}})";
    };
    return options;
}

Kelvadon::Game::Level::LevelFacade* LoadedLevel(GameHarness& game) {
    return Engine::ProjectContext::Find(game.Runtime())
        ->Container()
        .Resolve<Kelvadon::Core::LevelSystem::ILevelManager>()
        .LoadedLevel();
}

bool IsShown(const GameHarness& game, std::string_view path) {
    const Engine::SceneObject* object = game.Find(path);
    // An object that exists but is inactive is not shown, yet RunUntilGone still waits for it.
    return object != nullptr && object->ActiveInHierarchy();
}

namespace {

// Runs frames until `done` holds, calling `eachFrame` before each test of it.
bool RunUntilNoting(GameHarness& game, const std::function<bool()>& done, int frameLimit,
                    std::string_view what, const std::function<void()>& eachFrame) {
    return game.RunUntil(
        [&] {
            // The default argument is an empty function, and calling one would throw.
            if (eachFrame) {
                eachFrame();
            }
            return done();
        },
        frameLimit, what);
}

}  // namespace

bool RunUntilShown(GameHarness& game, std::string_view path, int frameLimit,
                   const std::function<void()>& eachFrame) {
    return RunUntilNoting(
        game, [&] { return IsShown(game, path); }, frameLimit, path, eachFrame);
}

bool RunUntilGone(GameHarness& game, std::string_view path, int frameLimit,
                  const std::function<void()>& eachFrame) {
    return RunUntilNoting(
        game, [&] { return game.Find(path) == nullptr; }, frameLimit, "no " + std::string(path), eachFrame);
}

// A failed ASSERT leaves only this function, so the caller runs on unless it checks for the
// failure.
void StartPlay(GameHarness& game, const std::function<void()>& eachFrame) {
    ASSERT_TRUE(RunUntilShown(game, kStartPopup, 600, eachFrame));
    // At 1/60 s each, 20 frames are a third of a second; eachFrame is not called during them.
    game.Frames(20);  // the popup's show animation
    ASSERT_TRUE(game.Tap(std::string(kStartPopup) + "/Panel/Start"));
    ASSERT_TRUE(RunUntilGone(game, kStartPopup, 600, eachFrame));
}

}  // namespace TestSupport
