#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Bounds.h"
#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "engine/navigation/NavMeshSurface.h"
#include "game/foundation/random/IRandomPositionGenerator.h"

namespace Kelvadon::Utils::RandomPositionGenerators {

// Random points where the level's navigation mesh lies: candidates drawn over the bounds of the surface's
// source geometry are moved onto the nearest point of the mesh.
class NavMeshRandomPositionGenerator final : public IRandomPositionGenerator {
public:
    static constexpr int MAX_ITERATIONS = 10;
    static constexpr int MAX_DISTANCE = 1;

    using Inject = Engine::Deps<Engine::NavMeshSurface&>;
    using Implements = Engine::Interfaces<IRandomPositionGenerator>;
    explicit NavMeshRandomPositionGenerator(Engine::NavMeshSurface& surface);

    // The bounds of the source geometry recorded in the surface's navigation data, in world coordinates.
    // Throws std::logic_error when the surface has no baked data.
    Engine::Bounds AreaBounds() const;

    // A point on the mesh, or the zero vector when none of MAX_ITERATIONS candidates lies within MAX_DISTANCE
    // of the mesh.
    glm::vec3 GetRandomPosition() override;

private:
    bool IsFreePoint(const glm::vec3& pos, glm::vec3& nearestPoint) const;

    Engine::Ref<Engine::NavMeshSurface> _surface;
};

}  // namespace Kelvadon::Utils::RandomPositionGenerators
