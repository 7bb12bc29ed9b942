// A pooled bullet with a trigger sphere on a rigidbody going round its memory pool (spawned, flying for a
// few frames, despawned) allocates nothing once warm: its body and trigger stay in the physics world while
// it is idle.

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "bench/support/CountingAllocator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/di/ComponentInstaller.h"
#include "engine/di/ContextRegistry.h"
#include "engine/di/MemoryPool.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/di/SceneContext.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/RuntimeFixture.h"

namespace DiTest::PooledBodies {

// Flies off when spawned; counts what its trigger meets.
class Shot : public Engine::Behaviour, public Engine::Injectable<Shot> {
public:
    // Create takes the spawn velocity and passes it on to OnSpawned through the pool.
    class Factory : public Engine::PlaceholderFactory<Shot*, glm::vec3> {};

    // The pool is kept so that Dispose can hand the shot back without knowing who spawned it. The
    // velocity is set on each spawn because the rigidbody is reused along with the shot, and the
    // lookup needs a Rigidbody on the same object, which the fixture's template provides.
    void OnSpawned(glm::vec3 velocity, Engine::IMemoryPool& pool) {
        _pool = &pool;
        GetSceneObject().GetComponent<Engine::Rigidbody>()->SetVelocity(velocity);
    }
    // From here until the next spawn there is no pool to return to, so Dispose may be called once
    // per spawn and not on an idle shot.
    void OnDespawned() { _pool = nullptr; }
    void Dispose() { _pool->Despawn(*this); }

    // Neither spawning nor despawning resets this. Cycle zeroes it after placing the shot, since a
    // reused shot still carries the count of its last flight.
    int Entries = 0;

protected:
    void OnTriggerEntered(Engine::Collider&) override { ++Entries; }

private:
    Engine::IMemoryPool* _pool = nullptr;
};

class ShotPool : public Engine::MemoryPool<Shot, glm::vec3> {};

class PoolInstaller : public Engine::ComponentInstaller {
public:
    // Not owned, and dereferenced in InstallBindings, so it must be set before the context runs
    // its installers. The fixture's _template keeps the object alive.
    const Engine::SceneObject* Template = nullptr;
    void InstallBindings() override {
        // Two shots are made up front while Cycle flies three at a time, so the pool has to grow
        // in the first warm-up round.
        Container().BindFactory<Shot::Factory>().FromPool<ShotPool>(
            Engine::MemoryPoolOptions{}.WithInitialSize(2).FromTemplate(*Template).UnderGroup("Pool_Shots"));
    }
};

class PooledBodyAllocationTest : public TestSupport::RuntimeFixture {
protected:
    PooledBodyAllocationTest() {
        Engine::RegisterPhysicsTypes(Engine::TypeRegistry::Of(runtime));
        _template->AddComponent<Shot>();
        auto& sphere = _template->AddComponent<Engine::SphereCollider>();
        sphere.SetRadius(0.2f);
        sphere.SetIsTrigger(true);
        // Without gravity a shot keeps its height and flies straight along x into the wall.
        _template->AddComponent<Engine::Rigidbody>().SetUseGravity(false);
        Engine::ContextRegistry::Of(runtime);
        // This callback runs when the scene is loaded, not here, and captures the fixture. The
        // installer gets its template before it is put on the context's list.
        runtime.Scenes().SetBuildList({{"Game", [this](Engine::Scene& built) {
                                            Engine::SceneObject& root = built.CreateObject("SceneContext");
                                            auto& context = root.AddComponent<Engine::SceneContext>();
                                            auto& installer = root.AddComponent<PoolInstaller>();
                                            installer.Template = _template.get();
                                            context.Installers.push_back(&installer);
                                        }}});
        // The load is asynchronous, and one frame is enough to finish it here. GetScene is read
        // only after that frame.
        auto operation = runtime.Scenes().LoadSceneAsync("Game");
        runtime.Frame(kFrame);
        Engine::Scene* game = operation->GetScene();
        _factory = &game->Find("SceneContext")
                        ->GetComponent<Engine::SceneContext>()
                        ->Container()
                        .Resolve<Shot::Factory>();
        // Something to hit: a wall the shots fly through.
        Engine::SceneObject& wall = game->CreateObject("Wall");
        wall.GetTransform().SetPosition(glm::vec3(1.0f, 0.0f, 0.0f));
        // The side of 10 along z makes the wall wide enough for the shots starting at z 0, 1.5 and
        // 3.
        wall.AddComponent<Engine::BoxCollider>().SetSize(glm::vec3(0.5f, 1.0f, 10.0f));
    }

    // Three shots in flight at a time, side by side; each lives six frames, then goes back to the pool.
    int Cycle(int rounds) {
        int entries = 0;
        for (int round = 0; round < rounds; ++round) {
            std::array<Shot*, 3> shots{};
            for (std::size_t i = 0; i < shots.size(); ++i) {
                shots[i] = _factory->Create(glm::vec3(10.0f, 0.0f, 0.0f));
                // A pooled shot comes back where its last flight ended, so it is put back at the
                // start each round. With a radius of 0.2 and a spacing of 1.5 the spheres don't
                // touch each other, and the entries come from the wall alone.
                shots[i]->GetTransform().SetPosition(glm::vec3(0.0f, 0.0f, 1.5f * static_cast<float>(i)));
                shots[i]->Entries = 0;
            }
            Frames(6);
            for (Shot* shot : shots) {
                // The count is read before Dispose, while the shot still belongs to this round.
                entries += shot->Entries;
                shot->Dispose();
            }
            Frames(1);
        }
        return entries;
    }

    // Built from the base fixture's runtime, which is constructed before this member and destroyed
    // after it.
    std::unique_ptr<Engine::SceneObject> _template = Engine::SceneObject::CreateDetached(runtime, "Shot");
    Shot::Factory* _factory = nullptr;
};

TEST_F(PooledBodyAllocationTest, AShotWithABodyGoingRoundItsPoolAllocatesNothingOnceWarm) {
    BenchSupport::InstallLibraryCounting();
    // Five rounds let the pool and the physics buffers reach their full size before counting
    // starts.
    Cycle(5);

    // Counting covers the 50 rounds that follow. Cycle keeps its shots in an array on the stack,
    // so the test's own bookkeeping adds nothing to the count.
    BenchSupport::AllocationScope scope;
    const int entries = Cycle(50);
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_EQ(entries, 50 * 3) << "every shot meets the wall once";
    // BodyCount is expected to leave out idle bodies, although they stay in the world.
    EXPECT_EQ(Engine::PhysicsWorld::Of(runtime).BodyCount(), 0u) << "every shot is back in the pool";
}

}  // namespace DiTest::PooledBodies
