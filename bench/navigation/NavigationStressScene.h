#pragma once

#include <cmath>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSurface.h"

// A level-sized navigation scene with moving agents, shared by the navigation benchmarks and usable from
// other stress scenes: BuildLevel, then AddAgents.
namespace NavBench {

inline void AddSourceBox(Engine::SceneObject& parent, const std::string& name, const glm::vec3& min,
                         const glm::vec3& max) {
    Engine::SceneObject& box = parent.CreateChild(name);
    box.GetTransform().SetLocalPosition((min + max) * 0.5f);
    box.AddComponent<Engine::NavMeshSource>().SetSize(max - min);
}

// A 64 x 64 floor at height 0 with a 6 x 6 grid of pillars and four long walls, baked on creation.
inline Engine::NavMeshSurface& BuildLevel(Engine::Scene& scene) {
    Engine::SceneObject& level = scene.CreateObject("Level");
    AddSourceBox(level, "Floor", {-32.0f, -0.5f, -32.0f}, {32.0f, 0.0f, 32.0f});
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 6; ++j) {
            const float x = -25.0f + 10.0f * static_cast<float>(i);
            const float z = -25.0f + 10.0f * static_cast<float>(j);
            AddSourceBox(level, "Pillar", {x - 1.0f, 0.0f, z - 1.0f}, {x + 1.0f, 3.0f, z + 1.0f});
        }
    }
    AddSourceBox(level, "WallA", {-20.0f, 0.0f, -10.5f}, {10.0f, 3.0f, -9.5f});
    AddSourceBox(level, "WallB", {-10.0f, 0.0f, 9.5f}, {20.0f, 3.0f, 10.5f});
    AddSourceBox(level, "WallC", {-0.5f, 0.0f, -30.0f}, {0.5f, 3.0f, -15.0f});
    AddSourceBox(level, "WallD", {-0.5f, 0.0f, 15.0f}, {0.5f, 3.0f, 30.0f});
    Engine::NavMeshSurface& surface = level.AddComponent<Engine::NavMeshSurface>();
    if (surface.Data() == nullptr) {
        throw std::runtime_error("the stress level did not bake");
    }
    return surface;
}

// Points on the loaded mesh, drawn once so that picking destinations later allocates nothing.
inline std::vector<glm::vec3> MeshPoints(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> coordinate(-31.0f, 31.0f);
    std::vector<glm::vec3> points;
    points.reserve(count);
    for (int attempt = 0; points.size() < count && attempt < 100000; ++attempt) {
        Engine::NavMeshHit hit;
        if (Engine::NavMesh::SamplePosition({coordinate(random), 0.0f, coordinate(random)}, 0.5f, hit)) {
            points.push_back(hit.Position);
        }
    }
    return points;
}

// Steers the agents the way the game's enemies do: the first half patrol (a new destination whenever they
// arrive), the rest chase a target circling the level and set their destination to it on every fixed step.
class AgentDriver final : public Engine::Behaviour {
public:
    AgentDriver() = default;

    std::vector<Engine::NavMeshAgent*> Agents;
    std::vector<glm::vec3> Destinations;
    std::size_t NextDestination = 0;
    float ChaseAngle = 0.0f;

protected:
    void OnFixedUpdate() override {
        ChaseAngle += 0.01f;
        const glm::vec3 chased(20.0f * std::cos(ChaseAngle), 0.0f, 20.0f * std::sin(ChaseAngle));
        for (std::size_t i = 0; i < Agents.size(); ++i) {
            Engine::NavMeshAgent& agent = *Agents[i];
            if (i % 2 == 1) {
                agent.SetDestination(chased);
            } else if (agent.RemainingDistance() <= agent.StoppingDistance()) {
                agent.SetDestination(Destinations[NextDestination]);
                NextDestination = (NextDestination + 1) % Destinations.size();
            }
        }
    }
};

// `count` agents standing at points of the mesh, steered by an AgentDriver placed in `scene`.
inline AgentDriver& AddAgents(Engine::Scene& scene, int count, unsigned seed = 7) {
    const std::vector<glm::vec3> starts = MeshPoints(static_cast<std::size_t>(count), seed);
    AgentDriver& driver = scene.CreateObject("AgentDriver").AddComponent<AgentDriver>();
    driver.Destinations = MeshPoints(256, seed + 1);
    for (int i = 0; i < count; ++i) {
        Engine::SceneObject& robot = scene.CreateObject("Agent" + std::to_string(i));
        robot.GetTransform().SetPosition(starts[static_cast<std::size_t>(i) % starts.size()]);
        Engine::NavMeshAgent& agent = robot.AddComponent<Engine::NavMeshAgent>();
        agent.SetStoppingDistance(0.5f);
        driver.Agents.push_back(&agent);
    }
    return driver;
}

}  // namespace NavBench
