// The first tutorial level played from the very first start by a recorded timeline, as a person would with
// the joystick: the agreement, the start popup, the robot walked over the six units into the open finish
// zone, the win popup, the start of the second tutorial level and the quit. The profile the quit saved is
// read back at the next start, which offers the second level.
//
// The timeline (tests/game/play/timelines/Tutorial01.timeline.json) was recorded by
// scripts/record-tutorial-timeline, which steers towards the nearest unit and then into the zone; run it
// again after a change to the first level or to how the robot moves.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/ScriptedInputSource.h"
#include "tests/game/play/PlayFixture.h"

namespace PlayTest {
namespace {

constexpr const char* kEula = "Popups/Canvas/EulaPopup(Clone)";
constexpr const char* kFirstLevel = "c4d2b8a1-6e3f-4b7a-8c90-1d2e3f4a5b02";
constexpr const char* kSecondLevel = "25c86893-b88f-46c8-8544-ca6a5fb53069";

std::filesystem::path Timeline() {
    return std::filesystem::path(ROBOT_SOURCE_DIR) / "tests/game/play/timelines/Tutorial01.timeline.json";
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class TutorialTimelineTest : public PlayFixture {};

TEST_F(TutorialTimelineTest, TheFirstLevelPlayedByTheJoystickFromTheFirstStartLeadsToTheSecond) {
    std::string saved;
    {
        GameHarness game;
        Engine::ScriptedInputSource& input = Engine::LoadScriptedInput(game.Runtime(), Timeline());
        ASSERT_TRUE(RunUntilShown(game, kEula));
        ASSERT_TRUE(RunUntilShown(game, kStart));
        ASSERT_NE(Level(game), nullptr);
        EXPECT_EQ(Level(game)->LevelData().Id(), kFirstLevel);
        EXPECT_EQ(Units(game).Count(), 6);

        ASSERT_TRUE(RunUntilShown(game, kWin, 3000));
        EXPECT_EQ(Profile(game).CollectedUnits(), 6) << "every unit collected on the way";
        EXPECT_EQ(Profile(game).CompletedLevels, 1);
        EXPECT_TRUE(game.Logged("LevelEndedEvent 1: Success"));

        ASSERT_TRUE(game.RunUntil(
            [&] { return Level(game) != nullptr && Level(game)->LevelData().Id() == kSecondLevel; }, 600,
            "the second level"));
        ASSERT_TRUE(RunUntilShown(game, kStart));
        ASSERT_TRUE(
            game.RunUntil([&] { return game.Runtime().App().HasQuit(); }, 600, "the timeline's quit"));
        EXPECT_TRUE(input.Finished());
        EXPECT_EQ(game.LogText(Engine::LogLevel::Error), "");
        saved = ReadFile(game.DataDir() / "save.kd");
    }
    EXPECT_NE(saved.find(R"("CompletedLevels":1,"LicenseAccept":true)"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("_collectedUnits":6)"), std::string::npos) << saved;

    TestSupport::GameHarnessOptions again;
    again.PrepareDataDir = [&](const std::filesystem::path& dir) {
        std::ofstream(dir / "save.kd", std::ios::binary) << saved;
    };
    GameHarness next(again);
    ASSERT_TRUE(RunUntilShown(next, kStart));
    EXPECT_EQ(next.Find(kEula), nullptr) << "the agreement was accepted last time";
    ASSERT_NE(Level(next), nullptr);
    EXPECT_EQ(Level(next)->LevelData().Id(), kSecondLevel) << "the second level is offered";
    EXPECT_EQ(Profile(next).CollectedUnits(), 6);
}

}  // namespace
}  // namespace PlayTest
