#include "engine/navigation/NavMeshWorld.h"

#include <algorithm>
#include <limits>

namespace Engine {

void NavMeshWorld::Add(std::shared_ptr<const NavMeshData> mesh) {
    if (mesh != nullptr && std::find(_meshes.begin(), _meshes.end(), mesh) == _meshes.end()) {
        _meshes.push_back(std::move(mesh));
    }
}

void NavMeshWorld::Remove(const NavMeshData* mesh) {
    std::erase_if(_meshes, [mesh](const auto& m) { return m.get() == mesh; });
}

bool NavMeshWorld::SamplePosition(const glm::vec3& point, float maxDistance, NavMeshHit& hit) const {
    bool found = false;
    for (const auto& mesh : _meshes) {
        NavMeshHit candidate;
        if (mesh->SamplePosition(point, maxDistance, candidate) &&
            (!found || candidate.Distance < hit.Distance)) {
            hit = candidate;
            found = true;
        }
    }
    return found;
}

const std::shared_ptr<const NavMeshData>* NavMeshWorld::FindNearest(const glm::vec3& point,
                                                                    const glm::vec3& halfExtents,
                                                                    dtPolyRef& ref,
                                                                    glm::vec3& nearest) const {
    const std::shared_ptr<const NavMeshData>* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& mesh : _meshes) {
        dtPolyRef candidateRef = 0;
        glm::vec3 candidatePoint(0.0f);
        float distance = 0.0f;
        if (mesh->FindNearest(point, halfExtents, candidateRef, candidatePoint, distance) &&
            distance < bestDistance) {
            best = &mesh;
            bestDistance = distance;
            ref = candidateRef;
            nearest = candidatePoint;
        }
    }
    return best;
}

}  // namespace Engine
