// Designer data of the hostiles that cannot work is refused by the content check, naming file and field.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/DataIssue.h"
#include "engine/loop/GameComposition.h"
#include "game/GameTypes.h"
#include "tests/game/combat/enemy/EnemyArena.h"

namespace EnemyTest {
namespace {

namespace fs = std::filesystem;

// A copy of the arena's content in which one field of one shipped asset holds another value.
fs::path ContentWith(const std::string& file, const std::string& pointer, const nlohmann::json& value) {
    // The process id and this counter give each call a folder of its own, ending in -1, -2 and so
    // on.
    static int made = 0;
    const fs::path root =
        fs::temp_directory_path() /
        ("robot-game-hostile-preset-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
    fs::remove_all(root);
    fs::copy(ArenaContent(), root, fs::copy_options::recursive);
    // Ordered JSON keeps the file's fields in their order when it is written back; plain
    // nlohmann::json would sort them by key.
    nlohmann::ordered_json json;
    {
        std::ifstream in(root / file);
        json = nlohmann::ordered_json::parse(in);
    }
    // Assigning through a JSON pointer creates a last key that is not there, so a misspelled
    // Pointer adds a new field instead of failing here.
    json[nlohmann::ordered_json::json_pointer(pointer)] = value;
    std::ofstream(root / file) << json.dump(2);
    return root;
}

// One case of the table: File is relative to the content root, Pointer leads to the field inside
// that file, and Expected is a piece of text that the formatted issues must contain.
struct BadValue {
    const char* File;
    const char* Pointer;
    nlohmann::json Value;
    const char* Expected;
};

class HostilePresetTest : public ::testing::TestWithParam<BadValue> {};

TEST_P(HostilePresetTest, IsRefusedAtItsField) {
    const BadValue& bad = GetParam();
    const fs::path root = ContentWith(bad.File, bad.Pointer, bad.Value);
    const std::vector<Engine::DataIssue> issues =
        Engine::ValidateGameContent(root, Kelvadon::GameDefinition());
    const std::string text = Engine::FormatIssues(issues);
    // EXPECT lets the test go on after a mismatch, so the folder is still removed below.
    EXPECT_NE(text.find(bad.File), std::string::npos) << text;
    EXPECT_NE(text.find(bad.Expected), std::string::npos) << text;
    fs::remove_all(root);
}

// The Health case pins the field's path and the wording of the message; the others look just for
// the field's name.
INSTANTIATE_TEST_SUITE_P(
    Hostiles, HostilePresetTest,
    ::testing::Values(
        BadValue{"combat/enemy/BasicEnemyAI.asset.json", "/Fields/Common/StartState", 7, "StartState"},
        BadValue{"combat/enemy/BossEnemyAI.asset.json", "/Fields/Common/StartState", "Sleep", "StartState"},
        BadValue{"combat/turret/Turret.asset.json", "/Fields/Common/Health", 0,
                 "$.Fields.Common.Health: expected 1 or more, found 0"},
        BadValue{"combat/enemy/HeavyEnemyAI.asset.json", "/Fields/ShootSettings/TimeForAiming", -1,
                 "TimeForAiming"}));

}  // namespace
}  // namespace EnemyTest
