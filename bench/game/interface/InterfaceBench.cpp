// The interface particles' mesh: one build of the quads of N live particles, as the canvas update does every
// frame, with the allocations each build makes (the arrays are sized once, so a build should make none).

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/CountingAllocator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/interface/particles/UIParticleSystem.h"

namespace {

using Kelvadon::Misc::UIParticles::UIParticlesSortMode;
using Kelvadon::Misc::UIParticles::UIParticleSystem;
using Kelvadon::Misc::UIParticles::UIParticleSystemRenderMode;

// Builds the mesh of `count` particles of mixed ages (arg 0), sorted or not (arg 1: the sort mode), with the
// texture sheet on or off (arg 2) and billboards or stretched quads (arg 3).
void BM_UIParticleMesh(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine::Runtime runtime;
    Engine::Scene& scene = runtime.Scenes().CreateScene("Bench");
    Engine::SceneObject& object = scene.CreateObject("Particles");
    object.SetActive(false);
    auto& system = object.AddComponent<Engine::ParticleSystem>();
    system.Main().PlayOnAwake = false;
    system.Main().MaxParticles = count;
    system.Emission().Enabled = false;
    system.TextureSheetAnimation().Enabled = state.range(2) != 0;
    system.TextureSheetAnimation().NumTilesX = 4;
    system.TextureSheetAnimation().NumTilesY = 2;
    auto& graphic = object.AddComponent<UIParticleSystem>();
    graphic.SortMode = static_cast<UIParticlesSortMode>(state.range(1));
    graphic.RenderMode = static_cast<UIParticleSystemRenderMode>(state.range(3));
    object.SetActive(true);

    std::vector<Engine::Particle> particles(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Engine::Particle& particle = particles[static_cast<std::size_t>(i)];
        particle.Position = {static_cast<float>(i % 40) * 10.0f, static_cast<float>(i / 40) * 10.0f, 0.0f};
        particle.Velocity = {static_cast<float>(i % 7) - 3.0f, 2.0f, 0.0f};
        particle.Rotation = static_cast<float>(i * 13 % 360);
        particle.StartLifetime = 2.0f;
        particle.RemainingLifetime =
            0.01f + 1.98f * static_cast<float>((i * 7919) % count) / static_cast<float>(count);
        particle.Size = glm::vec3(8.0f);
    }
    system.SetParticles(particles);
    graphic.SetVerticesDirty();
    graphic.Rebuild();  // the first build sizes the mesh

    std::uint64_t allocations = 0;
    for (auto _ : state) {
        BenchSupport::AllocationScope scope;
        graphic.SetVerticesDirty();
        graphic.Rebuild();
        allocations += scope.Count();
        benchmark::DoNotOptimize(graphic.Mesh().VertexCount());
    }
    state.counters["allocations_per_build"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["quads"] = static_cast<double>(graphic.Mesh().VertexCount() / 4);
    state.SetItemsProcessed(state.iterations() * count);
    runtime.Shutdown();
}

BENCHMARK(BM_UIParticleMesh)
    ->ArgNames({"particles", "sort", "sheet", "stretched"})
    ->Args({100, 0, 0, 0})
    ->Args({1000, 0, 0, 0})
    ->Args({1000, 1, 0, 0})
    ->Args({1000, 2, 1, 0})
    ->Args({1000, 0, 1, 1});

}  // namespace
