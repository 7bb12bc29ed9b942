#include <cstdio>
#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/data/DataIssue.h"
#include "engine/di/DiContainer.h"
#include "engine/di/ProjectContext.h"
#include "engine/input/InputTimeline.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/loop/GameComposition.h"
#include "engine/loop/LaunchOptions.h"
#include "engine/loop/RunLoop.h"
#include "engine/ui/ScreenTrace.h"
#include "game/GameTypes.h"
#include "game/services/saving/FileSaveService.h"
#include "game/services/saving/SaveFolderError.h"
#include "launcher/DataFolderLock.h"
#include "launcher/QuitSignals.h"
#include "launcher/autoplay/AttemptRecorder.h"
#include "launcher/autoplay/AutoPlayer.h"

namespace {

// Bounds a run that was given no frame, time or attempt limit.
constexpr std::int64_t kDefaultFrames = 600;

// Exit codes: 0 success, 1 a failure while running (the profile not saved at the end included), 2 bad
// command line, content, input file or data folder, 128 + N the run ended by signal N (after the quit path).
constexpr int kExitFailure = 1;
constexpr int kExitBadInput = 2;
constexpr int kExitBySignal = 128;

// Whether the save the run ended with failed, so that its progress is lost.
bool LastSaveFailed(Engine::Runtime& runtime) {
    Engine::ProjectContext* project = Engine::ProjectContext::Find(runtime);
    auto* service = project != nullptr
                        ? project->Container().TryResolve<Kelvadon::Core::SavingService::ISaveService>()
                        : nullptr;
    const auto* files = dynamic_cast<const Kelvadon::Core::SavingService::FileSaveService*>(service);
    return files != nullptr && files->LastSaveFailed();
}

// Checks the whole content root, project settings included; prints every problem. True when it is clean.
bool CheckContent(const Engine::LaunchOptions& options) {
    std::vector<Engine::DataIssue> issues =
        Engine::ValidateGameContent(options.ContentDir, Kelvadon::GameDefinition());
    if (!issues.empty()) {
        std::cerr << Engine::FormatIssues(issues) << '\n'
                  << "robot-game: " << issues.size() << " problem(s) in " << options.ContentDir.string()
                  << '\n';
        // The problems are already printed here, so callers only have to choose the exit code.
        return false;
    }
    return true;
}

int Run(const Engine::LaunchOptions& options) {
    if (!CheckContent(options)) {
        return kExitBadInput;
    }
    Engine::RuntimeOptions runtimeOptions;
    runtimeOptions.Seed = options.Seed;
    runtimeOptions.DataDir = options.DataDir;
    runtimeOptions.ConsoleLog = true;
    // Made before the runtime, so that it is held until the runtime's last save is done.
    Launcher::DataFolderLock lock;
    Engine::Runtime runtime(runtimeOptions);
    // A game that cannot keep progress says so before play instead of losing it at the first save.
    if (const auto& problem = runtime.App().PersistentDataProblem()) {
        std::cerr << "robot-game: cannot use the data folder " << runtime.App().PersistentDataPath().string()
                  << ": " << *problem << '\n';
        return kExitBadInput;
    }
    // One process at a time on a data folder: two would overwrite each other's progress.
    if (auto problem = lock.Take(runtime.App().PersistentDataPath())) {
        std::cerr << "robot-game: " << *problem << '\n';
        return kExitBadInput;
    }
    Launcher::QuitSignals::Install();
    Launcher::QuitSignals::Watch(runtime);
    if (options.Trace) {
        // Before the composition, so that the first scene's load is traced too.
        Engine::ScreenTrace::Enable(runtime);
    }

    Engine::ComposeGame(runtime, options.ContentDir, Kelvadon::GameDefinition());
    if (!options.InputFile.empty()) {
        Engine::LoadScriptedInput(runtime, options.InputFile);
    }
    if (options.Autoplay) {
        Autoplay::AutoPlayer::Attach(runtime);
    }
    Autoplay::AttemptRecorder* attempts = nullptr;
    if (options.Autoplay || options.Levels) {
        attempts = &Autoplay::AttemptRecorder::Attach(runtime, options.Levels);
    }

    Engine::RunLoopOptions loop;
    loop.RealTime = options.RealTime;
    loop.EndOnFailure = true;
    if (options.Frames) {
        loop.MaxFrames = *options.Frames;
    }
    if (options.Seconds) {
        loop.MaxSeconds = *options.Seconds;
    }
    // A run that counts attempts ends with the last of them.
    if (!options.Frames && !options.Seconds && !options.Levels) {
        loop.MaxFrames = kDefaultFrames;
    }
    const Engine::RunLoopResult result = Engine::RunFrames(runtime, loop);
    char slowest[64];
    std::snprintf(slowest, sizeof slowest, "%.3f", result.SlowestFrameSeconds * 1000.0);
    runtime.GetLog().Info("robot-game: ran " + std::to_string(result.Frames) + " frames; slowest frame " +
                          std::to_string(result.SlowestFrame) + ": " + slowest + " ms");
    if (result.EndedByFailure) {
        std::cerr << "robot-game: stopped after frame " << result.Frames << ": " << *runtime.App().Failure()
                  << '\n';
        return kExitFailure;
    }
    if (attempts != nullptr && options.Levels &&
        static_cast<std::int64_t>(attempts->Attempts().size()) < *options.Levels) {
        runtime.GetLog().Info(
            "robot-game: the frame limit came first: " + std::to_string(attempts->Attempts().size()) +
            " of " + std::to_string(*options.Levels) + " attempts ended");
    }
    if (LastSaveFailed(runtime)) {
        runtime.GetLog().Error("robot-game: the profile could not be saved at the end of the run");
        return kExitFailure;
    }
    if (const int signal = Launcher::QuitSignals::Received(); signal != 0) {
        runtime.GetLog().Info("robot-game: quit on signal " + std::to_string(signal));
        return kExitBySignal + signal;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    Engine::LaunchOptions options;
    try {
        options = Engine::ParseLaunchOptions(arguments);
    } catch (const Engine::CommandLineError& e) {
        std::cerr << "robot-game: " << e.what() << '\n' << Engine::LaunchUsage();
        return kExitBadInput;
    }
    if (options.Help) {
        std::cout << Engine::LaunchUsage();
        return 0;
    }
    try {
        if (options.Validate) {
            if (!CheckContent(options)) {
                return kExitBadInput;
            }
            std::cout << "robot-game: content in " << options.ContentDir.string() << " is valid\n";
            return 0;
        }
        return Run(options);
    } catch (const Engine::InputTimelineError& e) {
        std::cerr << "robot-game: " << e.what() << '\n';
        return kExitBadInput;
    } catch (const Engine::DataError& e) {
        std::cerr << "robot-game: " << e.what() << '\n';
        return kExitBadInput;
    } catch (const Kelvadon::Core::SavingService::SaveFolderError& e) {
        std::cerr << "robot-game: " << e.what() << '\n';
        return kExitBadInput;
    } catch (const std::exception& e) {
        std::cerr << "robot-game: " << e.what() << '\n';
        return kExitFailure;
    }
}
