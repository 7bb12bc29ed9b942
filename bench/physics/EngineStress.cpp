/*
 * Builds the stress layout as scene objects of one runtime and runs the detector queries on them
 * through the engine's physics world. In a frame, StressDriver wraps the bullets and runs the
 * detectors, CountingBullet adds trigger entries to a shared total, and Wanderer gives its agent
 * new destinations. The first two point back to the EngineStress, so it must stay at one address
 * while they live. A benchmark may also step the world itself and call WrapBullets and
 * RunDetectors directly.
 */
#include "bench/physics/EngineStress.h"

#include <glm/geometric.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace PhysicsBench {

// Counts the trigger entries its bullet receives.
class CountingBullet : public Engine::Behaviour {
public:
    explicit CountingBullet(EngineStress& stress) : _stress(&stress) {}

protected:
    void OnTriggerEntered(Engine::Collider&) override { ++_stress->_entries; }

private:
    EngineStress* _stress;
};

// Per frame, after the fixed step: keeps the bullets in the arena and runs the detectors.
class StressDriver : public Engine::Behaviour {
public:
    explicit StressDriver(EngineStress& stress) : _stress(&stress) {}

protected:
    void OnUpdate() override {
        _stress->WrapBullets();
        _stress->RunDetectors();
    }

private:
    EngineStress* _stress;
};

// Walks to a random point of the arena, and to another once there.
class Wanderer : public Engine::Behaviour {
protected:
    // The agent is used without a null check, so the object needs a NavMeshAgent; the EngineStress
    // constructor adds one before the Wanderer.
    void OnUpdate() override {
        auto* agent = GetSceneObject().GetComponent<Engine::NavMeshAgent>();
        if (agent->RemainingDistance() <= 0.5f) {
            Engine::Random& random = GetRuntime().GetRandom();
            agent->SetDestination(glm::vec3(random.Range(-25.0f, 25.0f), 0.0f, random.Range(-25.0f, 25.0f)));
        }
    }
};

EngineStress::EngineStress(const StressLayout& layout, bool withAgents) : _detectors(layout.Detectors) {
    Engine::Scene& scene = _runtime.Scenes().CreateScene("Stress");
    _world = &Engine::PhysicsWorld::Of(_runtime);

    Engine::SceneObject& level = scene.CreateObject("Level");
    for (const StressLayout::Box& box : layout.Statics) {
        Engine::SceneObject& object = level.CreateChild("Static");
        object.SetLayer(box.Layer);
        object.GetTransform().SetPosition(box.Center);
        object.AddComponent<Engine::BoxCollider>().SetSize(box.Size);
        if (withAgents) {
            object.AddComponent<Engine::NavMeshSource>().SetSize(box.Size);
        }
    }
    if (withAgents) {
        // Added after the boxes because the surface bakes on creation, from the sources that exist
        // by then.
        level.AddComponent<Engine::NavMeshSurface>();
        for (const glm::vec3& start : layout.AgentStarts) {
            Engine::SceneObject& object = scene.CreateObject("Agent");
            object.SetLayer(StressLayout::AgentLayer);
            object.GetTransform().SetPosition(start);
            auto& hit = object.AddComponent<Engine::CapsuleCollider>();
            hit.SetRadius(0.4f);
            hit.SetHeight(1.8f);
            hit.SetCenter(glm::vec3(0.0f, 0.9f, 0.0f));
            object.AddComponent<Engine::NavMeshAgent>();
            object.AddComponent<Wanderer>();
            // Kept in layout order, so that two AgentPositions snapshots can be compared index by
            // index.
            _agents.push_back(&object.GetTransform());
        }
    }
    for (const StressLayout::Bullet& start : layout.Bullets) {
        Engine::SceneObject& object = scene.CreateObject("Bullet");
        object.SetLayer(StressLayout::BulletLayer);
        object.GetTransform().SetPosition(start.Position);
        auto& sphere = object.AddComponent<Engine::SphereCollider>();
        sphere.SetRadius(StressLayout::BulletRadius);
        sphere.SetIsTrigger(true);
        auto& body = object.AddComponent<Engine::Rigidbody>();
        body.SetUseGravity(false);
        body.SetVelocity(start.Velocity);
        object.AddComponent<CountingBullet>(*this);
        _bullets.push_back(&object.GetTransform());
    }
    scene.CreateObject("Driver").AddComponent<StressDriver>(*this);
}

EngineStress::~EngineStress() {
    // Shuts down while all members are still alive. The runtime is declared first and so destroyed
    // last, after the vectors that its behaviours reach through their pointer to this object.
    _runtime.Shutdown();
}

// Each detector overwrites the same two 25-entry member arrays, so results hold only until the
// next query, and calls must not overlap.
int EngineStress::RunDetectors() {
    const Engine::LayerMask targets =
        Engine::LayerMask::FromLayer(StressLayout::BulletLayer).With(StressLayout::AgentLayer);
    const Engine::LayerMask obstacles = Engine::LayerMask::FromLayer(StressLayout::ObstacleLayer);
    int blocked = 0;
    for (const glm::vec3& detector : _detectors) {
        const int found = _world->OverlapSphere(detector, StressLayout::DetectorRadius, targets, _colliders);
        if (found == 0) {
            continue;
        }
        const glm::vec3 target = _colliders[0]->GetBounds().Center;
        const float distance = glm::distance(target, detector);
        // Avoids dividing by a distance near zero; such a detector counts as not blocked.
        // Otherwise an offset of (3, 0, 4) gives distance 5 and direction (0.6, 0, 0.8).
        if (distance < 1e-5f) {
            continue;
        }
        // The cast is only as long as the way to the target, and several hits on it still add just
        // one.
        blocked += _world->SphereCast(detector, StressLayout::CastRadius, (target - detector) / distance,
                                      distance, obstacles, _hits) > 0
                       ? 1
                       : 0;
    }
    return blocked;
}

std::vector<glm::vec3> EngineStress::AgentPositions() const {
    std::vector<glm::vec3> positions;
    for (const Engine::Transform* agent : _agents) {
        positions.push_back(agent->Position());
    }
    return positions;
}

void EngineStress::WrapBullets() {
    for (Engine::Transform* bullet : _bullets) {
        glm::vec3 position = bullet->Position();
        // Wrap changes the local copy, so the transform is written only when it returns true.
        if (StressLayout::Wrap(position)) {
            bullet->SetPosition(position);
        }
    }
}

}  // namespace PhysicsBench
