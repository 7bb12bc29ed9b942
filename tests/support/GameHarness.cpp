/*
 * Starts the composed game for a test, steps it frame by frame and reports what went wrong. The
 * constructor goes from the data folder through validation and composition to the first loaded
 * scene, and throws if it can't get there. After that nothing moves until the test runs frames; of
 * the input and application calls only Quit runs one itself. Failed steps are recorded without
 * ending the test, so callers have to check the returned bool or pointer before going on.
 */
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <system_error>

#include <unistd.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/DataIssue.h"
#include "engine/input/InputState.h"
#include "engine/loop/GameComposition.h"
#include "engine/ui/EventSystem.h"
#include "game/GameTypes.h"

namespace TestSupport {

namespace {

// A folder of its own for each harness: the test's name, the process and a running number.
std::filesystem::path MakeDataDir() {
    // Tells apart several harnesses made by one test in one process: the first for Suite.Case in
    // process 4711 gets "Suite.Case-4711-1", the next ends in "-2".
    static std::atomic<int> counter{0};
    std::string name = "harness";
    // Null when no test is running; the folder is then named "harness".
    if (const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info()) {
        name = std::string(test->test_suite_name()) + "." + test->name();
        // Names of parameterised tests contain slashes, which would otherwise turn into nested
        // folders.
        for (char& c : name) {
            if (c == '/') {
                c = '_';
            }
        }
    }
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "robot-game-tests" /
        (name + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    // Process ids get reused, so a folder of the same name may be left from an earlier run; its
    // saves must not leak into this one.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

std::filesystem::path ShippedContent() {
    return std::filesystem::path(ROBOT_SOURCE_DIR) / "content";
}

GameHarness::GameHarness(GameHarnessOptions options)
    : _dataDir(MakeDataDir()), _log(std::make_shared<Engine::CaptureLogSink>()) {
    const Engine::GameDefinition game = Kelvadon::GameDefinition();
    if (options.Validate) {
        const std::vector<Engine::DataIssue> issues = Engine::ValidateGameContent(options.Content, game);
        if (!issues.empty()) {
            throw std::runtime_error("the content in " + options.Content.string() + " is not valid:\n" +
                                     Engine::FormatIssues(issues));
        }
    }
    // Comes before the runtime exists, so a save placed here is there for the first read.
    if (options.PrepareDataDir) {
        options.PrepareDataDir(_dataDir);
    }
    Engine::RuntimeOptions runtimeOptions;
    runtimeOptions.Seed = options.Seed;
    runtimeOptions.DataDir = _dataDir;
    _runtime = std::make_unique<Engine::Runtime>(runtimeOptions);
    // Attached before composition so that lines logged while composing are captured as well.
    _runtime->GetLog().AddSink(_log);
    Engine::ComposeGame(*_runtime, options.Content, game);
    // The scene count is tested before the limit: with a limit of 10, a scene that appears during
    // the tenth frame still passes, and the throw comes only after ten frames without one.
    for (int frame = 0; _runtime->Scenes().SceneCount() == 0; ++frame) {
        if (frame == options.FirstSceneFrameLimit) {
            throw std::runtime_error("the first scene of " + options.Content.string() + " did not load in " +
                                     std::to_string(frame) + " frames");
        }
        _runtime->Frame(kFrame);
    }
}

// The runtime goes first, because it may still use its data folder while shutting down. Removal
// takes an error code, since an exception leaving a destructor would end the whole test process.
GameHarness::~GameHarness() {
    _runtime->Shutdown();
    _runtime.reset();
    std::error_code ignored;
    std::filesystem::remove_all(_dataDir, ignored);
}

void GameHarness::Frames(int count, float dt) {
    for (int i = 0; i < count; ++i) {
        _runtime->Frame(dt);
    }
}

bool GameHarness::RunUntil(const std::function<bool()>& done, int frameLimit, std::string_view what,
                           float dt) {
    // A condition that already holds costs no frame.
    for (int frame = 0; frame < frameLimit; ++frame) {
        if (done()) {
            return true;
        }
        _runtime->Frame(dt);
    }
    // The last frame may have made the condition true, so it is tested once more: a limit of 600
    // means at most 600 frames but up to 601 tests.
    if (done()) {
        return true;
    }
    ADD_FAILURE() << "still waiting after " << frameLimit << " frames for: " << what << "\nlog:\n"
                  << LogText();
    return false;
}

// Splits at the first slash only: "Game/UI/Button" looks for "UI/Button" in the scene "Game". A
// path without a slash, or a scene that isn't loaded, gives null without a failure, so this can be
// polled from RunUntil.
Engine::SceneObject* GameHarness::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) {
        return nullptr;
    }
    Engine::Scene* scene = _runtime->Scenes().GetSceneByName(path.substr(0, slash));
    return scene != nullptr ? scene->Find(path.substr(slash + 1)) : nullptr;
}

Engine::SceneObject* GameHarness::Require(std::string_view path) const {
    Engine::SceneObject* object = Find(path);
    if (object == nullptr) {
        FailOn(path, "no such object in the loaded scenes");
    }
    return object;
}

// Defined here rather than in the header so that the RequireComponent template can report failures
// without the header including gtest.
void GameHarness::FailOn(std::string_view path, std::string_view reason) const {
    ADD_FAILURE() << "\"" << path << "\": " << reason;
}

bool GameHarness::Tap(std::string_view path) {
    Engine::SceneObject* target = Require(path);
    if (target == nullptr) {
        return false;
    }
    // Tested apart from the click so that the message tells an inactive object from one that
    // nothing handles.
    if (!target->ActiveInHierarchy()) {
        FailOn(path, "the object is inactive");
        return false;
    }
    if (!Engine::EventSystem::Of(*_runtime).Click(*target)) {
        FailOn(path,
               "nothing took the tap (no pointer handler on the object or above it, or a canvas group "
               "lets pointer events pass)");
        return false;
    }
    return true;
}

// Runs no frame; the direction is there for the frames the test runs next.
void GameHarness::SetJoystick(glm::vec2 direction) {
    Engine::InputState::Of(*_runtime).SetJoystickDirection(direction);
}

void GameHarness::Pause(bool paused) {
    _runtime->App().SetPaused(paused);
}

void GameHarness::Focus(bool focused) {
    _runtime->App().SetFocused(focused);
}

void GameHarness::Quit() {
    _runtime->App().Quit();
    _runtime->Frame(kFrame);
}

// An empty `text` is found in every line, so Logged("", level) asks whether anything was logged at
// that level.
bool GameHarness::Logged(std::string_view text, std::optional<Engine::LogLevel> level) const {
    for (const Engine::LogLine& line : _log->Lines()) {
        if ((!level || line.Level == *level) && line.Text.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Keeps the order of logging and gives an empty string when no line matches, so comparing with ""
// checks that a level stayed silent.
std::string GameHarness::LogText(std::optional<Engine::LogLevel> level) const {
    std::string text;
    for (const Engine::LogLine& line : _log->Lines()) {
        if (!level || line.Level == *level) {
            text += std::string(Engine::ToString(line.Level)) + ": " + line.Text + "\n";
        }
    }
    return text;
}

}  // namespace TestSupport
