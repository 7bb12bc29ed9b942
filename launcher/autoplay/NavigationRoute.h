#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Runtime.h"
#include "engine/navigation/NavMeshData.h"

namespace Autoplay {

// A way over a navigation mesh: the corners to walk through, from one point towards another.
class NavigationRoute {
public:
    // Plans over `mesh` from `from` to `to` (or, when `to` cannot be reached, to the reachable point nearest
    // to it) and gives the corners after the start, the last one the end. False, with `corners` empty, when
    // `from` lies on no part of the mesh or no part of it lies near `to`.
    static bool Plan(const Engine::NavMeshData& mesh, const glm::vec3& from, const glm::vec3& to,
                     std::vector<glm::vec3>& corners);
    // The same over the loaded mesh that `from` stands on.
    static bool Plan(Engine::Runtime& runtime, const glm::vec3& from, const glm::vec3& to,
                     std::vector<glm::vec3>& corners);
    // The length of the walk from `from` through the corners.
    static float Length(const glm::vec3& from, const std::vector<glm::vec3>& corners);
};

}  // namespace Autoplay
