#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace TestSupport {

// The content the game ships with (content/ of the source tree).
std::filesystem::path ShippedContent();

struct GameHarnessOptions {
    // The content root: the shipped content or a fixture under tests/.
    std::filesystem::path Content = ShippedContent();
    std::uint32_t Seed = 0x5EED1234u;
    // Check the whole content first, as the launcher does before it runs; a problem fails the set-up.
    bool Validate = true;
    // Frames the first scene may take to load before the set-up fails.
    int FirstSceneFrameLimit = 10;
    // Runs on the harness's empty persistent-data folder before the game is composed (to place a save file
    // of an earlier run, for example).
    std::function<void(const std::filesystem::path& dataDir)> PrepareDataDir;
};

// The game as the launcher runs it, driven by a test: a runtime on a content root, composed by the
// launcher's own composition (Engine::ComposeGame with Kelvadon::GameDefinition()), its first scene loaded,
// with a captured log and a persistent-data folder of its own that is removed afterwards. Set-up problems
// throw (the test fails with the message); the steps below fail the current test with a message and give
// false.
class GameHarness {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit GameHarness(GameHarnessOptions options = {});
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    Engine::Runtime& Runtime() { return *_runtime; }
    const std::filesystem::path& DataDir() const { return _dataDir; }

    // Runs `count` frames of `dt` unscaled seconds.
    void Frames(int count, float dt = kFrame);
    // Runs frames until `done` holds (tested before each frame); after `frameLimit` frames without it the
    // test fails naming `what`. Gives whether it came true.
    bool RunUntil(const std::function<bool()>& done, int frameLimit, std::string_view what,
                  float dt = kFrame);

    // The object at "<scene name>/<path of child names>" among the loaded scenes; null when there is none.
    Engine::SceneObject* Find(std::string_view path) const;
    // The same, failing the test when there is none.
    Engine::SceneObject* Require(std::string_view path) const;
    // The first component T of the object at the path, failing the test when there is none.
    template <class T>
    T* RequireComponent(std::string_view path) const {
        Engine::SceneObject* object = Require(path);
        T* component = object != nullptr ? object->GetComponent<T>() : nullptr;
        if (object != nullptr && component == nullptr) {
            FailOn(path, "the object has no component of the wanted type");
        }
        return component;
    }

    // Taps the interface object at the path as a finger would (pointer down, then click); fails the test
    // when the object is missing or inactive or nothing takes the tap.
    bool Tap(std::string_view path);
    // Deflects the on-screen joystick (a longer vector is shortened to length 1); zero lets it go.
    void SetJoystick(glm::vec2 direction);
    // The application goes to the background (true) or comes back.
    void Pause(bool paused);
    // The application loses (false) or regains focus.
    void Focus(bool focused);
    // Asks the application to quit; the quit calls are delivered at the end of the next frame, which this
    // runs.
    void Quit();

    // Every line the log has taken since the runtime started.
    const std::vector<Engine::LogLine>& LogLines() const { return _log->Lines(); }
    // Whether a line containing `text` was logged (at any level, or at `level`).
    bool Logged(std::string_view text, std::optional<Engine::LogLevel> level = std::nullopt) const;
    // The lines at the level, one per line of text (for failure messages).
    std::string LogText(std::optional<Engine::LogLevel> level = std::nullopt) const;

private:
    void FailOn(std::string_view path, std::string_view reason) const;

    std::filesystem::path _dataDir;
    std::shared_ptr<Engine::CaptureLogSink> _log;
    std::unique_ptr<Engine::Runtime> _runtime;
};

}  // namespace TestSupport
