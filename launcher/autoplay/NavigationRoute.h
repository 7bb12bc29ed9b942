#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Runtime.h"

namespace Autoplay {

// A way over the loaded navigation meshes: the corners to walk through, from one point towards another.
class NavigationRoute {
public:
    // Plans from `from` to `to` (or, when `to` cannot be reached, to the reachable point nearest to it) and
    // gives the corners after the start, the last one the end. False, with `corners` empty, when `from` lies
    // on no loaded mesh or no part of its mesh lies near `to`.
    static bool Plan(Engine::Runtime& runtime, const glm::vec3& from, const glm::vec3& to,
                     std::vector<glm::vec3>& corners);
};

}  // namespace Autoplay
