// Physics benchmarks: the stress frame (300 moving trigger bodies, 100 overlap-plus-sphere-cast pairs, 60
// navigation agents), the physics layer next to plain Bullet on the same bodies, and the proof that queries
// and fixed steps allocate nothing once warm.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <numeric>
#include <vector>

#include <glm/geometric.hpp>

#include "bench/physics/EngineStress.h"
#include "bench/physics/RawBulletStress.h"
#include "bench/support/CountingAllocator.h"
#include "bench/support/FrameTimes.h"

namespace PhysicsBench {
namespace {

constexpr int kBullets = 300;
constexpr int kDetectors = 100;
constexpr int kAgents = 60;
constexpr int kWarmUpFrames = 500;
constexpr int kMeasuredFrames = 2000;

using BenchSupport::AllocationScope;

using FrameTimes = BenchSupport::FrameTimes;

StressLayout Layout(int agents) {
    return StressLayout::Make(kBullets, kDetectors, agents);
}

// The whole frame of a runtime: fixed step (simulation and trigger entries), bullets kept in the arena, the
// 100 detector pairs and 60 agents walking on the navigation mesh.
void BM_StressFrame(benchmark::State& state) {
    EngineStress stress(Layout(kAgents), true);
    for (int i = 0; i < kWarmUpFrames; ++i) {
        stress.Frame();
    }
    FrameTimes times(kMeasuredFrames * 2);
    const std::uint64_t entriesBefore = stress.TriggerEntries();
    const std::vector<glm::vec3> agentsBefore = stress.AgentPositions();
    std::uint64_t allocated = 0;
    for (auto _ : state) {
        AllocationScope scope;
        times.Time([&] { stress.Frame(); });
        allocated += scope.Count();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["mean_us"] = times.Mean();
    state.counters["p99_us"] = times.Percentile99();
    state.counters["allocations"] = static_cast<double>(allocated);
    state.counters["entries_per_frame"] =
        static_cast<double>(stress.TriggerEntries() - entriesBefore) / frames;
    state.counters["agents"] = static_cast<double>(stress.AgentCount());
    const std::vector<glm::vec3> agentsAfter = stress.AgentPositions();
    int walked = 0;
    for (std::size_t i = 0; i < agentsAfter.size(); ++i) {
        walked += glm::distance(agentsBefore[i], agentsAfter[i]) > 1.0f ? 1 : 0;
    }
    state.counters["agents_walked"] = walked;
    state.counters["colliders"] = static_cast<double>(stress.World().ColliderCount());
}
BENCHMARK(BM_StressFrame)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

// Our fixed step and the 100 detector pairs, next to plain Bullet's step and the same queries on the same
// bodies, frame for frame (alternating, so both see the same machine state). Keeping the bullets in the arena
// is not timed on either side.
void BM_LayerOverBullet(benchmark::State& state) {
    const StressLayout layout = Layout(0);
    EngineStress ours(layout, false);
    RawBulletStress raw(layout);
    for (int i = 0; i < kWarmUpFrames; ++i) {
        ours.World().Step(StressLayout::Step);
        ours.WrapBullets();
        ours.RunDetectors();
        raw.Step();
        raw.WrapBullets();
        raw.RunDetectors();
    }
    FrameTimes oursStep(kMeasuredFrames * 2), oursQueries(kMeasuredFrames * 2), rawStep(kMeasuredFrames * 2),
        rawQueries(kMeasuredFrames * 2);
    for (auto _ : state) {
        oursStep.Time([&] { ours.World().Step(StressLayout::Step); });
        oursQueries.Time([&] { benchmark::DoNotOptimize(ours.RunDetectors()); });
        ours.WrapBullets();
        rawStep.Time([&] { raw.Step(); });
        rawQueries.Time([&] { benchmark::DoNotOptimize(raw.RunDetectors()); });
        raw.WrapBullets();
    }
    const double oursMean = oursStep.Mean() + oursQueries.Mean();
    const double rawMean = rawStep.Mean() + rawQueries.Mean();
    state.counters["ours_step_us"] = oursStep.Mean();
    state.counters["ours_step_p99_us"] = oursStep.Percentile99();
    state.counters["bullet_step_us"] = rawStep.Mean();
    state.counters["bullet_step_p99_us"] = rawStep.Percentile99();
    state.counters["ours_queries_us"] = oursQueries.Mean();
    state.counters["bullet_queries_us"] = rawQueries.Mean();
    state.counters["step_ratio"] = oursStep.Mean() / rawStep.Mean();
    state.counters["queries_ratio"] = oursQueries.Mean() / rawQueries.Mean();
    state.counters["total_ratio"] = oursMean / rawMean;
}
BENCHMARK(BM_LayerOverBullet)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

// Once warm, the 100 overlap-plus-sphere-cast pairs allocate nothing.
void BM_QueriesAllocateNothing(benchmark::State& state) {
    EngineStress stress(Layout(0), false);
    for (int i = 0; i < kWarmUpFrames; ++i) {
        stress.World().Step(StressLayout::Step);
        stress.WrapBullets();
        stress.RunDetectors();
    }
    std::uint64_t allocated = 0;
    for (auto _ : state) {
        AllocationScope scope;
        benchmark::DoNotOptimize(stress.RunDetectors());
        allocated += scope.Count();
        stress.World().Step(StressLayout::Step);  // keeps the scene moving between rounds; not counted
        stress.WrapBullets();
    }
    state.counters["allocations"] = static_cast<double>(allocated);
    if (allocated != 0) {
        state.SkipWithError("queries allocated");
    }
}
BENCHMARK(BM_QueriesAllocateNothing)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

// Once warm, a fixed step (sync, simulation of 300 trigger bodies, write-back, trigger entries delivered to
// behaviours) allocates nothing.
void BM_FixedStepAllocatesNothing(benchmark::State& state) {
    EngineStress stress(Layout(0), false);
    for (int i = 0; i < kWarmUpFrames; ++i) {
        stress.World().Step(StressLayout::Step);
        stress.WrapBullets();
    }
    std::uint64_t allocated = 0;
    const std::uint64_t entriesBefore = stress.TriggerEntries();
    for (auto _ : state) {
        AllocationScope scope;
        stress.World().Step(StressLayout::Step);
        allocated += scope.Count();
        stress.WrapBullets();
    }
    state.counters["allocations"] = static_cast<double>(allocated);
    state.counters["entries"] = static_cast<double>(stress.TriggerEntries() - entriesBefore);
    if (allocated != 0) {
        state.SkipWithError("fixed steps allocated");
    }
}
BENCHMARK(BM_FixedStepAllocatesNothing)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace PhysicsBench
