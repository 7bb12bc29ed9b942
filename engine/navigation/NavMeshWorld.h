#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshHit.h"

namespace Engine {

// The navigation meshes loaded in one runtime (its service slot): every baked surface adds its mesh here and
// removes it when it goes. Queries run over all of them; an agent walks on the mesh it was placed on.
class NavMeshWorld {
public:
    NavMeshWorld() = default;
    NavMeshWorld(const NavMeshWorld&) = delete;
    NavMeshWorld& operator=(const NavMeshWorld&) = delete;

    void Add(std::shared_ptr<const NavMeshData> mesh);
    void Remove(const NavMeshData* mesh);
    const std::vector<std::shared_ptr<const NavMeshData>>& Meshes() const { return _meshes; }

    // The nearest point over every loaded mesh and area within `maxDistance` of `point`.
    bool SamplePosition(const glm::vec3& point, float maxDistance, NavMeshHit& hit) const;

    // The nearest polygon (straight-line distance) over every loaded mesh among those overlapping the box
    // `point` +- `halfExtents`. Returns nullptr when none does.
    const std::shared_ptr<const NavMeshData>* FindNearest(const glm::vec3& point,
                                                          const glm::vec3& halfExtents, dtPolyRef& ref,
                                                          glm::vec3& nearest) const;

    // How far from a mesh an agent's position or destination may lie and still count as on it.
    static constexpr glm::vec3 SearchExtents{2.0f, 2.0f, 2.0f};

private:
    std::vector<std::shared_ptr<const NavMeshData>> _meshes;
};

}  // namespace Engine
