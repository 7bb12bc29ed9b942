// Steady-state cost and heap allocations of the shared physics queries (an overlap, then a sphere cast per
// collider found, as a target detector runs them) and of registry changes.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/CountingAllocator.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/SphereCollider.h"
#include "game/foundation/Registry.h"
#include "game/foundation/physics/PhysicsSetup.h"
#include "game/foundation/physics/RaycastUtils.h"

namespace {

using Kelvadon::Utils::Physic::RaycastUtils;

// Measures one detector-like round of queries against a grid of 10 or 100 balls, and the
// allocations per round after a first uncounted one.
void DetectorQueries(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::Scene& scene = runtime.Scenes().CreateScene("Bench");
    const int colliders = static_cast<int>(state.range(0));
    for (int i = 0; i < colliders; ++i) {
        Engine::SceneObject& ball = scene.CreateObject("Ball" + std::to_string(i));
        // Ten balls to a row, 1.5 apart. With 10 balls there is one row at z = 0, 7 away from the
        // origin of the queries; the radius of 8 then reaches the centres from x = 4.5 to 10.5, so
        // at least five balls are found.
        ball.GetTransform().SetPosition(
            {static_cast<float>(i % 10) * 1.5f, 0.0f, static_cast<float>(i / 10) * 1.5f});
        ball.AddComponent<Engine::SphereCollider>();
    }
    Kelvadon::Game::Physic::PhysicsSetup setup{Kelvadon::Game::Physic::PhysicsSettings{}};
    runtime.Frame(0.02f);
    const auto everything = Engine::LayerMask::Everything();
    const glm::vec3 origin{7.0f, 0.0f, 7.0f};

    std::int64_t hits = 0;
    auto detect = [&] {
        const int found = RaycastUtils::OverlapSphereNonAlloc(origin, 8.0f, everything);
        for (int i = 0; i < found; ++i) {
            // The shared buffer is read again after each cast, so the loop relies on
            // SphereNonAlloc leaving the overlap's results in place. No ball centre coincides with
            // the origin, so the direction is never zero.
            const glm::vec3 target =
                RaycastUtils::CachedColliders()[static_cast<std::size_t>(i)]->GetBounds().Center;
            const glm::vec3 direction = target - origin;
            hits += RaycastUtils::SphereNonAlloc(origin, 0.1f, direction, 20.0f, everything);
        }
        benchmark::DoNotOptimize(hits);
    };
    detect();  // the first queries may set up the physics engine's own scratch space
    BenchSupport::AllocationScope allocations;
    for (auto _ : state) {
        detect();
    }
    state.counters["allocations/iteration"] = benchmark::Counter(static_cast<double>(allocations.Count()) /
                                                                 static_cast<double>(state.iterations()));
}
BENCHMARK(DetectorQueries)->Arg(10)->Arg(100);

// Even an empty struct takes up at least one byte, so each element of the vector has its own
// address to register.
struct Unit {};
class UnitRegistry : public Kelvadon::Utils::Registry<Unit*> {};

void RegistryAddRemove(benchmark::State& state) {
    std::vector<Unit> units(static_cast<std::size_t>(state.range(0)));
    UnitRegistry registry;
    int changes = 0;
    // A listener is attached so that the cost of notifying is part of each measured change.
    registry.CountChanged.SubscribeForever([&changes] { ++changes; });
    for (Unit& unit : units) {
        registry.Add(&unit);
    }
    BenchSupport::AllocationScope allocations;
    std::size_t next = 0;
    for (auto _ : state) {
        Unit* unit = &units[next];
        // Removing before adding means Add never meets a duplicate, and the registry is back at 50
        // entries after every iteration. Filling it beforehand keeps its growth out of the count.
        registry.Remove(unit);
        registry.Add(unit);
        next = (next + 1) % units.size();
    }
    benchmark::DoNotOptimize(changes);
    state.counters["allocations/iteration"] = benchmark::Counter(static_cast<double>(allocations.Count()) /
                                                                 static_cast<double>(state.iterations()));
}
BENCHMARK(RegistryAddRemove)->Arg(50);

}  // namespace
