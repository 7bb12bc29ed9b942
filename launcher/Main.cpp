#include <cstdio>
#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/InputTimeline.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/loop/LaunchOptions.h"
#include "engine/loop/RunLoop.h"

namespace {

constexpr std::int64_t kDefaultFrames = 600;

int Run(const Engine::LaunchOptions& options) {
    Engine::RuntimeOptions runtimeOptions;
    runtimeOptions.Seed = options.Seed;
    runtimeOptions.DataDir = options.DataDir;
    runtimeOptions.ConsoleLog = true;
    Engine::Runtime runtime(runtimeOptions);

    runtime.Scenes().SetBuildList({{"Startup", {}}, {"Loader", {}}, {"Popups", {}}, {"Game", {}}});
    runtime.Scenes().LoadSceneAsync(0);
    if (!options.InputFile.empty()) {
        Engine::LoadScriptedInput(runtime, options.InputFile);
    }

    Engine::RunLoopOptions loop;
    loop.RealTime = options.RealTime;
    if (options.Frames) {
        loop.MaxFrames = *options.Frames;
    }
    if (options.Seconds) {
        loop.MaxSeconds = *options.Seconds;
    }
    if (!options.Frames && !options.Seconds) {
        loop.MaxFrames = kDefaultFrames;
    }
    const Engine::RunLoopResult result = Engine::RunFrames(runtime, loop);
    runtime.GetLog().Info("robot-game: ran " + std::to_string(result.Frames) + " frames");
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
        return 2;
    }
    if (options.Help) {
        std::cout << Engine::LaunchUsage();
        return 0;
    }
    try {
        return Run(options);
    } catch (const Engine::InputTimelineError& e) {
        std::cerr << "robot-game: " << e.what() << '\n';
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "robot-game: " << e.what() << '\n';
        return 1;
    }
}
