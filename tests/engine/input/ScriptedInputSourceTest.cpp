/*
 * Plays timeline files into a running game and checks what a behaviour, a button and the log
 * notice of them. LoadScriptedInput reads the file and attaches a source to the runtime, and each
 * following frame applies the entries that are due before behaviours update. The fixture builds
 * the scene, an InputProbe records the input per frame, clicks are noted with their frame, and a
 * log sink collects messages. Frames count from 1, so the probe's record at index 1 belongs to
 * frame 2. A timeline has to be loaded before the frames it is meant for are run.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputState.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {

// Five frames add up to the 0.1 s that the timed entry below waits for.
constexpr float Dt = 0.02f;

// Writes down, frame by frame, what a game behaviour sees of the joystick, the keys and the application.
class InputProbe final : public Behaviour {
public:
    explicit InputProbe(Joystick& joystick) : _joystick(joystick) {}

    struct Seen {
        std::int64_t Frame;
        glm::vec2 Joystick;
        bool EscapeDown;
        bool EscapeHeld;
    };
    std::vector<Seen> Updates;
    std::vector<std::string> AppCalls;

protected:
    // Reads the input during the update, so a value recorded for a frame shows that the entry was
    // applied earlier in that same frame.
    void OnUpdate() override {
        const InputState& input = InputState::Of(GetRuntime());
        Updates.push_back({GetRuntime().GetTime().FrameCount(), _joystick->Direction(),
                           input.GetKeyDown(KeyCode::Escape), input.GetKey(KeyCode::Escape)});
    }
    void OnApplicationPaused(bool paused) override { Note(paused ? "paused" : "resumed"); }
    void OnApplicationFocusChanged(bool focused) override { Note(focused ? "focused" : "unfocused"); }
    void OnApplicationQuitting() override { Note("quitting"); }

private:
    // Gives lines such as "paused@2", so one comparison checks both the order of the calls and
    // their frames.
    void Note(const std::string& what) {
        AppCalls.push_back(what + "@" + std::to_string(GetRuntime().GetTime().FrameCount()));
    }

    Ref<Joystick> _joystick;
};

// A scene "Game" with a canvas holding the joystick "Move", the buttons "StartButton" and (inactive)
// "HiddenButton", and a text "Title" that takes no pointer events.
class ScriptedInputSourceTest : public ::testing::Test {
protected:
    // The initializers need _folder before _runtime, which takes its data directory from it. The
    // members are declared in that order for this reason.
    ScriptedInputSourceTest()
        : _folder(std::filesystem::path(::testing::TempDir()) /
                  ("scripted-input-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))),
          _runtime(RuntimeOptions{.DataDir = _folder / "data"}) {
        std::filesystem::remove_all(_folder);
        // The name of a parameterised test contains a slash before its index, so the folder can be
        // two levels deep. create_directories makes the parent as well.
        std::filesystem::create_directories(_folder);
        // Attached before a timeline is loaded, so messages from loading and from playing both end
        // up in _log.
        _runtime.GetLog().AddSink(_log);
        Scene& game = _runtime.Scenes().CreateScene("Game");
        SceneObject& canvas = game.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        Joystick& joystick = canvas.CreateChild("Move").AddComponent<Joystick>();
        // The scene object owns the probe. The pointer is valid as long as the runtime keeps the
        // scene.
        _probe = &game.CreateObject("Probe").AddComponent<InputProbe>(joystick);
        AddButton(canvas, "StartButton");
        AddButton(canvas, "HiddenButton").GetSceneObject().SetActive(false);
        canvas.CreateChild("Title").AddComponent<Text>();
    }
    ~ScriptedInputSourceTest() override { std::filesystem::remove_all(_folder); }

    // The file name is fixed, so a second call in the same test overwrites the first timeline.
    // Load one before writing the next.
    std::filesystem::path Write(const std::string& text) {
        const auto path = _folder / "timeline.json";
        std::ofstream(path) << text;
        return path;
    }

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            _runtime.Frame(Dt);
        }
    }

    // A button whose clicks are noted with the frame they came in.
    Button& AddButton(SceneObject& canvas, const std::string& name) {
        Button& button = canvas.CreateChild(name).AddComponent<Button>();
        // The name is captured by copy, because the handler lives on after the caller's string is
        // gone.
        button.OnClick().SubscribeForever([this, name] {
            _clicks.push_back(name + "@" + std::to_string(_runtime.GetTime().FrameCount()));
        });
        return button;
    }

    std::filesystem::path _folder;
    Runtime _runtime;
    std::shared_ptr<CaptureLogSink> _log = std::make_shared<CaptureLogSink>();
    InputProbe* _probe = nullptr;
    std::vector<std::string> _clicks;
};

TEST_F(ScriptedInputSourceTest, MovesTheJoystickAtItsFrameAndTapsAButton) {
    LoadScriptedInput(_runtime, Write(R"({"entries": [
        {"frame": 3, "action": "joystick", "direction": [0, 1]},
        {"frame": 4, "action": "tap", "target": "Game/Canvas/StartButton"},
        {"frame": 6, "action": "joystick", "direction": [0, 0]}
    ]})"));
    RunFrames(7);

    ASSERT_EQ(_probe->Updates.size(), 7u);
    for (const auto& seen : _probe->Updates) {
        // No entry applies in frames 4 and 5 to the joystick, so they show that a direction holds
        // until another entry changes it. Frame 6 is the first one back at the centre.
        const bool moving = seen.Frame >= 3 && seen.Frame < 6;
        EXPECT_EQ(seen.Joystick, moving ? glm::vec2(0.0f, 1.0f) : glm::vec2(0.0f)) << "frame " << seen.Frame;
    }
    EXPECT_EQ(_clicks, std::vector<std::string>{"StartButton@4"});
    EXPECT_TRUE(_log->Lines().empty());
}

TEST_F(ScriptedInputSourceTest, TimeEntriesFollowUnscaledTimeAndDueEntriesApplyInFileOrder) {
    // With a scale of 0 the scaled time stands still, so the timed entry can become due only
    // through unscaled time.
    _runtime.GetTime().SetTimeScale(0.0f);  // a paused game does not hold the timeline back
    const auto& source = LoadScriptedInput(_runtime, Write(R"({"entries": [
        {"time": 0.1, "action": "joystick", "direction": [0, 1]},
        {"frame": 2, "action": "joystick", "direction": [1, 0]},
        {"frame": 2, "action": "joystick", "direction": [-1, 0]}
    ]})"));
    RunFrames(4);
    // Four frames make 0.08 s, short of 0.1 s. The timed entry stands first in the file, yet while
    // it waits it doesn't hold back the two entries for frame 2.
    EXPECT_FALSE(source.Finished());
    RunFrames(1);  // frame 5: 0.1 s of unscaled time

    ASSERT_EQ(_probe->Updates.size(), 5u);
    EXPECT_EQ(_probe->Updates[0].Joystick, glm::vec2(0.0f));
    EXPECT_EQ(_probe->Updates[1].Joystick, glm::vec2(-1.0f, 0.0f))
        << "the later of two entries of a frame wins";
    EXPECT_EQ(_probe->Updates[3].Joystick, glm::vec2(-1.0f, 0.0f));
    // The timed entry becomes due in frame 5, 5 × 0.02 s = 0.1 s, and replaces the direction kept
    // since frame 2.
    EXPECT_EQ(_probe->Updates[4].Joystick, glm::vec2(0.0f, 1.0f));
    EXPECT_TRUE(source.Finished());
}

TEST_F(ScriptedInputSourceTest, PressesAKeyForOneFrame) {
    LoadScriptedInput(_runtime, Write(R"({"entries": [{"frame": 2, "action": "key", "key": "Escape"}]})"));
    RunFrames(3);
    ASSERT_EQ(_probe->Updates.size(), 3u);
    EXPECT_FALSE(_probe->Updates[0].EscapeHeld);
    EXPECT_TRUE(_probe->Updates[1].EscapeDown);
    EXPECT_TRUE(_probe->Updates[1].EscapeHeld);
    EXPECT_FALSE(_probe->Updates[2].EscapeHeld);
    // The key goes up in frame 3, the last one run, so the transition can still be read here.
    EXPECT_TRUE(InputState::Of(_runtime).GetKeyUp(KeyCode::Escape));
}

TEST_F(ScriptedInputSourceTest, PausesResumesChangesFocusAndQuitsTheApplication) {
    LoadScriptedInput(_runtime, Write(R"({"entries": [
        {"frame": 2, "action": "pause"},
        {"frame": 3, "action": "resume"},
        {"frame": 4, "action": "defocus"},
        {"frame": 5, "action": "refocus"},
        {"frame": 6, "action": "quit"}
    ]})"));
    Application& app = _runtime.App();
    RunFrames(2);
    EXPECT_TRUE(app.IsPaused());
    // Frames keep running the timeline while the application is paused. Otherwise the resume entry
    // of frame 3 would not be reached.
    RunFrames(2);
    EXPECT_FALSE(app.IsPaused());
    EXPECT_FALSE(app.IsFocused());
    RunFrames(1);
    EXPECT_TRUE(app.IsFocused());
    // Checked after frame 5 to show that the quit entry isn't applied early.
    EXPECT_FALSE(app.IsQuitRequested());
    RunFrames(1);
    EXPECT_TRUE(app.IsQuitRequested());
    EXPECT_EQ(_probe->AppCalls,
              (std::vector<std::string>{"paused@2", "resumed@3", "unfocused@4", "focused@5", "quitting@6"}));
}

struct BadTap {
    const char* Target;
    LogLevel Level;
    const char* Reason;
};

// Names a failing case by its path and reason, where GoogleTest would print the struct's bytes.
void PrintTo(const BadTap& bad, std::ostream* out) {
    *out << bad.Target << " (" << bad.Reason << ")";
}

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second
// ::testing::Test base next to the fixture's.
class ScriptedInputBadTapTest : public ScriptedInputSourceTest,
                                public ::testing::WithParamInterface<BadTap> {};

TEST_P(ScriptedInputBadTapTest, LogsALineNamingFileEntryAndPathAndGoesOn) {
    const BadTap& bad = GetParam();
    // The target is pasted into the JSON unescaped, so it may not contain quotes or backslashes.
    // The joystick entries in frames 1 and 3 surround the bad tap to show that playing goes on
    // after it.
    const auto file = Write(std::string(R"({"entries": [
        {"frame": 1, "action": "joystick", "direction": [1, 0]},
        {"frame": 2, "action": "tap", "target": ")") +
                            bad.Target + R"("},
        {"frame": 3, "action": "joystick", "direction": [0, 1]}
    ]})");
    LoadScriptedInput(_runtime, file);
    RunFrames(3);

    EXPECT_TRUE(_clicks.empty());
    // A failed tap logs exactly one line and throws nothing. It is entries[1], counted from 0.
    ASSERT_EQ(_log->Lines().size(), 1u);
    EXPECT_EQ(_log->Lines()[0].Level, bad.Level);
    EXPECT_EQ(_log->Lines()[0].Text, "input timeline \"" + file.string() + "\": entries[1]: tap on \"" +
                                         bad.Target + "\": " + bad.Reason);
    EXPECT_EQ(InputState::Of(_runtime).JoystickDirection(), glm::vec2(0.0f, 1.0f))
        << "later entries still apply";
}

// A path has to name each level, so "Game/StartButton" fails although the button exists below
// Canvas. An absent or inactive object is an error. "Title" is found and active but has nothing to
// take the tap, which is a warning.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptedInputBadTapTest,
    ::testing::Values(
        BadTap{"Menu/Canvas/StartButton", LogLevel::Error, "no such object in the loaded scenes"},
        BadTap{"Game/Canvas/QuitButton", LogLevel::Error, "no such object in the loaded scenes"},
        BadTap{"Game/StartButton", LogLevel::Error, "no such object in the loaded scenes"},
        BadTap{"Game/Canvas/HiddenButton", LogLevel::Error, "the object is inactive"},
        BadTap{"Game/Canvas/Title", LogLevel::Warning,
               "nothing took the tap (no pointer handler on the object or above it, or a canvas "
               "group lets pointer events pass)"}));

TEST_F(ScriptedInputSourceTest, ABadFileAttachesNothingAndAGoodOneReplacesTheLast) {
    const auto bad = Write(R"({"entries": [{"frame": 1, "action": "joystick", "direction": "up"}]})");
    // The file is checked before a source is attached, so after the error the runtime has none.
    EXPECT_THROW(LoadScriptedInput(_runtime, bad), InputTimelineError);
    EXPECT_EQ(_runtime.Services().Find<ScriptedInputSource>(), nullptr);

    LoadScriptedInput(_runtime,
                      Write(R"({"entries": [{"frame": 2, "action": "joystick", "direction": [1, 0]}]})"));
    // Both good timelines act in frame 2 with different directions, so the final direction shows
    // which one was played.
    ScriptedInputSource& second = LoadScriptedInput(
        _runtime, Write(R"({"entries": [{"frame": 2, "action": "joystick", "direction": [0, -1]}]})"));
    EXPECT_EQ(_runtime.Services().Find<ScriptedInputSource>(), &second);
    RunFrames(2);
    EXPECT_EQ(InputState::Of(_runtime).JoystickDirection(), glm::vec2(0.0f, -1.0f));
}

}  // namespace
}  // namespace Engine
