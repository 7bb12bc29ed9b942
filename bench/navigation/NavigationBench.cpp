/*
 * Measures what crowd navigation costs: frame time alone, frame time against a plain Detour
 * baseline, heap allocations once agents are moving, and the bake of the level. The agent
 * benchmarks build their scene and warm it up in a run struct before the timing loop starts, so
 * setup and first paths stay out of the results. The figures to read are mostly the custom
 * counters, because the library's own time per iteration covers everything inside the loop.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "bench/navigation/NavigationStressScene.h"
#include "bench/navigation/PlainDetourAgents.h"
#include "bench/support/CountingAllocator.h"
#include "bench/support/FrameTimes.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshWorld.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kAgents = 60;

// Two seconds of game time at kFrame.
constexpr int kWarmUpFrames = 120;

// A runtime with the stress level and its agents, run until every agent walks.
struct StressRun {
    // The order of the members matters, since each initializer uses the ones before it: the scene
    // needs the runtime, and AddAgents samples its start points from the mesh that BuildLevel has
    // baked. The runtime is declared first and so destroyed last, after everything that refers
    // into it.
    Engine::Runtime Runtime;
    Engine::Scene* Scene = &Runtime.Scenes().CreateScene("Bench");
    Engine::NavMeshSurface& Surface = NavBench::BuildLevel(*Scene);
    NavBench::AgentDriver& Driver = NavBench::AddAgents(*Scene, kAgents);

    StressRun() {
        for (int i = 0; i < kWarmUpFrames; ++i) {
            Runtime.Frame(kFrame);
        }
    }
};

// The plain Detour floor for the same agents as they stand before their first frame: the same mesh, start
// points, motion settings, destinations and fixed step.
struct FloorRun {
    Engine::Runtime Runtime;
    Engine::Scene* Scene = &Runtime.Scenes().CreateScene("Bench");
    Engine::NavMeshSurface& Surface = NavBench::BuildLevel(*Scene);
    NavBench::AgentDriver& Driver = NavBench::AddAgents(*Scene, kAgents);
    // Built as the last member but still before the constructor body, so Settings reads the
    // agents' positions before any frame has moved them. Placed after the warm-up, it would start
    // the floor from different points.
    NavBench::PlainDetourAgents Floor{Surface.Data()->Mesh(), Settings(Driver), Driver.Destinations,
                                      Runtime.GetTime().FixedDeltaTime()};

    FloorRun() {
        for (int i = 0; i < kWarmUpFrames; ++i) {
            Runtime.Frame(kFrame);
            // Both sides get the same number of warm-up frames, so they enter the measurement at
            // the same game time.
            Floor.Frame(kFrame);
        }
    }

    // Static because it runs while the struct is still being initialized, and it needs nothing but
    // the driver.
    static std::vector<NavBench::PlainDetourAgents::AgentSettings> Settings(
        const NavBench::AgentDriver& driver) {
        std::vector<NavBench::PlainDetourAgents::AgentSettings> settings;
        for (const Engine::NavMeshAgent* agent : driver.Agents) {
            settings.push_back({agent->GetTransform().Position(), agent->Speed(), agent->Acceleration(),
                                agent->StoppingDistance(), agent->AngularSpeed()});
        }
        return settings;
    }
};

// Takes a copy because it sorts, leaving the caller's samples in order. The index is rounded down:
// with 200 samples and 0.99 it is 197, the third largest. The samples must not be empty, as size()
// - 1 would wrap around.
double Percentile(std::vector<double> samples, double fraction) {
    std::sort(samples.begin(), samples.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
    return samples[index];
}

// Frame cost of a runtime whose only work is 60 agents moving (half replanning on every fixed step).
void BM_Frame60Agents(benchmark::State& state) {
    StressRun run;
    std::vector<double> micros;
    // Reserving up front keeps push_back from reallocating in the middle of the run. Once the
    // capacity is used up further frames still run but are not recorded, so the mean divides by
    // the number of samples and not by the iterations.
    micros.reserve(1 << 20);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        run.Runtime.Frame(kFrame);
        const auto end = std::chrono::steady_clock::now();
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
// The library may call the function several times with growing iteration counts to reach the
// minimum time, and each call builds and warms up a new StressRun.
BENCHMARK(BM_Frame60Agents)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The same frame next to the plain Detour floor in the same process, frame for frame: ratio is our mean frame
// over the floor's.
void BM_Frame60AgentsNextToFloor(benchmark::State& state) {
    FloorRun run;
    // Both counters have been running since the warm-up, so their values are taken here and
    // subtracted at the end to leave only the measured frames.
    const std::uint64_t searchesBefore = run.Floor.PathSearches();
    std::uint64_t requestsBefore = 0;
    for (const Engine::NavMeshAgent* agent : run.Driver.Agents) {
        requestsBefore += agent->DestinationRequests();
    }
    BenchSupport::FrameTimes ours(1 << 20), plain(1 << 20);
    for (auto _ : state) {
        // Alternating the two within one iteration exposes both to the same changes in machine
        // load and clock speed, which keeps the ratio steadier than two separate runs would.
        ours.Time([&] { run.Runtime.Frame(kFrame); });
        plain.Time([&] { run.Floor.Frame(kFrame); });
    }
    std::uint64_t requests = 0;
    for (const Engine::NavMeshAgent* agent : run.Driver.Agents) {
        requests += agent->DestinationRequests();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["ours_mean_us"] = ours.Mean();
    state.counters["ours_p99_us"] = ours.Percentile99();
    state.counters["floor_mean_us"] = plain.Mean();
    state.counters["floor_p99_us"] = plain.Percentile99();
    // A value of 1.5 means that our mean frame takes half as long again as the floor's.
    state.counters["ratio"] = ours.Mean() / plain.Mean();
    state.counters["agents"] = static_cast<double>(Engine::NavMeshWorld::Of(run.Runtime).AgentCount());
    state.counters["floor_agents"] = static_cast<double>(run.Floor.Agents());
    // Read this together with floor_paths_per_frame: the ratio compares like with like only if
    // both sides plan about as often.
    state.counters["requests_per_frame"] = static_cast<double>(requests - requestsBefore) / frames;
    state.counters["floor_paths_per_frame"] =
        static_cast<double>(run.Floor.PathSearches() - searchesBefore) / frames;
}
BENCHMARK(BM_Frame60AgentsNextToFloor)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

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
    std::size_t next = 0;
    for (auto _ : state) {
        // The counter covers the whole program and only grows, so each section is measured as the
        // difference around it, and nothing else may run between the two readings.
        std::uint64_t before = BenchSupport::AllocationCount();
        world.UpdateAgents(kFrame);
        agentAllocations += BenchSupport::AllocationCount() - before;

        before = BenchSupport::AllocationCount();
        for (Engine::NavMeshAgent* agent : run.Driver.Agents) {
            // The index runs on across agents and iterations, so destinations keep changing. With
            // 256 of them, the fifth iteration starts at 240, wraps after 16 agents and leaves the
            // index at 44.
            benchmark::DoNotOptimize(agent->SetDestination(run.Driver.Destinations[next]));
            benchmark::DoNotOptimize(agent->RemainingDistance());
            next = (next + 1) % run.Driver.Destinations.size();
        }
        replanAllocations += BenchSupport::AllocationCount() - before;

        before = BenchSupport::AllocationCount();
        Engine::NavMeshHit hit;
        benchmark::DoNotOptimize(world.SamplePosition(run.Driver.Destinations[next], 1.0f, hit));
        queryAllocations += BenchSupport::AllocationCount() - before;

        // Whole frames are counted separately because they include work outside navigation.
        before = BenchSupport::AllocationCount();
        run.Runtime.Frame(kFrame);
        frameAllocations += BenchSupport::AllocationCount() - before;
        ++frames;
    }
    state.counters["agent_update_allocs"] = static_cast<double>(agentAllocations);
    state.counters["replan_allocs"] = static_cast<double>(replanAllocations);
    state.counters["sample_allocs"] = static_cast<double>(queryAllocations);
    state.counters["frame_allocs_per_frame"] =
        static_cast<double>(frameAllocations) / static_cast<double>(frames);
    // The counts are unsigned, so nothing cancels out in the sum. Replanning can fail the
    // benchmark too, while allocations of whole frames are only reported.
    if (agentAllocations + replanAllocations + queryAllocations != 0) {
        state.SkipWithError("navigation allocated in steady state");
    }
}
// A fixed count keeps the allocation totals, which are not divided by frames, comparable between
// runs.
BENCHMARK(BM_SteadyStateAllocations)->Iterations(2000);

// Baking the stress level (what loading a level costs).
void BM_BakeLevel(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::Scene& scene = runtime.Scenes().CreateScene("Bake");
    for (auto _ : state) {
        // BuildLevel creates the floor, pillar and wall objects as well as baking them, so the
        // time covers both. It throws when no mesh comes out, so a failed bake cannot pass as a
        // fast one.
        benchmark::DoNotOptimize(NavBench::BuildLevel(scene).Data());
    }
}
BENCHMARK(BM_BakeLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
