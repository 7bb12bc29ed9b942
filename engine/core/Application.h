#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Event.h"

namespace Engine {

class Runtime;

// The running application: frame rate, touch, quit, pause and focus, the persistent data folder and the
// system's web opener.
class Application {
public:
    using UrlOpener = std::function<bool(const std::string& url)>;

    // `dataPath`: the persistent data folder; empty for DefaultPersistentDataPath(). It is made at once.
    explicit Application(Runtime& runtime, std::filesystem::path dataPath = {});

    // -1: the platform's default.
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }
    bool MultiTouchEnabled() const { return _multiTouch; }
    void SetMultiTouchEnabled(bool enabled) { _multiTouch = enabled; }

    // Asks the application to end: at the end of the current frame every behaviour receives its quit call
    // (once), then the run loop ends.
    void Quit() { _quitRequested = true; }
    bool IsQuitRequested() const { return _quitRequested; }
    bool HasQuit() const { return _quitDelivered; }
    // Delivers the quit calls if they were not delivered yet (the run loop calls it when a run ends).
    void DeliverQuit();

    // A failure the game cannot go on from by itself (a loading sequence that broke off; its error lines are
    // logged already). The screen keeps what it shows; a headless run ends on it (RunLoopOptions). The first
    // reason is kept.
    void ReportFailure(std::string reason) {
        if (!_failure) {
            _failure = std::move(reason);
        }
    }
    const std::optional<std::string>& Failure() const { return _failure; }

    bool IsPaused() const { return _paused; }
    bool IsFocused() const { return _focused; }
    // Puts the application in or out of the background; behaviours get their pause call on a change.
    void SetPaused(bool paused);
    void SetFocused(bool focused);

    const std::filesystem::path& PersistentDataPath() const { return _dataPath; }
    // Sets the persistent data folder and makes it (with its parents) at once, so that it exists before any
    // component or service writes to it. When it cannot be made or used, the reason is kept in
    // PersistentDataProblem() (nothing is thrown: the caller decides whether the run may go on).
    void SetPersistentDataPath(std::filesystem::path path);
    // Why the persistent data folder cannot be used ("a file is in the way", "Permission denied"...), or
    // nothing when it exists as a folder this process can write into.
    const std::optional<std::string>& PersistentDataProblem() const { return _dataPathProblem; }
    // $XDG_DATA_HOME/robot-game when XDG_DATA_HOME is set to an absolute path, else
    // ~/.local/share/robot-game.
    static std::filesystem::path DefaultPersistentDataPath();
    // Makes `folder` with its parents when it is missing; gives the reason when it is not a folder this
    // process can write into afterwards.
    static std::optional<std::string> PrepareFolder(const std::filesystem::path& folder);

    // Opens an http or https address with the system's opener (run without a shell). Anything else is refused
    // with an error line. Returns whether the opener was started.
    bool OpenUrl(const std::string& url);
    void SetUrlOpener(UrlOpener opener) { _opener = std::move(opener); }

    Event<bool> PauseChanged;
    Event<bool> FocusChanged;
    Event<> Quitting;

private:
    Runtime& _runtime;
    int _targetFrameRate = -1;
    bool _multiTouch = true;
    bool _quitRequested = false;
    bool _quitDelivered = false;
    bool _paused = false;
    bool _focused = true;
    std::filesystem::path _dataPath;
    std::optional<std::string> _dataPathProblem;
    std::optional<std::string> _failure;
    UrlOpener _opener;
};

}  // namespace Engine
