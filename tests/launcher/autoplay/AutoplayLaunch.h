#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "launcher/autoplay/AttemptRecorder.h"
#include "launcher/autoplay/AutoPlayer.h"
#include "tests/support/GameHarness.h"

namespace AutoplayTest {

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The profile of an earlier run that accepted the agreement and completed `completed` levels.
inline std::string SaveWithCompletedLevels(int completed, int collectedUnits = 0,
                                           int selectedRobotIndex = 0) {
    return R"({"Player":{"CompletedLevels":)" + std::to_string(completed) +
           R"(,"LicenseAccept":true,"TimeInGame":{"TimeInGame":0.0,"TargetTime":10.0},"Currencies":[],)"
           R"("_collectedUnits":)" +
           std::to_string(collectedUnits) + R"(,"_selectedRobotIndex":)" +
           std::to_string(selectedRobotIndex) + "}}";
}

// One launch of the shipped game as `robot-game --autoplay --levels 1` runs it: on a data folder that holds
// `save` (none: a fresh profile), the automated player plays until the first attempt has ended and the run
// quits, which writes the profile.
struct LaunchResult {
    std::optional<Autoplay::AttemptRecord> Attempt;
    // The save file the quit wrote.
    std::string Save;
    std::string Errors;
};

inline LaunchResult PlayOneAttempt(const std::string& save, int frameLimit,
                                   Autoplay::AutoPlayerOptions player = {}) {
    TestSupport::GameHarnessOptions options;
    options.Validate = false;
    options.PrepareDataDir = [&save](const std::filesystem::path& dir) {
        if (!save.empty()) {
            std::ofstream(dir / "save.kd", std::ios::binary) << save;
        }
    };
    TestSupport::GameHarness game(options);
    Autoplay::AutoPlayer::Attach(game.Runtime(), player);
    const Autoplay::AttemptRecorder& attempts = Autoplay::AttemptRecorder::Attach(game.Runtime(), 1);
    LaunchResult result;
    if (game.RunUntil([&] { return game.Runtime().App().IsQuitRequested(); }, frameLimit,
                      "the end of an attempt")) {
        game.Quit();
        result.Attempt = attempts.Attempts().front();
        result.Save = ReadFile(game.DataDir() / "save.kd");
    }
    result.Errors = game.LogText(Engine::LogLevel::Error);
    return result;
}

}  // namespace AutoplayTest
