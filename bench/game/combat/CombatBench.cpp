// Combat benchmarks: a frame of 300 pooled bullets in flight against 60 damageable targets with 100 detector
// checks, on the real pools, components and physics; next to plain Bullet stepping the same bodies and
// running the same queries; and the allocations of a frame once warm.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <vector>

#include "bench/game/combat/CombatArena.h"
#include "bench/game/stress/AllocationTrace.h"
#include "bench/physics/RawBulletStress.h"
#include "bench/support/CountingAllocator.h"
#include "bench/support/FrameTimes.h"

namespace CombatBench {
namespace {

constexpr int kWarmUpFrames = 500;
constexpr int kMeasuredFrames = 2000;

using BenchSupport::AllocationScope;

using FrameTimes = BenchSupport::FrameTimes;

// The whole frame: the fixed step moves the bullets and delivers their trigger entries (hits on targets,
// walls), the update runs the bullets' lifetimes and the 100 detector checks, and every bullet that came back
// is fired again from the pool. Allocations are counted per frame; the goal is none once warm.
void BM_CombatFrame(benchmark::State& state) {
    CombatArena arena;
    for (int i = 0; i < kWarmUpFrames; ++i) {
        arena.Frame();
    }
    // COMBAT_TRACE_ALLOCATIONS=N prints where the first N allocations of the measured frames come from.
    const char* trace = std::getenv("COMBAT_TRACE_ALLOCATIONS");
    StressBench::AllocationTrace tracer(trace != nullptr ? std::atoi(trace) : 0);
    FrameTimes times(kMeasuredFrames * 2);
    const long hitsBefore = arena.Hits();
    const long returnsBefore = arena.Returns();
    const std::uint64_t inFramesBefore = arena.FrameAllocations();
    const std::uint64_t inRefillsBefore = arena.RefillAllocations();
    std::uint64_t allocated = 0;
    std::uint64_t framesWithAllocations = 0;
    for (auto _ : state) {
        tracer.Arm();
        AllocationScope scope;
        times.Time([&] { arena.Frame(); });
        const std::uint64_t count = scope.Count();
        tracer.Disarm();
        allocated += count;
        framesWithAllocations += count != 0 ? 1 : 0;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["mean_us"] = times.Mean();
    state.counters["p99_us"] = times.Percentile99();
    state.counters["allocations_per_frame"] = static_cast<double>(allocated) / frames;
    state.counters["allocations_in_frames"] =
        static_cast<double>(arena.FrameAllocations() - inFramesBefore) / frames;
    state.counters["allocations_in_refills"] =
        static_cast<double>(arena.RefillAllocations() - inRefillsBefore) / frames;
    state.counters["frames_with_allocations"] = static_cast<double>(framesWithAllocations);
    state.counters["hits_per_frame"] = static_cast<double>(arena.Hits() - hitsBefore) / frames;
    state.counters["returns_per_frame"] = static_cast<double>(arena.Returns() - returnsBefore) / frames;
    state.counters["detectors_seeing"] = arena.Seeing();
}
BENCHMARK(BM_CombatFrame)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

// The combat frame next to plain Bullet stepping the same bodies (300 moving trigger spheres, the targets
// and walls as static boxes) and running the 100 overlap-plus-cast queries, frame for frame.
void BM_CombatFrameNextToBullet(benchmark::State& state) {
    CombatArena arena;
    PhysicsBench::StressLayout rawLayout = arena.Layout();
    rawLayout.Bullets.resize(CombatArena::kBullets);
    PhysicsBench::RawBulletStress raw(rawLayout);
    for (int i = 0; i < kWarmUpFrames; ++i) {
        arena.Frame();
        raw.Step();
        raw.RunDetectors();
        raw.WrapBullets();
    }
    FrameTimes ours(kMeasuredFrames * 2), bullet(kMeasuredFrames * 2);
    for (auto _ : state) {
        ours.Time([&] { arena.Frame(); });
        bullet.Time([&] {
            raw.Step();
            benchmark::DoNotOptimize(raw.RunDetectors());
        });
        raw.WrapBullets();
    }
    state.counters["ours_mean_us"] = ours.Mean();
    state.counters["ours_p99_us"] = ours.Percentile99();
    state.counters["bullet_mean_us"] = bullet.Mean();
    state.counters["bullet_p99_us"] = bullet.Percentile99();
    state.counters["ratio"] = ours.Mean() / bullet.Mean();
}
BENCHMARK(BM_CombatFrameNextToBullet)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

// Once warm, the 100 detector checks (an overlap and up to one sphere cast per candidate, on the shared
// buffers) allocate nothing.
void BM_DetectorChecksAllocateNothing(benchmark::State& state) {
    CombatArena arena;
    for (int i = 0; i < kWarmUpFrames; ++i) {
        arena.Frame();
    }
    std::uint64_t allocated = 0;
    FrameTimes times(kMeasuredFrames * 2);
    for (auto _ : state) {
        AllocationScope scope;
        times.Time([&] { arena.CheckDetectors(); });
        allocated += scope.Count();
        arena.Frame();  // keeps the fight moving between rounds; not counted
    }
    state.counters["checks_us"] = times.Mean();
    state.counters["allocations"] = static_cast<double>(allocated);
    if (allocated != 0) {
        state.SkipWithError("detector checks allocated");
    }
}
BENCHMARK(BM_DetectorChecksAllocateNothing)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace CombatBench
