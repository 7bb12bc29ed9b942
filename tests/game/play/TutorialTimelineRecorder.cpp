// Records the timeline that TutorialTimelineTest plays (tests/game/play/timelines/Tutorial01.timeline.json):
// from the very first start it taps each popup once it has finished appearing, steers the robot towards the
// nearest unit and, once all are collected, into the open finish zone, then waits for the second level's
// start popup and quits. Run by scripts/record-tutorial-timeline, which then plays the new timeline through
// the test.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "game/play/level/FinishFacade.h"
#include "game/play/units/UnitFacade.h"
#include "tests/game/play/PlayFixture.h"

namespace PlayTest {
namespace {

constexpr const char* kEula = "Popups/Canvas/EulaPopup(Clone)";
constexpr const char* kSecondLevel = "25c86893-b88f-46c8-8544-ca6a5fb53069";

std::filesystem::path Timeline() {
    return std::filesystem::path(ROBOT_SOURCE_DIR) / "tests/game/play/timelines/Tutorial01.timeline.json";
}

class TutorialTimelineRecorder : public PlayFixture {};

TEST_F(TutorialTimelineRecorder, RecordsTheFirstLevel) {
    GameHarness game;
    std::vector<std::string> entries;
    // Entries are numbered for the frame after the current one: at frame count 120 an entry gets
    // 121.
    const auto next = [&] { return game.Runtime().GetTime().FrameCount() + 1; };
    const auto tapWhenShown = [&](const std::string& popup, const std::string& button) {
        ASSERT_TRUE(RunUntilShown(game, popup, 3000));
        game.Frames(25);
        // Numbered before Tap is called, so frames that Tap may run cannot shift the entry.
        entries.push_back(R"({"frame": )" + std::to_string(next()) + R"(, "action": "tap", "target": ")" +
                          popup + "/" + button + R"("})");
        ASSERT_TRUE(game.Tap(popup + "/" + button));
    };
    glm::vec2 held(0.0f);
    const auto steer = [&](glm::vec2 direction) {
        // Rounds to tenths so that the written text and the live stick carry the same direction:
        // (0.707, 0.707) becomes (0.7, 0.7) in both.
        const glm::vec2 rounded(std::round(direction.x * 10.0f) / 10.0f,
                                std::round(direction.y * 10.0f) / 10.0f);
        // Records changes only; the exact comparison works because both sides went through the
        // same rounding. The stick starts at zero, so an initial zero adds no entry.
        if (rounded == held) {
            return;
        }
        held = rounded;
        std::ostringstream entry;
        entry << R"({"frame": )" << next() << R"(, "action": "joystick", "direction": [)" << rounded.x << ", "
              << rounded.y << "]}";
        entries.push_back(entry.str());
        game.SetJoystick(rounded);
    };

    tapWhenShown(kEula, "Panel/Accept");
    tapWhenShown(kStart, "Panel/Start");
    auto& robot = Robot(game);
    auto* zone = Level(game)
                     ->GetSceneObject()
                     .GetComponentsInChildren<Kelvadon::Game::Level::FinishFacade>(true)
                     .front();
    // Ends when the zone takes the robot, which blocks its input, or after 3000 frames.
    for (int frame = 0; frame < 3000 && !robot.BlockInput(); ++frame) {
        // The end point is the goal only when no unit is left: best starts at the largest float,
        // so a registered unit replaces it. The choice is made again each frame, as collected
        // units leave the registry.
        glm::vec3 goal = zone->EndPoint()->Position();
        float best = std::numeric_limits<float>::max();
        for (auto* unit : Units(game).Obj()) {
            const float d = glm::distance(unit->Position(), robot.Position());
            if (d < best) {
                best = d;
                goal = unit->Position();
            }
        }
        const glm::vec3 to = goal - robot.Position();
        const glm::vec2 flat(to.x, to.z);
        // Scales the ground direction to length 1, so an offset of 3 in x and 4 in z gives (0.6,
        // 0.8); the threshold avoids dividing by zero on the goal itself.
        steer(glm::length(flat) > 1e-3f ? flat / glm::length(flat) : glm::vec2(0.0f));
        game.Frames(1);
    }
    steer({0.0f, 0.0f});
    tapWhenShown(kWin, "Panel/Continue");
    // The level pointer can be null during the change, and waiting for the id ensures that the
    // start popup seen next belongs to the second level.
    ASSERT_TRUE(
        game.RunUntil([&] { return Level(game) != nullptr && Level(game)->LevelData().Id() == kSecondLevel; },
                      600, "the second level"));
    ASSERT_TRUE(RunUntilShown(game, kStart));
    game.Frames(10);
    // Only written to the timeline; this run does not quit the game itself.
    entries.push_back(R"({"frame": )" + std::to_string(next()) + R"(, "action": "quit"})");

    // Opening truncates the old timeline, so it comes after the waits: an ASSERT that fails above
    // in the test body leaves that file as it was.
    std::ofstream out(Timeline(), std::ios::binary);
    ASSERT_TRUE(out) << "cannot write " << Timeline();
    out << "{\n  \"entries\": [\n";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        out << "    " << entries[i] << (i + 1 < entries.size() ? ",\n" : "\n");
    }
    out << "  ]\n}\n";
}

}  // namespace
}  // namespace PlayTest
