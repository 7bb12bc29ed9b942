#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "bench/physics/StressLayout.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {
class Transform;
}

namespace PhysicsBench {

// The stress layout as scene objects of one runtime: static boxes with box colliders (and navigation sources
// under a NavMeshSurface when agents are wanted), bullets (a rigidbody without gravity and a trigger sphere),
// navigation agents with capsule hit colliders wandering between random destinations.
class EngineStress {
public:
    EngineStress(const StressLayout& layout, bool withAgents);
    ~EngineStress();

    Engine::Runtime& GetRuntime() { return _runtime; }
    Engine::PhysicsWorld& World() { return *_world; }

    // One frame of the runtime: a fixed step, then the driver's update (wrap bullets, run the detectors) and
    // the agents' movement.
    void Frame() { _runtime.Frame(StressLayout::Step); }

    // One overlap (bullets and agents within the detector radius) and one sphere cast (towards the first of
    // them, against obstacles) per detector; returns how many casts were blocked.
    int RunDetectors();
    void WrapBullets();

    std::uint64_t TriggerEntries() const { return _entries; }
    std::size_t AgentCount() const { return _agents.size(); }
    // The agents' positions, to see that they walk.
    std::vector<glm::vec3> AgentPositions() const;

private:
    friend class StressDriver;
    friend class CountingBullet;

    Engine::Runtime _runtime;
    Engine::PhysicsWorld* _world = nullptr;
    std::vector<glm::vec3> _detectors;
    std::vector<Engine::Transform*> _bullets;
    std::array<Engine::Collider*, 25> _colliders{};
    std::array<Engine::RaycastHit, 25> _hits{};
    std::vector<Engine::Transform*> _agents;
    std::uint64_t _entries = 0;
};

}  // namespace PhysicsBench
