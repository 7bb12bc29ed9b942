/*
 * Keeps the application's quit, pause and focus state, prepares the folder for persistent data and
 * opens web addresses. A state change is stored first, then passed to the active behaviours, and
 * last raised as an event, so every listener already sees the new state. Folder problems are
 * recorded as text rather than thrown, while a refused or failed address is logged and reported as
 * false.
 */
#include "engine/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"

extern char** environ;

namespace Engine {

namespace {

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

// Runs the desktop opener directly (no shell) and does not wait for it.
bool SpawnSystemOpener(const std::string& url) {
    pid_t pid = 0;
    std::string program = "xdg-open";
    // The address is a single argument, so spaces or shell characters in it are not interpreted.
    // The result tells only whether the process could be started, not whether a page opened.
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    return posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) == 0;
}

}  // namespace

Application::Application(Runtime& runtime, std::filesystem::path dataPath) : _runtime(runtime) {
    _opener = &SpawnSystemOpener;
    SetPersistentDataPath(dataPath.empty() ? DefaultPersistentDataPath() : std::move(dataPath));
}

void Application::DeliverQuit() {
    if (_quitDelivered) {
        return;
    }
    // Both flags are set before the calls, so a quit handler that calls DeliverQuit again returns
    // at once. The request flag is set too, for a run that ends without Quit having been called.
    _quitRequested = true;
    _quitDelivered = true;
    _runtime.ForEachActiveBehaviour([](Behaviour& b) { BehaviourDispatch::ApplicationQuitting(b); });
    Quitting.Raise();
}

void Application::SetPaused(bool paused) {
    // Setting the current value again notifies nobody. Focus works the same way and starts as
    // true, so a first SetFocused(true) is silent.
    if (_paused == paused) {
        return;
    }
    _paused = paused;
    _runtime.ForEachActiveBehaviour(
        [paused](Behaviour& b) { BehaviourDispatch::ApplicationPaused(b, paused); });
    PauseChanged.Raise(paused);
}

void Application::SetFocused(bool focused) {
    if (_focused == focused) {
        return;
    }
    _focused = focused;
    _runtime.ForEachActiveBehaviour(
        [focused](Behaviour& b) { BehaviourDispatch::ApplicationFocusChanged(b, focused); });
    FocusChanged.Raise(focused);
}

void Application::SetPersistentDataPath(std::filesystem::path path) {
    _dataPath = std::move(path);
    _dataPathProblem = PrepareFolder(_dataPath);
}

std::optional<std::string> Application::PrepareFolder(const std::filesystem::path& folder) {
    if (folder.empty()) {
        return std::string("no folder is given");
    }
    std::error_code error;
    // The error is not acted on yet; what matters is the state of the folder afterwards, checked
    // below.
    std::filesystem::create_directories(folder, error);
    std::error_code statusError;
    const std::filesystem::file_status status = std::filesystem::status(folder, statusError);
    // Tested before statusError, because a missing path may set that error as well, and the reason
    // the creation failed says more.
    if (status.type() == std::filesystem::file_type::not_found) {
        return error ? error.message() : std::string("it could not be made");
    }
    if (statusError) {
        // A folder on the way cannot be searched (another user's home, for example).
        return statusError.message();
    }
    if (status.type() != std::filesystem::file_type::directory) {
        return std::string("it exists and is not a folder");
    }
    // Creating files in a folder takes both write and search permission on it.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return std::string(std::strerror(errno));
    }
    return std::nullopt;
}

// With XDG_DATA_HOME set to "/data" the result is "/data/robot-game"; with the relative "data" the
// choice falls to HOME. If that is unset or empty too, a folder under the working directory is
// used.
std::filesystem::path Application::DefaultPersistentDataPath() {
    // XDG base-directory rule: a relative XDG_DATA_HOME is invalid and ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME");
        xdg != nullptr && *xdg != '\0' && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "robot-game";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "robot-game";
    }
    return std::filesystem::current_path() / "robot-game-data";
}

bool Application::OpenUrl(const std::string& url) {
    const bool allowed = StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
    // One control character, such as a newline, is enough to refuse an address whose scheme is
    // allowed.
    const bool hasControl = std::any_of(url.begin(), url.end(),
                                        [](char c) { return std::iscntrl(static_cast<unsigned char>(c)); });
    if (!allowed || hasControl) {
        _runtime.GetLog().Error("Refused to open '" + url + "': only http and https addresses are opened");
        return false;
    }
    // An empty opener, which SetUrlOpener accepts, counts as a failed start.
    if (!_opener || !_opener(url)) {
        _runtime.GetLog().Error("Failed to open " + url);
        return false;
    }
    return true;
}

}  // namespace Engine
