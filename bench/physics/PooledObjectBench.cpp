// Taking an already-built object out of its scene and back in, as a memory pool does with its members: a
// bullet-like object with a few behaviours and a child, first without physics, then with a trigger sphere
// on a rigidbody. Allocations are counted per deactivate-plus-activate cycle once warm; the goal is none.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/support/CountingAllocator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace PhysicsBench {
namespace {

constexpr int kWarmUpCycles = 200;

// Counts its enable and disable calls, so that the cycles are seen to reach the behaviours.
class Toggled : public Engine::Behaviour {
public:
    long Enabled = 0;
    long Disabled = 0;

protected:
    void OnEnabled() override { ++Enabled; }
    void OnDisabled() override { ++Disabled; }
};

class PooledObject {
public:
    explicit PooledObject(bool withPhysics) {
        _scene = &_runtime.Scenes().CreateScene("Pool");
        _runtime.Scenes().SetActiveScene(*_scene);
        _object = &_scene->CreateObject("Member");
        _toggled = &_object->AddComponent<Toggled>();
        _object->AddComponent<Toggled>();
        _object->CreateChild("Trail").AddComponent<Toggled>();
        if (withPhysics) {
            auto& sphere = _object->AddComponent<Engine::SphereCollider>();
            sphere.SetRadius(0.2f);
            sphere.SetIsTrigger(true);
            _object->AddComponent<Engine::Rigidbody>().SetUseGravity(false);
        }
        _runtime.Frame(0.02f);
    }
    ~PooledObject() { _runtime.Shutdown(); }
    PooledObject(const PooledObject&) = delete;
    PooledObject& operator=(const PooledObject&) = delete;

    void Cycle() {
        _object->SetActive(false);
        _object->SetActive(true);
    }
    const Toggled& Observed() const { return *_toggled; }

private:
    Engine::Runtime _runtime;
    Engine::Scene* _scene = nullptr;
    Engine::SceneObject* _object = nullptr;
    Toggled* _toggled = nullptr;
};

void BM_PooledObjectCycle(benchmark::State& state) {
    PooledObject pooled(state.range(0) != 0);
    for (int i = 0; i < kWarmUpCycles; ++i) {
        pooled.Cycle();
    }
    const long enabledBefore = pooled.Observed().Enabled;
    std::uint64_t allocated = 0;
    for (auto _ : state) {
        BenchSupport::AllocationScope scope;
        pooled.Cycle();
        allocated += scope.Count();
    }
    const double cycles = static_cast<double>(state.iterations());
    state.counters["allocations_per_cycle"] = static_cast<double>(allocated) / cycles;
    state.counters["enabled_per_cycle"] =
        static_cast<double>(pooled.Observed().Enabled - enabledBefore) / cycles;
}
BENCHMARK(BM_PooledObjectCycle)->ArgName("physics")->Arg(0)->Arg(1);

}  // namespace
}  // namespace PhysicsBench
