#pragma once

#include <glm/vec3.hpp>

namespace Engine {

// Result of a nearest-point query on the navigation mesh.
struct NavMeshHit {
    glm::vec3 Position{0.0f};  // the point on the mesh
    float Distance = 0.0f;     // from the query point to Position
};

}  // namespace Engine
