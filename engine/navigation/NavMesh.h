#pragma once

#include <glm/vec3.hpp>

#include "engine/navigation/NavMeshHit.h"

namespace Engine {

// Queries on the navigation of the current runtime (Runtime::Current(), see NavMeshWorld).
class NavMesh {
public:
    // The nearest point of any loaded mesh, in any area, within `maxDistance` of `point`. On success `hit`
    // holds the point and its distance; otherwise `hit` is left as it was.
    static bool SamplePosition(const glm::vec3& point, float maxDistance, NavMeshHit& hit);
};

}  // namespace Engine
