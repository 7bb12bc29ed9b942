/*
 * Tests reading an input timeline from JSON, both from a parsed document and from a file on disk.
 * A good timeline becomes a list of entries in file order, each with a frame or a time, an action
 * and that action's value. A bad one throws InputTimelineError, and the tests compare the whole
 * message, so changing the wording of an error means changing it here as well. The file tests
 * cover what goes wrong before there is a document: a path that can't be read as a file, broken
 * JSON, too much nesting, numbers out of range and trailing content.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/input/InputTimeline.h"

namespace Engine {
namespace {

using Json = nlohmann::ordered_json;
using Trigger = InputTimelineEntry::TriggerKind;

// The frames and times are deliberately not in ascending order: the parser must keep the order of
// the file and not sort by when entries apply.
TEST(InputTimelineTest, ReadsEveryActionInFileOrder) {
    const auto document = Json::parse(R"({"entries": [
        {"frame": 3, "action": "joystick", "direction": [0.5, -1]},
        {"time": 1.25, "action": "tap", "target": "Game/Canvas/StartButton"},
        {"frame": 0, "action": "key", "key": "Space"},
        {"frame": 7, "action": "pause"},
        {"frame": 8, "action": "resume"},
        {"time": 2, "action": "defocus"},
        {"time": 3, "action": "refocus"},
        {"frame": 900, "action": "quit"}
    ]})");
    const InputTimeline timeline = ParseInputTimeline(document, "run.json");

    ASSERT_EQ(timeline.Entries.size(), 8u);
    EXPECT_EQ(timeline.Source, "run.json");
    const auto& e = timeline.Entries;
    EXPECT_EQ(e[0].Trigger, Trigger::Frame);
    EXPECT_EQ(e[0].Frame, 3);
    EXPECT_EQ(e[0].Action, InputAction::Joystick);
    // The whole number -1 is accepted next to 0.5, so a direction may mix integers and fractions.
    EXPECT_EQ(e[0].Direction, glm::vec2(0.5f, -1.0f));
    EXPECT_EQ(e[1].Trigger, Trigger::Time);
    EXPECT_DOUBLE_EQ(e[1].Time, 1.25);
    EXPECT_EQ(e[1].Action, InputAction::Tap);
    EXPECT_EQ(e[1].Target, "Game/Canvas/StartButton");
    EXPECT_EQ(e[2].Action, InputAction::Key);
    EXPECT_EQ(e[2].Key, KeyCode::Space);
    // These actions carry no value of their own. They sit at positions 3 to 7, after the three
    // entries checked above, and Index must match the position.
    const InputAction rest[] = {InputAction::Pause, InputAction::Resume, InputAction::Defocus,
                                InputAction::Refocus, InputAction::Quit};
    for (std::size_t i = 0; i < std::size(rest); ++i) {
        EXPECT_EQ(e[3 + i].Action, rest[i]) << "entry " << 3 + i;
        EXPECT_EQ(e[3 + i].Index, 3 + i);
    }
    EXPECT_EQ(e[7].Frame, 900);
}

TEST(InputTimelineTest, EveryKeyNameReadsBackAsItsKey) {
    // Value 0 is left out. Reading a name back catches two keys that share a name or a name
    // missing from the lookup.
    for (int i = 1; i < KeyCodeCount; ++i) {
        const auto key = static_cast<KeyCode>(i);
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(key)), key) << KeyCodeName(key);
    }
    // Fixed spellings, since the round trip above would still pass if a name changed in both
    // directions.
    EXPECT_EQ(KeyCodeName(KeyCode::Digit7), "Digit7");
    EXPECT_EQ(KeyCodeName(KeyCode::Back), "Back");
}

TEST(InputTimelineTest, AJoystickDirectionBeyondTheFloatRangeIsShortenedToLengthOne) {
    // These numbers fit a double but not a float, so the parser has to shorten them before
    // converting. Equal components of 1e200 become about 0.7071 each, and [-1e300, 0] becomes (-1,
    // 0). [3, 4] fits and is passed on unchanged.
    const auto document = Json::parse(R"({"entries": [
        {"frame": 1, "action": "joystick", "direction": [1e200, 1e200]},
        {"frame": 2, "action": "joystick", "direction": [-1e300, 0]},
        {"frame": 3, "action": "joystick", "direction": [3, 4]}
    ]})");
    const auto& e = ParseInputTimeline(document, "far.json").Entries;
    ASSERT_EQ(e.size(), 3u);
    EXPECT_FLOAT_EQ(e[0].Direction.x, 0.70710677f);
    EXPECT_FLOAT_EQ(e[0].Direction.y, 0.70710677f);
    EXPECT_EQ(e[1].Direction, glm::vec2(-1.0f, 0.0f));
    EXPECT_EQ(e[2].Direction, glm::vec2(3.0f, 4.0f)) << "within the float range the joystick shortens it";
}

TEST(InputTimelineTest, AnEmptyTimelineHasNoEntries) {
    EXPECT_TRUE(ParseInputTimeline(Json::parse(R"({"entries": []})"), "empty.json").Entries.empty());
}

// Text must be valid JSON, because the test parses it with the JSON library first and catches only
// InputTimelineError. Malformed text belongs in the file tests below.
struct BadTimeline {
    const char* Text;
    const char* Message;  // the whole message after the file's name
};

// GoogleTest finds this function through the namespace of BadTimeline and shows the JSON text for
// a failing case instead of the struct's raw bytes.
void PrintTo(const BadTimeline& bad, std::ostream* out) {
    *out << bad.Text;
}

class InputTimelineErrorTest : public ::testing::TestWithParam<BadTimeline> {};

TEST_P(InputTimelineErrorTest, NamesFileEntryAndField) {
    const BadTimeline& bad = GetParam();
    try {
        ParseInputTimeline(Json::parse(bad.Text), "levels/replay.json");
        FAIL() << "no error for " << bad.Text;
    } catch (const InputTimelineError& error) {
        // The source name passed to the parser opens the message, followed by the path of the
        // entry and field, with entries counted from 0.
        EXPECT_EQ(std::string(error.what()),
                  std::string("input timeline \"levels/replay.json\": ") + bad.Message);
    }
}

// Most cases hold a single fault and use "quit", which needs no further field, so no other error
// can come first. Values are quoted back as compact JSON, so [1, "up"] appears as [1,"up"], and a
// long value is cut off with dots. Key names are case-sensitive: "space" is refused where "Space"
// is read.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputTimelineErrorTest,
    ::testing::Values(
        BadTimeline{R"([])", "expected an object with an \"entries\" array, got array"},
        BadTimeline{R"({})", "entries: missing"},
        BadTimeline{R"({"entries": {}})", "entries: expected an array, got object"},
        BadTimeline{R"({"entries": [], "speed": 2})",
                    "speed: unknown field (a timeline holds only \"entries\")"},
        BadTimeline{R"({"entries": [{"frame": 1, "action": "quit"}, 5]})",
                    "entries[1]: expected an object, got 5"},
        BadTimeline{R"({"entries": [{"action": "quit"}]})",
                    "entries[0]: needs \"frame\" or \"time\" to say when it applies"},
        BadTimeline{R"({"entries": [{"frame": 1, "time": 1, "action": "quit"}]})",
                    "entries[0]: has both \"frame\" and \"time\"; give one of them"},
        BadTimeline{R"({"entries": [{"frame": -2, "action": "quit"}]})",
                    "entries[0].frame: expected a whole number of 0 or more, got -2"},
        BadTimeline{R"({"entries": [{"frame": 1.5, "action": "quit"}]})",
                    "entries[0].frame: expected a whole number of 0 or more, got 1.5"},
        BadTimeline{R"({"entries": [{"time": "soon", "action": "quit"}]})",
                    "entries[0].time: expected a number of seconds of 0 or more, got \"soon\""},
        BadTimeline{R"({"entries": [{"time": -0.5, "action": "quit"}]})",
                    "entries[0].time: expected a number of seconds of 0 or more, got -0.5"},
        BadTimeline{R"({"entries": [{"frame": 1}]})",
                    "entries[0].action: missing; expected one of joystick, tap, key, pause, resume, defocus, "
                    "refocus, quit"},
        BadTimeline{R"({"entries": [{"frame": 1, "action": 4}]})",
                    "entries[0].action: expected a string, got 4"},
        BadTimeline{R"({"entries": [{"frame": 1, "action": "jump"}]})",
                    "entries[0].action: unknown action \"jump\"; expected one of joystick, tap, key, pause, "
                    "resume, defocus, refocus, quit"},
        BadTimeline{R"({"entries": [{"frame": 1, "action": "joystick"}]})",
                    "entries[0].direction: missing; a \"joystick\" entry needs it"},
        BadTimeline{R"({"entries": [{"frame": 1, "action": "joystick", "direction": [1]}]})",
                    "entries[0].direction: expected an array of two numbers [x, y], got [1]"},
        BadTimeline{R"({"entries": [{"frame": 1, "action": "joystick", "direction": [1, "up"]}]})",
                    "entries[0].direction: expected an array of two numbers [x, y], got [1,\"up\"]"},
        BadTimeline{
            R"({"entries": [{"frame": 1, "action": "joystick", "direction": [0, 1], "target": "A/B"}]})",
            "entries[0].target: not a field of a \"joystick\" entry (expected \"direction\")"},
        BadTimeline{R"({"entries": [{"frame": 1, "action": "quit", "key": "Escape"}]})",
                    "entries[0].key: not a field of a \"quit\" entry"},
        BadTimeline{R"({"entries": [{"frame": 1, "action": "tap", "target": 3}]})",
                    "entries[0].target: expected a path string \"Scene/Object/Child\", got 3"},
        BadTimeline{R"({"entries": [{"frame": 1, "action": "tap", "target": "Canvas"}]})",
                    "entries[0].target: path \"Canvas\" names no object; expected a scene name, then object "
                    "names"},
        BadTimeline{
            R"({"entries": [{"frame": 1, "action": "tap", "target": "Game//Button"}]})",
            "entries[0].target: path \"Game//Button\" has an empty name; expected \"Scene/Object/Child\""},
        BadTimeline{
            R"({"entries": [{"frame": 1, "action": "tap", "target": "Game/Canvas/"}]})",
            "entries[0].target: path \"Game/Canvas/\" has an empty name; expected \"Scene/Object/Child\""},
        BadTimeline{R"({"entries": [{"frame": 1, "action": "key", "key": "space"}]})",
                    "entries[0].key: unknown key \"space\" (names are listed in engine/input/KeyCode.h)"},
        BadTimeline{R"({"entries": [{"frame": 1, "action": "key", "key": "None"}]})",
                    "entries[0].key: unknown key \"None\" (names are listed in engine/input/KeyCode.h)"},
        // Beyond a signed 64-bit frame number: refused, not wrapped to a negative frame.
        BadTimeline{R"({"entries": [{"frame": 18446744073709551615, "action": "quit"}]})",
                    "entries[0].frame: expected a whole number of 0 or more, got 18446744073709551615"},
        BadTimeline{
            R"({"entries": [{"frame": 1, "action": "joystick", "direction": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}]})",
            "entries[0].direction: expected an array of two numbers [x, y], got "
            "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[..."}));

// Gives each test a folder named after it, so tests running side by side don't touch each other's
// files.
class InputTimelineFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        _folder = std::filesystem::path(::testing::TempDir()) /
                  ("input-timeline-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left, which matters for the case that
        // expects no file at its path.
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const auto path = _folder / name;
        // The stream is a temporary and closes at the end of this statement, so the text is on
        // disk before the path is returned.
        std::ofstream(path) << text;
        return path;
    }

    std::filesystem::path _folder;
};

TEST_F(InputTimelineFileTest, ReadsAFile) {
    const auto path = Write("ok.json", R"({"entries": [{"frame": 2, "action": "quit"}]})");
    const InputTimeline timeline = ReadInputTimelineFile(path);
    // For a file the source is the path as given, which is also how error messages name it.
    EXPECT_EQ(timeline.Source, path.string());
    ASSERT_EQ(timeline.Entries.size(), 1u);
    EXPECT_EQ(timeline.Entries[0].Action, InputAction::Quit);
}

// Name is the file's name in the test folder and also picks the setup: "missing" creates nothing,
// "folder" creates a directory, and other names get a file holding Text. Text is a std::string so
// that it can hold a NUL byte.
struct BadFile {
    const char* Name;
    std::string Text;     // written to the file; a null name in Make makes a folder instead
    std::string Message;  // after "input timeline \"<file>\": "
};

// Builds arrays nested to the given depth inside the outer object: a depth of 2 gives {"entries":
// [[]]}. The text before the first bracket is 12 characters long, so bracket number k stands at
// column 12 + k.
std::string Nested(std::size_t depth) {
    return "{\"entries\": " + std::string(depth, '[') + std::string(depth, ']') + "}";
}

TEST_F(InputTimelineFileTest, EveryRefusalNamesTheFileAndWhatWasWrong) {
    // In "nested" the outer object is level 1, so bracket 512 opens level 513 at column 12 + 512 =
    // 524, the first one too deep. The first bracket is entries itself, which leaves 511 indexes
    // in the path: 5 shown, 500 summed up and 6 shown. The limit has to act while reading, before
    // 100000 levels are built. In "trailing" the valid text is 15 characters long, so the NUL byte
    // is at column 16, and in "appended" a space puts the second object at column 17.
    const BadFile cases[] = {
        {"missing", "", "expected a file; there is none"},
        {"folder", "", "expected a file; this is a folder"},
        {"broken", R"({"entries": [)",
         "entries[0]: expected valid JSON: parse error at line 1, column 14: syntax error while parsing "
         "value - "
         "unexpected end of input; expected '[', '{', or a literal"},
        {"nested", Nested(100000),
         "entries[0][0][0][0][0][... 500 more levels ...][0][0][0][0][0][0]: expected JSON nested at most "
         "512 "
         "levels deep (arrays and objects); it goes deeper at line 1, column 524"},
        {"overflow", R"({"entries": [{"time": 1e400, "action": "quit"}]})",
         "entries[0].time: expected a number within the range of a double (about \u00b11.8e308), found 1e400 "
         "at "
         "line 1, column 23"},
        {"trailing", std::string(R"({"entries": []})") + '\0' + "garbage",
         "expected nothing after the JSON text, found a NUL byte at line 1, column 16"},
        {"appended", R"({"entries": []} {"entries": []})",
         "expected nothing after the JSON text, found more at line 1, column 17"},
    };
    for (const BadFile& c : cases) {
        // Adds the case's name to a failure, since all cases share one test body.
        SCOPED_TRACE(c.Name);
        const auto path = _folder / c.Name;
        // Compared as string views, because comparing the const char pointers would compare
        // addresses and not the text.
        if (std::string_view(c.Name) == "folder") {
            std::filesystem::create_directories(path);
        } else if (std::string_view(c.Name) != "missing") {
            // Binary mode writes the text byte for byte, so the columns in the expected messages
            // match the file.
            std::ofstream(path, std::ios::binary) << c.Text;
        }
        try {
            ReadInputTimelineFile(path);
            // Records the failure without leaving the test, unlike FAIL, so the remaining cases
            // still run.
            ADD_FAILURE() << "accepted";
        } catch (const InputTimelineError& error) {
            EXPECT_EQ(std::string(error.what()), "input timeline \"" + path.string() + "\": " + c.Message);
        }
    }
}

}  // namespace
}  // namespace Engine
