// Sixty enemy robots chasing and shooting the player's robot on a real level: the whole game's frame (agents,
// detectors, volleys, pooled bullets, alerts) over 2000 frames, next to plain Bullet and Detour doing the
// same bodies, agents and detector queries in the same run, and the allocations of a frame once warm. Nobody
// dies during a run (every damage handler gets endless health once the level has started).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "bench/game/stress/AllocationTrace.h"
#include "bench/game/stress/GameMirror.h"
#include "bench/game/stress/PlainStressFloor.h"
#include "bench/game/stress/StressGame.h"
#include "bench/support/CountingAllocator.h"
#include "bench/support/FrameTimes.h"
#include "engine/di/SceneContext.h"
#include "engine/navigation/NavMeshWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/combat/enemy/EnemyFacade.h"

namespace EnemyBench {
namespace {

using BenchSupport::AllocationScope;
using BenchSupport::FrameTimes;
using StressBench::StressGame;

// Warm-up frames run before any timing or counting, so that first-use growth of pools and buffers
// stays out of the results.
constexpr int kWarmUpFrames = 600;
constexpr int kMeasuredFrames = 2000;

// Gives the folder of the level's content and the name of the level asset in it.
StressGame::Level Horde() {
    return {std::filesystem::path(ROBOT_SOURCE_DIR) / "bench/game/combat/horde", "EnemyHorde.asset.json"};
}

// How many enemies chase (Follow) and how many attack now.
void CountStates(Engine::Runtime& runtime, int& chasing, int& attacking) {
    // Cleared before the scene lookup, so without a Game scene the caller reads zeros instead of
    // stale values.
    chasing = 0;
    attacking = 0;
    Engine::Scene* game = runtime.Scenes().GetSceneByName("Game");
    if (game == nullptr) {
        return;
    }
    for (Engine::SceneObject* root : game->RootObjects()) {
        // Searching down from each root reaches an enemy once, as the roots' hierarchies do not
        // overlap. Enemies in other states add to neither number, so the two can sum to less than
        // the hostiles.
        for (auto* enemy : root->GetComponentsInChildren<Kelvadon::Game::Enemy::EnemyFacade>()) {
            const auto state = enemy->CurrentState();
            chasing += state == Kelvadon::Game::Enemy::States::EnemyState::Follow ? 1 : 0;
            attacking += state == Kelvadon::Game::Enemy::States::EnemyState::Attack ? 1 : 0;
        }
    }
}

// Called after the measuring loop, so these counters are a snapshot of the last frame and not
// averages over the run.
void Census(benchmark::State& state, StressGame& game) {
    int chasing = 0;
    int attacking = 0;
    CountStates(game.Runtime(), chasing, attacking);
    state.counters["hostiles"] = game.Hostiles();
    state.counters["chasing"] = chasing;
    state.counters["attacking"] = attacking;
    state.counters["agents"] = static_cast<double>(game.Agents());
    state.counters["colliders"] = static_cast<double>(game.Colliders());
    state.counters["bodies"] = static_cast<double>(game.Bodies());
}

// Warms the level up, then times each frame and counts its allocations. Frames that allocate are
// also counted separately, which tells a single burst from a steady trickle: 2000 allocations in
// one frame and 1 in each of 2000 frames both average 1.
void BM_EnemyHordeFrame(benchmark::State& state) {
    StressGame game(Horde());
    for (int i = 0; i < kWarmUpFrames; ++i) {
        game.Frame();
    }
    // ENEMY_TRACE_ALLOCATIONS=N prints where the first N allocations of the measured frames come from.
    const char* trace = std::getenv("ENEMY_TRACE_ALLOCATIONS");
    // An unset variable gives 0, and so does text that does not start with a number, because atoi
    // returns 0 for it.
    StressBench::AllocationTrace tracer(trace != nullptr ? std::atoi(trace) : 0);
    // Created before the loop, so its own set-up falls outside the allocation scopes.
    FrameTimes times(kMeasuredFrames * 2);
    const std::int64_t damageBefore = game.DamageDealt();
    std::uint64_t allocated = 0;
    std::uint64_t framesWithAllocations = 0;
    for (auto _ : state) {
        // Armed before the scope opens and disarmed after the count is read, so anything the
        // tracer allocates in those two calls is not charged to the frame.
        tracer.Arm();
        AllocationScope scope;
        times.Time([&] { game.Frame(); });
        const std::uint64_t count = scope.Count();
        tracer.Disarm();
        allocated += count;
        framesWithAllocations += count != 0 ? 1 : 0;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["mean_us"] = times.Mean();
    state.counters["p99_us"] = times.Percentile99();
    state.counters["allocations_per_frame"] = static_cast<double>(allocated) / frames;
    state.counters["frames_with_allocations"] = static_cast<double>(framesWithAllocations);
    state.counters["damage_per_frame"] = static_cast<double>(game.DamageDealt() - damageBefore) / frames;
    Census(state, game);
}
BENCHMARK(BM_EnemyHordeFrame)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

// Runs the game and the plain version side by side: after each game frame the mirror observes what
// changed, and the floor then simulates a frame from that.
void BM_EnemyHordeFrameNextToFloor(benchmark::State& state) {
    StressGame game(Horde());
    for (int i = 0; i < kWarmUpFrames; ++i) {
        game.Frame();
    }
    Engine::NavMeshWorld& navigation = Engine::NavMeshWorld::Of(game.Runtime());
    // The floor is built from the first mesh, and calling front() on an empty list is undefined,
    // so the benchmark ends with an error here.
    if (navigation.Meshes().empty()) {
        state.SkipWithError("the horde level has no navigation mesh");
        return;
    }
    StressBench::GameMirror mirror(game.Runtime());
    StressBench::PlainStressFloor floor(navigation.Meshes().front()->Mesh(),
                                        Engine::PhysicsWorld::Of(game.Runtime()).Settings().LayerCollisions,
                                        game.Runtime().GetTime().FixedDeltaTime());
    // The first observation is taken after warm-up and brings the floor up to the running fight.
    // The 60 paired frames that follow let it settle before timing starts.
    floor.Frame(mirror.Observe());
    for (int i = 0; i < 60; ++i) {
        game.Frame();
        floor.Frame(mirror.Observe());
    }
    FrameTimes ours(kMeasuredFrames * 2), plain(kMeasuredFrames * 2);
    for (auto _ : state) {
        ours.Time([&] { game.Frame(); });
        // Observing sits between the two timed sections, so its cost counts for neither side. It
        // must follow the game's frame and precede the floor's, or the floor would work from the
        // previous frame's changes.
        const StressBench::MirrorFrame& changes = mirror.Observe();
        plain.Time([&] { floor.Frame(changes); });
    }
    state.counters["ours_mean_us"] = ours.Mean();
    state.counters["ours_p99_us"] = ours.Percentile99();
    state.counters["floor_mean_us"] = plain.Mean();
    state.counters["floor_p99_us"] = plain.Percentile99();
    // Means are compared, so 600 us against 200 us gives 3: the game's frame costs three times the
    // plain one.
    state.counters["ratio"] = ours.Mean() / plain.Mean();
    state.counters["floor_agents"] = static_cast<double>(floor.Agents());
    Census(state, game);
}
BENCHMARK(BM_EnemyHordeFrameNextToFloor)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace EnemyBench
