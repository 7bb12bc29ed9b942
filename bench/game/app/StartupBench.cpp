// The level flow on the shipped content, headless: from an empty runtime to the first frame of play (the
// start popup shown; the agreement accepted on an earlier run), and one restart (what closing the win popup
// asks for) up to the next start popup. Reported as frames and as milliseconds of work: the time spent
// inside the frames, not the 1/60 s each frame stands for.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "engine/core/Runtime.h"
#include "engine/di/ProjectContext.h"
#include "engine/loop/GameComposition.h"
#include "game/GameTypes.h"
#include "game/play/level/ILevelManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrameLimit = 2000;

std::filesystem::path PrepareDataDir() {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("robot-game-startup-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "save.kd", std::ios::binary)
        << R"({"Player":{"CompletedLevels":0,"LicenseAccept":true,"TimeInGame":{"TimeInGame":0.0,)"
        << R"("TargetTime":10.0},"Currencies":[],"_collectedUnits":0,"_selectedRobotIndex":0}})";
    return dir;
}

bool StartPopupShown(Engine::Runtime& runtime) {
    Engine::Scene* popups = runtime.Scenes().GetSceneByName("Popups");
    Engine::SceneObject* popup = popups != nullptr ? popups->Find("Canvas/StartGamePopup(Clone)") : nullptr;
    return popup != nullptr && popup->ActiveInHierarchy();
}

// Runs frames until `done`; gives the frames run and adds the time spent inside them to `work`.
int RunUntil(Engine::Runtime& runtime, const std::function<bool()>& done, double& work) {
    using Clock = std::chrono::steady_clock;
    int frames = 0;
    while (!done()) {
        if (frames == kFrameLimit) {
            throw std::runtime_error("the flow did not get there in " + std::to_string(kFrameLimit) +
                                     " frames");
        }
        const auto start = Clock::now();
        runtime.Frame(kFrame);
        work += std::chrono::duration<double>(Clock::now() - start).count();
        ++frames;
    }
    return frames;
}

std::filesystem::path Content() {
    return std::filesystem::path(ROBOT_SOURCE_DIR) / "content";
}

void BM_FirstStartToPlay(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        const std::filesystem::path data = PrepareDataDir();
        double work = 0.0;
        {
            using Clock = std::chrono::steady_clock;
            const auto start = Clock::now();
            Engine::RuntimeOptions options;
            options.DataDir = data;
            Engine::Runtime runtime(options);
            Engine::ComposeGame(runtime, Content(), Kelvadon::GameDefinition());
            work += std::chrono::duration<double>(Clock::now() - start).count();
            frames = RunUntil(
                runtime, [&] { return StartPopupShown(runtime); }, work);
            state.SetIterationTime(work);
            runtime.Shutdown();
        }
        std::filesystem::remove_all(data);
    }
    state.counters["frames"] = frames;
}

void BM_RestartToPlay(benchmark::State& state) {
    const std::filesystem::path data = PrepareDataDir();
    Engine::RuntimeOptions options;
    options.DataDir = data;
    Engine::Runtime runtime(options);
    Engine::ComposeGame(runtime, Content(), Kelvadon::GameDefinition());
    double ignored = 0.0;
    RunUntil(
        runtime, [&] { return StartPopupShown(runtime); }, ignored);
    auto& levels = Engine::ProjectContext::Find(runtime)
                       ->Container()
                       .Resolve<Kelvadon::Core::LevelSystem::ILevelManager>();
    int frames = 0;
    for (auto _ : state) {
        double work = 0.0;
        Kelvadon::Game::Level::LevelFacade* before = levels.LoadedLevel();
        levels.RestartLevel();
        frames = RunUntil(
            runtime,
            [&] {
                return levels.LoadedLevel() != nullptr && levels.LoadedLevel() != before &&
                       StartPopupShown(runtime);
            },
            work);
        state.SetIterationTime(work);
    }
    state.counters["frames"] = frames;
    runtime.Shutdown();
    std::filesystem::remove_all(data);
}

BENCHMARK(BM_FirstStartToPlay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_RestartToPlay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
