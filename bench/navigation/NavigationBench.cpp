/*
 * Measures navigation on a generated stress level in three ways: the time of whole frames, the
 * allocations of single operations, and the cost of baking. The first two start from a StressRun,
 * which has already run its warm-up frames when the measuring loop begins. Allocations are read as
 * differences of a process-wide counter around each operation.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "bench/navigation/NavigationStressScene.h"
#include "bench/support/CountingAllocator.h"
#include "engine/core/Runtime.h"
#include "engine/navigation/NavMeshWorld.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kAgents = 60;

// A runtime with the stress level and its agents, run until every agent walks.
struct StressRun {
    // The order of these members matters: they are initialized from top to bottom, and each one
    // below uses the runtime or the scene made before it. The runtime is held by value, the others
    // only point into what was built.
    Engine::Runtime Runtime;
    Engine::Scene* Scene = &Runtime.Scenes().CreateScene("Bench");
    Engine::NavMeshSurface& Surface = NavBench::BuildLevel(*Scene);
    NavBench::AgentDriver& Driver = NavBench::AddAgents(*Scene, kAgents);

    StressRun() {
        // 120 frames are two seconds of game time, spent before any measuring.
        for (int i = 0; i < 120; ++i) {
            Runtime.Frame(kFrame);
        }
    }
};

// Takes a copy, so sorting leaves the caller's order alone. The index is rounded down: for 200
// samples and 0.99 it is 0.99 * 199 = 197.01, so 197. There must be at least one sample, as size()
// - 1 wraps around at zero.
double Percentile(std::vector<double> samples, double fraction) {
    std::sort(samples.begin(), samples.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
    return samples[index];
}

// Frame cost of a runtime whose only work is 60 agents moving (half replanning on every fixed step).
void BM_Frame60Agents(benchmark::State& state) {
    StressRun run;
    std::vector<double> micros;
    // Room for 1,048,576 samples is taken up front, so storing one never reallocates between
    // frames.
    micros.reserve(1 << 20);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        run.Runtime.Frame(kFrame);
        const auto end = std::chrono::steady_clock::now();
        // Once the reserve is full, frames still run but are no longer recorded; the mean and
        // percentile then cover the recorded ones only.
        if (micros.size() < micros.capacity()) {
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
    }
    double total = 0.0;
    for (double m : micros) {
        total += m;
    }
    state.counters["mean_us"] = total / static_cast<double>(micros.size());
    state.counters["p99_us"] = Percentile(micros, 0.99);
    state.counters["agents"] = static_cast<double>(Engine::NavMeshWorld::Of(run.Runtime).AgentCount());
    state.counters["polygons"] = static_cast<double>(run.Surface.Data()->PolygonCount());
}
BENCHMARK(BM_Frame60Agents)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Allocations in steady state: the agents' movement (the world's per-frame update), their replanning, the
// nearest-point query, and whole frames. Fails when agent updates or queries allocate.
void BM_SteadyStateAllocations(benchmark::State& state) {
    StressRun run;
    Engine::NavMeshWorld& world = Engine::NavMeshWorld::Of(run.Runtime);
    std::uint64_t agentAllocations = 0;
    std::uint64_t replanAllocations = 0;
    std::uint64_t queryAllocations = 0;
    std::uint64_t frameAllocations = 0;
    std::uint64_t frames = 0;
    // Carried over between iterations, so agents do not keep getting the same goal. With 7
    // destinations, 60 agents would end at 60 % 7 = 4, where the next round starts.
    std::size_t next = 0;
    for (auto _ : state) {
        // The counter covers the whole process, so it is read right before and right after each
        // part, with nothing else in between.
        std::uint64_t before = BenchSupport::AllocationCount();
        world.UpdateAgents(kFrame);
        agentAllocations += BenchSupport::AllocationCount() - before;

        before = BenchSupport::AllocationCount();
        for (Engine::NavMeshAgent* agent : run.Driver.Agents) {
            benchmark::DoNotOptimize(agent->SetDestination(run.Driver.Destinations[next]));
            // Asked within the same stretch, so an allocation made while reading the distance
            // counts as replanning.
            benchmark::DoNotOptimize(agent->RemainingDistance());
            next = (next + 1) % run.Driver.Destinations.size();
        }
        replanAllocations += BenchSupport::AllocationCount() - before;

        before = BenchSupport::AllocationCount();
        Engine::NavMeshHit hit;
        benchmark::DoNotOptimize(world.SamplePosition(run.Driver.Destinations[next], 1.0f, hit));
        queryAllocations += BenchSupport::AllocationCount() - before;

        before = BenchSupport::AllocationCount();
        run.Runtime.Frame(kFrame);
        frameAllocations += BenchSupport::AllocationCount() - before;
        ++frames;
    }
    state.counters["agent_update_allocs"] = static_cast<double>(agentAllocations);
    state.counters["replan_allocs"] = static_cast<double>(replanAllocations);
    state.counters["sample_allocs"] = static_cast<double>(queryAllocations);
    // An average per frame, while the three counters above are totals over the run, where even one
    // allocation shows.
    state.counters["frame_allocs_per_frame"] =
        static_cast<double>(frameAllocations) / static_cast<double>(frames);
    // Whole frames are left out of this check and only reported. The sums are unsigned, so one
    // part cannot cancel another.
    if (agentAllocations + replanAllocations + queryAllocations != 0) {
        state.SkipWithError("navigation allocated in steady state");
    }
}
BENCHMARK(BM_SteadyStateAllocations)->Iterations(2000);

// Baking the stress level (what loading a level costs).
void BM_BakeLevel(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::Scene& scene = runtime.Scenes().CreateScene("Bake");
    for (auto _ : state) {
        // Each round builds into the same scene and no frame runs in between; creating the runtime
        // and scene stays outside the timing.
        benchmark::DoNotOptimize(NavBench::BuildLevel(scene).Data());
    }
}
BENCHMARK(BM_BakeLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
