// The stress level: the whole game playing a level crowded with hostiles (with navigation agents), turrets,
// collectable units and water, the player's robot standing in the middle and fighting. For 15, 30, 60 and 120
// enemies: the frame cost over 2000 frames next to plain Bullet and Detour doing the same bodies, agents and
// queries in the same run, and the allocations of a frame once warm. One crowd size alone:
// --benchmark_filter=BM_StressFrame/enemies:60
//
// Set STRESS_TRACE_ALLOCATIONS=N to print where the first N allocations of the measured frames come from
// (frames as binary(+offset); `addr2line -f -C -i -e <binary> <offset>` names them).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "bench/game/stress/AllocationTrace.h"
#include "bench/game/stress/GameMirror.h"
#include "bench/game/stress/PlainStressFloor.h"
#include "bench/game/stress/StressCrowd.h"
#include "bench/game/stress/StressGame.h"
#include "bench/support/CountingAllocator.h"
#include "bench/support/FrameTimes.h"
#include "engine/navigation/NavMeshWorld.h"
#include "engine/physics/PhysicsWorld.h"

namespace StressBench {
namespace {

constexpr int kWarmUpFrames = 500;
constexpr int kMeasuredFrames = 2000;

using BenchSupport::AllocationScope;
using BenchSupport::FrameTimes;

void Census(benchmark::State& state, StressGame& game) {
    state.counters["hostiles"] = game.Hostiles();
    state.counters["units"] = game.Units();
    state.counters["agents"] = static_cast<double>(game.Agents());
    state.counters["colliders"] = static_cast<double>(game.Colliders());
    state.counters["bodies"] = static_cast<double>(game.Bodies());
}

// The game's frame next to the plain floor, frame for frame, on the stress level with the benchmark's
// argument as its number of enemies: after each game frame a mirror (not timed) tells the floor what the game
// changed, then the floor runs its frame. Allocations are counted over the game's frames; the goal is none
// once warm.
void BM_StressFrame(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    StressCrowd crowd(enemies);
    StressGame game(crowd.Level());
    for (int i = 0; i < kWarmUpFrames; ++i) {
        game.Frame();
    }
    Engine::NavMeshWorld& navigation = Engine::NavMeshWorld::Of(game.Runtime());
    if (navigation.Meshes().empty()) {
        state.SkipWithError("the stress level has no navigation mesh");
        return;
    }
    GameMirror mirror(game.Runtime());
    PlainStressFloor floor(navigation.Meshes().front()->Mesh(),
                           Engine::PhysicsWorld::Of(game.Runtime()).Settings().LayerCollisions,
                           game.Runtime().GetTime().FixedDeltaTime());
    floor.Frame(mirror.Observe());
    for (int i = 0; i < 60; ++i) {
        game.Frame();
        floor.Frame(mirror.Observe());
    }
    const char* trace = std::getenv("STRESS_TRACE_ALLOCATIONS");
    AllocationTrace tracer(trace != nullptr ? std::atoi(trace) : 0);
    FrameTimes ours(kMeasuredFrames * 2), plain(kMeasuredFrames * 2);
    const std::int64_t damageBefore = game.DamageDealt();
    const std::uint64_t searchesBefore = floor.PathSearches();
    const std::uint64_t checksBefore = floor.DetectorChecks();
    const std::uint64_t entriesBefore = floor.TriggerEntries();
    std::uint64_t allocated = 0;
    std::uint64_t framesWithAllocations = 0;
    for (auto _ : state) {
        tracer.Arm();
        std::uint64_t count = 0;
        {
            AllocationScope scope;
            ours.Time([&] { game.Frame(); });
            count = scope.Count();
        }
        tracer.Disarm();
        allocated += count;
        framesWithAllocations += count != 0 ? 1 : 0;
        const MirrorFrame& changes = mirror.Observe();
        plain.Time([&] { floor.Frame(changes); });
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["enemies"] = enemies;
    state.counters["ours_mean_us"] = ours.Mean();
    state.counters["ours_p99_us"] = ours.Percentile99();
    state.counters["floor_mean_us"] = plain.Mean();
    state.counters["floor_p99_us"] = plain.Percentile99();
    state.counters["ratio"] = ours.Mean() / plain.Mean();
    state.counters["allocations_per_frame"] = static_cast<double>(allocated) / frames;
    state.counters["frames_with_allocations"] = static_cast<double>(framesWithAllocations);
    state.counters["damage_per_frame"] = static_cast<double>(game.DamageDealt() - damageBefore) / frames;
    state.counters["floor_bodies"] = static_cast<double>(floor.Bodies());
    state.counters["floor_agents"] = static_cast<double>(floor.Agents());
    state.counters["floor_paths_per_frame"] =
        static_cast<double>(floor.PathSearches() - searchesBefore) / frames;
    state.counters["floor_checks_per_frame"] =
        static_cast<double>(floor.DetectorChecks() - checksBefore) / frames;
    state.counters["floor_entries_per_frame"] =
        static_cast<double>(floor.TriggerEntries() - entriesBefore) / frames;
    state.counters["detectors"] = static_cast<double>(mirror.DetectorsKnown());
    Census(state, game);
}
BENCHMARK(BM_StressFrame)
    ->ArgName("enemies")
    ->Arg(15)
    ->Arg(30)
    ->Arg(60)
    ->Arg(120)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace StressBench
