/*
 * Picks random spots on a navigation mesh by trial: it draws a point over the surface's bounds,
 * asks the mesh for a position near it and accepts the first one found. AreaBounds has to run
 * before IsFreePoint, which relies on the surface still existing.
 */
#include "game/foundation/random/NavMeshRandomPositionGenerator.h"

#include <stdexcept>

#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshWorld.h"
#include "game/foundation/extensions/BoundsExtensions.h"

namespace Kelvadon::Utils::RandomPositionGenerators {

NavMeshRandomPositionGenerator::NavMeshRandomPositionGenerator(Engine::NavMeshSurface& surface)
    : _surface(surface) {}

Engine::Bounds NavMeshRandomPositionGenerator::AreaBounds() const {
    const Engine::NavMeshSurface* surface = _surface.Get();
    if (surface == nullptr) {
        throw std::logic_error("NavMeshRandomPositionGenerator: its navigation surface was destroyed");
    }
    auto data = surface->Data();
    if (data == nullptr) {
        throw std::logic_error("NavMeshRandomPositionGenerator: the navigation surface on '" +
                               surface->GetSceneObject().Name() + "' has no baked navigation data");
    }
    return data->SourceBounds();
}

glm::vec3 NavMeshRandomPositionGenerator::GetRandomPosition() {
    for (int attempt = 0; attempt < MAX_ITERATIONS; ++attempt) {
        // The bounds are read afresh for each try, so a surface that is destroyed or has no data
        // throws here rather than yielding the zero vector.
        const glm::vec3 candidate = Extensions::BoundsExtensions::GetRandomXZ(AreaBounds());
        glm::vec3 nearest;
        if (IsFreePoint(candidate, nearest)) {
            return nearest;
        }
    }
    // Reached after ten misses; this value is not checked against the mesh.
    return glm::vec3(0.0f);
}

bool NavMeshRandomPositionGenerator::IsFreePoint(const glm::vec3& pos, glm::vec3& nearestPoint) const {
    nearestPoint = pos;
    Engine::NavMeshHit hit;
    if (!Engine::NavMeshWorld::Of(_surface->GetRuntime())
             .SamplePosition(pos, static_cast<float>(MAX_DISTANCE), hit)) {
        return false;
    }
    nearestPoint = hit.Position;
    return true;
}

}  // namespace Kelvadon::Utils::RandomPositionGenerators
