#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Runtime.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshHit.h"

namespace Engine {

class NavMeshAgent;

// The navigation of one runtime (a service slot): the meshes of the enabled surfaces and the enabled agents.
// Queries run over every loaded mesh; an agent walks on the mesh it was placed on (paths do not cross from
// one surface's mesh to another's). Agents move once per frame in the Tick phase, at AgentHookOrder, that is
// after the behaviours' OnUpdate and the default-order ticks (container ticks, tweens).
class NavMeshWorld {
public:
    explicit NavMeshWorld(Runtime& runtime);
    ~NavMeshWorld();
    NavMeshWorld(const NavMeshWorld&) = delete;
    NavMeshWorld& operator=(const NavMeshWorld&) = delete;

    // The runtime's world, created on first use.
    static NavMeshWorld& Of(Runtime& runtime);

    void Add(std::shared_ptr<const NavMeshData> mesh);
    void Remove(const NavMeshData* mesh);
    const std::vector<std::shared_ptr<const NavMeshData>>& Meshes() const { return _meshes; }
    bool Contains(const NavMeshData* mesh) const;

    // The nearest point over every loaded mesh and area within `maxDistance` of `point`.
    bool SamplePosition(const glm::vec3& point, float maxDistance, NavMeshHit& hit) const;

    // The nearest polygon (straight-line distance) over every loaded mesh among those overlapping the box
    // `point` +- `halfExtents`. Returns nullptr when none does.
    const std::shared_ptr<const NavMeshData>* FindNearest(const glm::vec3& point,
                                                          const glm::vec3& halfExtents, dtPolyRef& ref,
                                                          glm::vec3& nearest) const;

    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    std::size_t AgentCount() const { return _agents.size(); }
    // Moves every enabled agent by `dt` seconds, in the order they were enabled. The Tick hook calls it with
    // the frame's scaled delta time.
    void UpdateAgents(float dt);

    // How far from a mesh an agent's position or destination may lie and still count as on it.
    static constexpr glm::vec3 SearchExtents{2.0f, 2.0f, 2.0f};
    static constexpr int AgentHookOrder = 1000;

private:
    Runtime& _runtime;
    HookToken _hook;
    std::vector<std::shared_ptr<const NavMeshData>> _meshes;
    std::vector<NavMeshAgent*> _agents;
};

}  // namespace Engine
